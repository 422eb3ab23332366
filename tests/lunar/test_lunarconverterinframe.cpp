// SPDX-License-Identifier: GPL-3.0-or-later
// The converter as the chart window's button opens it inside the running frame.
#include "lunar/lunarconverterwindow.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace revo;

// Runs the whole program, so the converter is checked as the frame's panel opens and closes it.
class TestLunarConverterInFrame : public QObject
{
    Q_OBJECT

private slots:
    void openedFromThePanelOverTheChart()
    {
        // Supplies the calendar table at its shipped location, which sets the range shown in
        // Label6.
        RunningProgram p({.shipped = {QStringLiteral("Calendar.bin")}});
        ProgramContext &context = p.context;
        MainFrame &frame = *p.frame;

        // The panel button opens the converter as a tool window of the frame.
        named<QPushButton>(frame.panel(), "Command10")->click();
        auto *w = qobject_cast<LunarConverterWindow *>(frame.toolWindows().window(ToolWindow::lunarConverter));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(context.openFlag(ToolWindow::lunarConverter));
        QCOMPARE(context.openToolWindowCount(), 1);
        QCOMPARE(named<QLabel>(w, "Label6")->text(), QStringLiteral("（农历查询范围1901年01月01日至2099年12月30日）"));
        const ChartSurface *curve = frame.surface();
        const QPoint curveCentre = curve->mapToGlobal(curve->rect().center());
        const QWidget *sub = frame.toolWindows().subWindow(ToolWindow::lunarConverter);
        // The sub-window must sit centred over the chart surface, within 2 pixels.
        QVERIFY((sub->mapToGlobal(sub->rect().center()) - curveCentre).manhattanLength() <= 2);

        named<QLineEdit>(w, "Text1")->setText(QStringLiteral("1966"));
        named<QLineEdit>(w, "Text2")->setText(QStringLiteral("3"));
        named<QLineEdit>(w, "Text3")->setText(QStringLiteral("5"));
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(named<QLineEdit>(w, "Text10")->text(), QStringLiteral(" 找到两个阳历：1、1966年03月26日 "));
        QCOMPARE(named<QLineEdit>(w, "Text11")->text(), QStringLiteral("2、1966年04月25日"));

        // Clears the redraw flag first, so the check after closing shows that closing sets it.
        context.clearRedrawPending();
        // QPointer turns null once the window object is deleted.
        QPointer<LunarConverterWindow> guard(w);
        named<QPushButton>(w, "Command1")->click();
        QVERIFY(!context.openFlag(ToolWindow::lunarConverter));
        QVERIFY(context.redrawPending());
        QCOMPARE(context.openToolWindowCount(), 0);
        // Deletion happens after the click returns, so the test polls until then.
        QTRY_VERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestLunarConverterInFrame)
#include "test_lunarconverterinframe.moc"
