// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program driven by keys alone, in a real window on an X server:
// from start-up, each window is opened by its mnemonic, its value control
// reached by Tab, stepped by Up and left by Escape or Ctrl+F4.
#include "platform/spinner.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolTip>

using namespace revo;

Q_DECLARE_METATYPE(revo::ToolWindow)

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

bool inside(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

// Tab until the named control has the focus; false when a whole round never reaches it.
bool tabTo(QWidget *window, const QString &name)
{
    for (int i = 0; i < 80; ++i) {
        if (focused() && focused()->objectName() == name && inside(focused(), window))
            return true;
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return false;
}

int valueOf(QWidget *w)
{
    if (auto *spinner = qobject_cast<Spinner *>(w))
        return spinner->spinValue();
    if (auto *field = qobject_cast<QLineEdit *>(w))
        return field->text().trimmed().toInt();
    return -1;
}

RunningProgram::Setup onThisScreen()
{
    return {.screen = QGuiApplication::primaryScreen()->size(),
            .shipped = {QStringLiteral("Calendar.bin"), QStringLiteral("FRNDSHIP.MID")}};
}

// As main does once start-up is over; there is no window manager to do it.
bool activated(RunningProgram &p)
{
    p.frame->activateWindow();
    return QTest::qWaitForWindowActive(p.frame.get());
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void startsInThePanel()
    {
        RunningProgram p(onThisScreen());
        QVERIFY(activated(p));
        QTRY_VERIFY(inside(focused(), &p.panel()));
        // The chart date's year is reached and stepped from there.
        QVERIFY(tabTo(&p.panel(), QStringLiteral("Text8")));
        const int year = valueOf(focused());
        press(Qt::Key_Up);
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text8")->text().toInt(), year + 1);
        // The lunar date the pointer gets by resting on the date, the keyboard gets by stepping it.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), p.panel().chartDateToolTip());
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("农历")));
        QVERIFY(tabTo(&p.panel(), QStringLiteral("VScroll6")));
        const int day = named<QLineEdit>(&p.panel(), "Text10")->text().toInt();
        press(Qt::Key_Up);
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text10")->text().toInt(), day + 1);
    }

    void everyWindowByKeys_data()
    {
        QTest::addColumn<char>("mnemonic");
        QTest::addColumn<ToolWindow>("tool");
        QTest::addColumn<QString>("control"); // empty: the window has no value to step
        QTest::addColumn<int>("step");        // Up (1) or Down (-1)
        QTest::addColumn<bool>("ctrlF4");     // leave by Ctrl+F4 instead of Escape
        QTest::newRow("okdate3 start year") << 'R' << ToolWindow::daySearch << "Text3" << 1 << false;
        QTest::newRow("okdate3 end day spinner") << 'R' << ToolWindow::daySearch << "VScroll10" << -1 << true;
        QTest::newRow("okdate3 count of B") << 'R' << ToolWindow::daySearch << "VScroll11" << -1 << false;
        QTest::newRow("baby4 start month") << 'L' << ToolWindow::coupleSearch << "Text4" << 1 << false;
        QTest::newRow("baby4 man's band") << 'L' << ToolWindow::coupleSearch << "Text1" << 1 << true;
        QTest::newRow("baby4 count of both") << 'L' << ToolWindow::coupleSearch << "VScroll11" << 1 << false;
        QTest::newRow("setting speed") << 'S' << ToolWindow::settings << "Text2" << 1 << false;
        QTest::newRow("setting thickness") << 'S' << ToolWindow::settings << "VScroll1" << 1 << true;
        QTest::newRow("friends5") << 'M' << ToolWindow::partnerSearch << "" << 0 << false;
        QTest::newRow("calendar") << 'C' << ToolWindow::lunarConverter << "" << 0 << true;
        QTest::newRow("addm") << 'G' << ToolWindow::manEditor << "" << 0 << false;
        QTest::newRow("about") << 'A' << ToolWindow::about << "" << 0 << true;
    }
    void everyWindowByKeys()
    {
        QFETCH(char, mnemonic);
        QFETCH(ToolWindow, tool);
        QFETCH(QString, control);
        QFETCH(int, step);
        QFETCH(bool, ctrlF4);
        RunningProgram p(onThisScreen());
        QVERIFY(activated(p));
        QTRY_VERIFY(inside(focused(), &p.panel()));

        press(Qt::Key_A + (mnemonic - 'A'), Qt::AltModifier);
        // A mnemonic clicks its button as an animation: the click comes a moment later.
        QTRY_VERIFY2(p.frame->toolWindows().window(tool), "the mnemonic opened no window");
        QWidget *window = p.frame->toolWindows().window(tool);
        QVERIFY(p.context.openFlag(tool));
        QTRY_VERIFY(inside(focused(), window));
        // The program's icon, not the toolkit's, on the window's title bar.
        QVERIFY(!p.frame->windowIcon().availableSizes().isEmpty() || !p.frame->windowIcon().pixmap(16).isNull());
        QCOMPARE(p.frame->toolWindows().subWindow(tool)->windowIcon().cacheKey(), p.frame->windowIcon().cacheKey());

        if (!control.isEmpty()) {
            QVERIFY2(tabTo(window, control), qPrintable(control + QStringLiteral(" is not reached by Tab")));
            const int before = valueOf(focused());
            press(step > 0 ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(valueOf(focused()), before + step);
        }

        if (ctrlF4)
            press(Qt::Key_F4, Qt::ControlModifier);
        else
            press(Qt::Key_Escape);
        QTRY_VERIFY(!p.frame->toolWindows().window(tool));
        QVERIFY(!p.context.openFlag(tool));
        QVERIFY(p.context.redrawPending());
    }

    // Tab runs year, month, day, left to right, and the steps before the commands and results.
    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<char>("mnemonic"); // 0: the panel
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("panel, people") << '\0'
                                       << QStringList{"Command4", "Check1", "Command6", "Check2", "Command8", "Combo1"};
        QTest::newRow("panel, chart date")
            << '\0' << QStringList{"Text8", "VScroll4", "Text9", "VScroll5", "Text10", "VScroll6", "Command12"};
        QTest::newRow("okdate3, date range to commands")
            << 'R' << QStringList{"Text3",    "VScroll3", "Text4",    "VScroll4", "Text5",     "VScroll5", "Text16",
                                  "VScroll6", "Text17",   "VScroll9", "Text18",   "VScroll10", "Command2"};
        QTest::newRow("baby4, the man's band")
            << 'L' << QStringList{"Text1", "VScroll1", "Text2", "VScroll2", "Option4"};
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(char, mnemonic);
        QFETCH(QStringList, stops);
        RunningProgram p(onThisScreen());
        QVERIFY(activated(p));
        QTRY_VERIFY(inside(focused(), &p.panel()));
        QWidget *window = &p.panel();
        if (mnemonic) {
            press(Qt::Key_A + (mnemonic - 'A'), Qt::AltModifier);
            QTRY_VERIFY(focused() && !inside(focused(), &p.panel()));
            window = focused();
            while (window && !qobject_cast<QMdiSubWindow *>(window->parentWidget()))
                window = window->parentWidget();
        }
        QVERIFY(tabTo(window, stops.first()));
        QStringList reached{stops.first()};
        for (qsizetype i = 1; i < stops.size(); ++i) {
            press(Qt::Key_Tab);
            reached << focused()->objectName();
        }
        QCOMPARE(reached, stops);
    }

    // Ctrl+Tab goes round the open windows; the chart, reached so, opens its
    // picture menu with the Menu key and with Shift+F10.
    void chartMenuByKeys()
    {
        RunningProgram p(onThisScreen());
        QVERIFY(activated(p));
        QTRY_VERIFY(inside(focused(), &p.panel()));
        bool reached = false;
        for (int i = 0; i < 6 && !reached; ++i) {
            press(Qt::Key_Tab, Qt::ControlModifier);
            QTest::qWait(50);
            reached = focused() == &p.surface();
        }
        QVERIFY2(reached, "Ctrl+Tab never reached the chart");
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            press(key, modifiers);
            QTRY_VERIFY(p.surface().pictureMenu()->isVisible());
            QTest::keyClick(p.surface().pictureMenu(), Qt::Key_Escape);
            QTRY_VERIFY(!p.surface().pictureMenu()->isVisible());
        }
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
