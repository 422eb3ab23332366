// SPDX-License-Identifier: GPL-3.0-or-later
// The two search windows opened from the chart panel of the running frame:
// the chosen result date and people come back to the panel on closing.
#include "engines/resultlistmodel.h"
#include "model/calendar.h"
#include "search/couplesearchwindow.h"
#include "search/daysearchwindow.h"
#include "searchwindowfixture.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace revo;

// Starts a full running program for each test and opens the day and couple search windows from
// their chart-panel buttons. Each test runs a search and closes through the window's third button,
// then reads the result back from the panel's fields. Searches here finish within the click, so
// results are read at once without waiting. The panel is read only after processEvents has run the
// pending work that closing left queued.
class TestSearchFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

    ChartPanel &panel() { return program->panel(); }
    MainFrame &frame() { return *program->frame; }
    ProgramContext &context() { return program->context; }
    // Rebuilds the chart date from the panel's three year, month and day fields.
    QDate panelDate()
    {
        return dateFromFields(named<QLineEdit>(&panel(), "Text8")->text(), named<QLineEdit>(&panel(), "Text9")->text(),
                              named<QLineEdit>(&panel(), "Text10")->text());
    }

private slots:
    void init() { program = std::make_unique<RunningProgram>(); }
    void cleanup() { program.reset(); }

    void daySearchLineTwelveBecomesTheChartDate()
    {
        named<QPushButton>(&panel(), "Command12")->click();
        auto *w = qobject_cast<DaySearchWindow *>(frame().toolWindows().window(ToolWindow::daySearch));
        QVERIFY(w && w->isVisible());
        // Opening sets the tool window's open flag; the count is noted so closing can be checked
        // to lower it by one.
        QVERIFY(context().openFlag(ToolWindow::daySearch));
        const int before = context().openToolWindowCount();
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(w->results()->count() > 12);
        // Index 11 is the twelfth line, so more than twelve results were required above.
        clickResultLine(w, 11);
        const QDate chosen = w->results()->dateAt(11);
        named<QPushButton>(w, "Command3")->click();
        QCoreApplication::processEvents();
        QCOMPARE(panelDate(), chosen);
        QVERIFY(!context().openFlag(ToolWindow::daySearch));
        QCOMPARE(context().openToolWindowCount(), before - 1);
    }

    void coupleSearchFirstResultBecomesTheChartDate()
    {
        named<QPushButton>(&panel(), "Command9")->click();
        auto *w = qobject_cast<CoupleSearchWindow *>(frame().toolWindows().window(ToolWindow::coupleSearch));
        QVERIFY(w && w->isVisible());
        // Mode C with one of each gives enough days for a non-empty result.
        named<QRadioButton>(w, "Option8")->click(); // mode C, one of each: plenty of days
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(w->results()->count() > 0);
        const QDate first = w->results()->dateAt(0);
        const QString man = named<QComboBox>(w, "Combo1")->currentText();
        const QString woman = named<QComboBox>(w, "Combo2")->currentText();
        // No line was clicked, so the first result is the date sent back, together with both names
        // chosen in the window.
        named<QPushButton>(w, "Command3")->click();
        QCoreApplication::processEvents();
        QCOMPARE(panelDate(), first);
        QCOMPARE(named<QComboBox>(&panel(), "Combo1")->currentText(), man);
        QCOMPARE(named<QComboBox>(&panel(), "Combo2")->currentText(), woman);
    }
};

QTEST_MAIN(TestSearchFrame)
#include "test_searchframe.moc"
