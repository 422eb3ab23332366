// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchwindowfixture.h"

#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "model/calendar.h"
#include "platform/datespinners.h"
#include "platform/spinner.h"
#include "search/daysearchwindow.h"
#include "search/searchwindowparts.h"
#include "storage/textfile.h"

#include "support/named.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

using namespace revo;

// Each test gets a fresh fixture and a shown day-search window from init. Tests that close the
// window themselves set w to null first, so cleanup does not touch it.
class TestDaySearchWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchWindowFixture> f;
    DaySearchWindow *w = nullptr;

    // The band fields as "low-high", for example "6-10" for the high state.
    QString band() const { return named<QLineEdit>(w, "Text1")->text() + u'-' + named<QLineEdit>(w, "Text2")->text(); }
    // Ticks of the three cycle boxes Check3 to Check5 as digits, for example "010" when only
    // Check4 is ticked.
    QString ticks() const
    {
        return QString::number(named<QCheckBox>(w, "Check3")->isChecked()) +
            QString::number(named<QCheckBox>(w, "Check4")->isChecked()) +
            QString::number(named<QCheckBox>(w, "Check5")->isChecked());
    }
    // Looks a state button up by the name held in a data row.
    QRadioButton *state(const QString &name) const { return w->findChild<QRadioButton *>(name); }

private slots:
    void init() { openWindow(f, w); }
    void cleanup() { closeWindow(f, w); }

    // The window opens on 张三 in mode A with the high state and all three cycles ticked. His combo
    // is shown and her hidden combo already holds 赵六; the band fields and the chosen-date field
    // exist but are hidden.
    void opensWithDefaults()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("查询综合指数较高的日期"));
        QVERIFY(named<QRadioButton>(w, "Option9")->isChecked() && named<QRadioButton>(w, "Option8")->isChecked() &&
                named<QRadioButton>(w, "Option4")->isChecked());
        QCOMPARE(ticks(), QStringLiteral("111"));
        QCOMPARE(band(), QStringLiteral("6-10"));
        QCOMPARE(named<QLabel>(w, "Label7_2")->text(), QStringLiteral("有2"));
        QCOMPARE(named<Spinner>(w, "VScroll11")->spinValue(), 2);
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("准备查找"));
        QCOMPARE(named<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("张三"));
        QVERIFY(named<QComboBox>(w, "Combo1")->isVisible() && !named<QComboBox>(w, "Combo2")->isVisible());
        QCOMPARE(named<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("赵六"));
        QCOMPARE(named<QLineEdit>(w, "Text7")->text() + named<QLineEdit>(w, "Text8")->text() +
                     named<QLineEdit>(w, "Text9")->text(),
                 QStringLiteral("19790426"));
        QCOMPARE(w->startDate()->date(), QDate(2006, 3, 1));
        QCOMPARE(w->endDate()->date(), QDate(2050, 12, 31));
        QCOMPARE(named<QLineEdit>(w, "Text15")->text(), QStringLiteral("2006年3月1日"));
        QVERIFY(!named<QLineEdit>(w, "Text15")->isVisible() && !named<QLineEdit>(w, "Text1")->isVisible() &&
                !named<QLineEdit>(w, "Text2")->isVisible());
        // These frames and widgets are checked only for existence by name; QVERIFY2 reports the
        // name that is missing.
        QVERIFY(w->findChild<QFrame *>(QStringLiteral("FrameWebBrowserNew")));
        QVERIFY(w->findChild<QFrame *>(QStringLiteral("FrameWebBrowserDef")));
        for (const char *name : {"Command2", "Command3", "Command4", "List1", "VScroll3", "VScroll10", "Text18"})
            QVERIFY2(w->findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(named<QPushButton>(w, "Command2")->text(), QStringLiteral("&B开始查询"));
    }

    // Each state button selects its row's mode and writes its band.
    void stateButtons_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("modeB");
        QTest::addColumn<QString>("expectedBand");
        QTest::newRow("A low from B") << "Option2"
                                      << "Option5" << false << "0-4";
        QTest::newRow("A critical") << "Option4"
                                    << "Option6" << false << "4-6";
        QTest::newRow("A high from B low") << "Option2"
                                           << "Option4" << false << "6-10";
        QTest::newRow("B high") << "Option5"
                                << "Option1" << true << "6-10";
        QTest::newRow("B low") << "Option4"
                               << "Option2" << true << "0-4";
        QTest::newRow("B critical") << "Option6"
                                    << "Option3" << true << "4-6";
    }
    void stateButtons()
    {
        QFETCH(QString, first);
        QFETCH(QString, button);
        QFETCH(bool, modeB);
        QFETCH(QString, expectedBand);
        state(first)->click();
        state(button)->click();
        QVERIFY(state(button)->isChecked());
        QCOMPARE(named<QRadioButton>(w, "Option7")->isChecked(), modeB);
        QCOMPARE(named<QRadioButton>(w, "Option8")->isChecked(), !modeB);
        QCOMPARE(band(), expectedBand);
        // Picking a B state clears all three cycles; picking an A state ticks them all.
        QCOMPARE(ticks(), modeB ? QStringLiteral("000") : QStringLiteral("111"));
    }

    void cycleBoxesAndModes()
    {
        // Clearing the last ticked box selects B and, through it, B's high state.
        named<QRadioButton>(w, "Option5")->click();
        // Option5 first sets A's low band 0-4, so the later 6-10 shows that B's high state rewrote
        // the band.
        mouseTick(named<QCheckBox>(w, "Check3"));
        mouseTick(named<QCheckBox>(w, "Check4"));
        QVERIFY(named<QRadioButton>(w, "Option8")->isChecked());
        // Clearing Check5, the last ticked box, is the step that switches to B.
        mouseTick(named<QCheckBox>(w, "Check5"));
        QVERIFY(named<QRadioButton>(w, "Option7")->isChecked());
        QVERIFY(named<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(band(), QStringLiteral("6-10"));

        // Ticking a box in B leaves no mode selected and keeps the band.
        named<QRadioButton>(w, "Option2")->click();
        // Ticking Check4 under B's low state deselects both modes but keeps Option2 and its 0-4
        // band.
        mouseTick(named<QCheckBox>(w, "Check4"));
        QVERIFY(!named<QRadioButton>(w, "Option7")->isChecked() && !named<QRadioButton>(w, "Option8")->isChecked());
        QVERIFY(named<QRadioButton>(w, "Option2")->isChecked());
        QCOMPARE(band(), QStringLiteral("0-4"));
        QCOMPARE(ticks(), QStringLiteral("010"));

        // "A方式" ticks all three and goes back to high.
        named<QRadioButton>(w, "Option8")->click();
        QCOMPARE(ticks(), QStringLiteral("111"));
        QVERIFY(named<QRadioButton>(w, "Option4")->isChecked());
        QCOMPARE(band(), QStringLiteral("6-10"));

        // The N spinner writes its label and selects B.
        named<Spinner>(w, "VScroll11")->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the lower arrow
        // The lower arrow lowers N from 2 to 1, and selecting B through it clears all three ticks.
        QCOMPARE(named<Spinner>(w, "VScroll11")->spinValue(), 1);
        QCOMPARE(named<QLabel>(w, "Label7_2")->text(), QStringLiteral("有1"));
        QVERIFY(named<QRadioButton>(w, "Option7")->isChecked());
        QCOMPARE(ticks(), QStringLiteral("000"));
    }

    // January 31 stepped to February must clamp to that February's length. 2004 and 2000 are leap
    // years, 2005 is not, and 1900 and 2100 are century years that are not leap years.
    void monthChangeClampsTheDay_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::newRow("2004") << 2004 << 29;
        QTest::newRow("2005") << 2005 << 28;
        QTest::newRow("1900 century") << 1900 << 28;
        QTest::newRow("2100 century") << 2100 << 28;
        QTest::newRow("2000 fourth century") << 2000 << 29;
    }
    void monthChangeClampsTheDay()
    {
        QFETCH(int, year);
        QFETCH(int, day);
        DateSpinners &start = *w->startDate();
        start.yearSpinner->setSpinValue(year);
        start.monthSpinner->setSpinValue(1);
        start.daySpinner->setSpinValue(31);
        QCOMPARE(start.day->text(), QStringLiteral("31"));
        start.monthSpinner->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
        QCOMPARE(start.month->text(), QStringLiteral("2"));
        QCOMPARE(start.day->text(), QString::number(day));
        // The day spinner's maximum follows the month as well, so the day cannot be stepped past
        // the clamped value.
        QCOMPARE(start.daySpinner->spinMaximum(), day);
        QCOMPARE(start.yearSpinner->spinMinimum(), 1000);
        QCOMPARE(start.yearSpinner->spinMaximum(), 2989);
    }

    void searchShowsBusyThenCount()
    {
        bool wasBusy = false;
        QString statusMeanwhile;
        // The lambda runs during the search, when the results model resets. At that moment it
        // records whether both buttons are disabled, whether the wait cursor is set, and what the
        // status text says.
        connect(w->results(), &QAbstractItemModel::modelReset, this, [&] {
            wasBusy = !named<QPushButton>(w, "Command3")->isEnabled() &&
                !named<QPushButton>(w, "Command4")->isEnabled() && QApplication::overrideCursor() &&
                QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            statusMeanwhile = named<QLineEdit>(w, "Text6")->text();
        });
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(wasBusy);
        QCOMPARE(statusMeanwhile, QStringLiteral("正在找找，请稍候..."));
        // After the search both buttons are enabled again and the override cursor is gone.
        QVERIFY(named<QPushButton>(w, "Command3")->isEnabled() && named<QPushButton>(w, "Command4")->isEnabled() &&
                !QApplication::overrideCursor());

        // The same birth and range run straight through the engine give the count the window must
        // show, both in its list and in its status.
        DaySearch s;
        s.birth = QDate(1979, 4, 26);
        s.start = QDate(2006, 3, 1);
        s.end = QDate(2050, 12, 31);
        const int expected = int(runDaySearch(s).offsets.size());
        QVERIFY(expected > 0);
        QCOMPARE(w->results()->count(), expected);
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("找到 %1 个日期").arg(expected));
        QCOMPARE(named<QListView>(w, "List1")->model()->rowCount(), expected);
    }

    void searchesFindingNothing()
    {
        // End date equal to the start: nothing examined.
        w->endDate()->setDate(2006, 3, 1);
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("找到 0 个日期"));
        // No box ticked with mode A still selected: nothing searched.
        w->endDate()->setDate(2007, 3, 1);
        // setChecked, unlike a mouse click, does not switch to B, so mode A stays selected with
        // nothing ticked.
        named<QCheckBox>(w, "Check3")->setChecked(false);
        named<QCheckBox>(w, "Check4")->setChecked(false);
        named<QCheckBox>(w, "Check5")->setChecked(false);
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(w->results()->count(), 0);
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("找到 0 个日期"));
    }

    // Line 12 clicked, then closed: the date and the person go back to the chart.
    void closingHandsBackTheChosenLine()
    {
        // Option10 switches to her: her combo shows, her birth 1975-12-01 fills the birth fields,
        // and the context still points at woman 2.
        named<QRadioButton>(w, "Option10")->click();
        QVERIFY(named<QComboBox>(w, "Combo2")->isVisible() && !named<QComboBox>(w, "Combo1")->isVisible());
        QCOMPARE(named<QLineEdit>(w, "Text7")->text() + named<QLineEdit>(w, "Text8")->text() +
                     named<QLineEdit>(w, "Text9")->text(),
                 QStringLiteral("19751201"));
        QCOMPARE(f->context->currentWomanIndex, 2);
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(w->results()->count() > 12);
        // Row 11, counted from 0, is the twelfth line, which is why more than 12 results are
        // required first.
        clickResultLine(w, 11);
        const QDate expected = w->results()->dateAt(11);
        QCOMPARE(named<QLineEdit>(w, "Text15")->text(), longChineseDate(expected));

        QSignalSpy dates(f->context.get(), &ProgramContext::chartDateHandedBack);
        QSignalSpy people(f->context.get(), &ProgramContext::personHandedBack);
        // Closing through Command3 hands back exactly one date, the clicked line's, and one
        // person, the woman at index 2.
        named<QPushButton>(w, "Command3")->click();
        w = nullptr;
        QCOMPARE(dates.size(), 1);
        QCOMPARE(dates.first().first().toDate(), expected);
        QCOMPARE(people.size(), 1);
        QCOMPARE(people.first().at(0).value<Sex>(), Sex::Woman);
        QCOMPARE(people.first().at(1).toInt(), 2);
    }

    void closingWithoutClickHandsBackToday()
    {
        QSignalSpy dates(f->context.get(), &ProgramContext::chartDateHandedBack);
        QSignalSpy people(f->context.get(), &ProgramContext::personHandedBack);
        // Closed with no line clicked, the window hands back today, 2006-03-01, and the man at
        // index 1 it opened on.
        w->close();
        w = nullptr;
        QCOMPARE(dates.first().first().toDate(), QDate(2006, 3, 1));
        QCOMPARE(people.first().at(0).value<Sex>(), Sex::Man);
        QCOMPARE(people.first().at(1).toInt(), 1);
    }

    void saveWritesTheWindowsRows()
    {
        // Saving before any search shows one message and opens no save dialog.
        named<QPushButton>(w, "Command4")->click();
        QCOMPARE(f->desktop.callsOf(QStringLiteral("message")).size(), 1);
        QVERIFY(f->desktop.callsOf(QStringLiteral("save")).isEmpty());

        w->endDate()->setDate(2008, 4, 1);
        named<QRadioButton>(w, "Option5")->click(); // mode A, low: the state row is written for A too
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(w->results()->count() > 0);
        // The answered name has no extension. Text40 keeps it as answered, while the file itself
        // is written as 结果.txt.
        f->desktop.fileAnswers << f->dir.filePath(QStringLiteral("结果"));
        named<QPushButton>(w, "Command4")->click();
        QCOMPARE(named<QLineEdit>(w, "Text40")->text(), f->dir.filePath(QStringLiteral("结果")));
        const ReadResult saved = readTextLines(f->dir.filePath(QStringLiteral("结果.txt")));
        QVERIFY(saved.ok);
        // Header rows give 张三's birth, the range, the three items and the low state; the window's
        // result lines and the shared footer follow.
        QStringList expected{QStringLiteral("张三 出生日期:1979年04月26日"),
                             QStringLiteral("查询日期范围:2006年3月1日至2008年4月1日"),
                             QStringLiteral("项目：智力、情绪、体力"), QStringLiteral("状态: 低潮"),
                             QStringLiteral("以下是符合以上条件的日期:")};
        expected += w->results()->lines();
        expected += footerLines(resultFooter(*f->context));
        QCOMPARE(saved.lines, expected);
        QVERIFY(f->context->redrawPending());
    }
};

QTEST_MAIN(TestDaySearchWindow)
#include "test_daysearchwindow.moc"
