// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchwindowfixture.h"

#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "model/calendar.h"
#include "platform/datespinners.h"
#include "platform/spinner.h"
#include "search/couplesearchwindow.h"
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

// Each test runs on a fresh fixture and a shown window, made by init and removed by cleanup. The
// window therefore opens with the fixture's current man 张三 and current woman 赵六.
class TestCoupleSearchWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SearchWindowFixture> f;
    // Set to null by a test once the window has closed itself, since it deletes on close; cleanup
    // then skips close().
    CoupleSearchWindow *w = nullptr;

    // Person boxes, then the six cycle boxes, as 0/1.
    QString boxes() const
    {
        // Eight digits in the order Check1 to Check8. As personBoxes shows, "10111000" means the
        // woman's box Check2 is cleared together with her cycles Check6 to Check8, while his box
        // and Check3 to Check5 stay ticked.
        QString s;
        for (QCheckBox *c :
             {named<QCheckBox>(w, "Check1"), named<QCheckBox>(w, "Check2"), named<QCheckBox>(w, "Check3"),
              named<QCheckBox>(w, "Check4"), named<QCheckBox>(w, "Check5"), named<QCheckBox>(w, "Check6"),
              named<QCheckBox>(w, "Check7"), named<QCheckBox>(w, "Check8")})
            s += QString::number(c->isChecked());
        return s;
    }
    // Reports the checked mode button: A for Option9, B for Option7, C for Option8, or "-" when
    // none is checked.
    QString mode() const
    {
        return named<QRadioButton>(w, "Option9")->isChecked() ? QStringLiteral("A")
            : named<QRadioButton>(w, "Option7")->isChecked()  ? QStringLiteral("B")
            : named<QRadioButton>(w, "Option8")->isChecked()  ? QStringLiteral("C")
                                                              : QStringLiteral("-");
    }
    // The search the window should run as it opens: the births of 张三 and 赵六 from the fixture,
    // today as the start and 2050-12-31 as the end. Every other field keeps CoupleSearch's own
    // defaults.
    CoupleSearch defaults() const
    {
        CoupleSearch s;
        s.man.birth = QDate(1979, 4, 26);
        s.woman.birth = QDate(1975, 12, 1);
        s.start = QDate(2006, 3, 1);
        s.end = QDate(2050, 12, 31);
        return s;
    }

private slots:
    void init() { openWindow(f, w); }
    void cleanup() { closeWindow(f, w); }

    // Checks the opening state: mode A with all eight boxes ticked, both bands at 6-10, mode A not
    // yet armed, the verdict labels hidden and her birth 1975-12-01 in the birth fields.
    void opensWithDefaults()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("优生、婚姻"));
        QCOMPARE(mode(), QStringLiteral("A"));
        QCOMPARE(boxes(), QStringLiteral("11111111"));
        QVERIFY(named<QRadioButton>(w, "Option1")->isChecked() && named<QRadioButton>(w, "Option4")->isChecked());
        QCOMPARE(named<QLineEdit>(w, "Text1")->text() + u'-' + named<QLineEdit>(w, "Text2")->text(),
                 QStringLiteral("6-10"));
        QCOMPARE(named<QLineEdit>(w, "Text13")->text() + u'-' + named<QLineEdit>(w, "Text14")->text(),
                 QStringLiteral("6-10"));
        QCOMPARE(named<Spinner>(w, "VScroll2")->spinValue(), 10);
        QCOMPARE(named<QLabel>(w, "Label7_2")->text(), QStringLiteral("两人共有3"));
        QCOMPARE(named<QLabel>(w, "Label7_3")->text(), QStringLiteral("两人各有1"));
        QCOMPARE(named<Spinner>(w, "VScroll11")->spinMinimum(), 3);
        QCOMPARE(named<Spinner>(w, "VScroll11")->spinMaximum(), 5);
        // VScroll12 tops out at 2, the value the spinners test steps it to.
        QCOMPARE(named<Spinner>(w, "VScroll12")->spinMaximum(), 2);
        QVERIFY(!w->modeAArmed());
        QVERIFY(!named<QLabel>(w, "Label5")->isVisible() && !named<QLabel>(w, "Label6")->isVisible());
        QCOMPARE(named<QLineEdit>(w, "Text10")->text() + named<QLineEdit>(w, "Text11")->text() +
                     named<QLineEdit>(w, "Text12")->text(),
                 QStringLiteral("19751201"));
        QCOMPARE(w->startDate()->yearSpinner->spinMinimum(), 1901);
        QCOMPARE(w->endDate()->date(), QDate(2050, 12, 31));
    }

    void personBoxes()
    {
        // Clearing "女" clears her cycles; "C方式" stays off while anything is ticked.
        mouseTick(named<QCheckBox>(w, "Check2"));
        QCOMPARE(boxes(), QStringLiteral("10111000"));
        QCOMPARE(mode(), QStringLiteral("A"));
        // Clearing "男" too: nothing ticked, so C, which ticks both people again.
        mouseTick(named<QCheckBox>(w, "Check1"));
        QCOMPARE(mode(), QStringLiteral("C"));
        QCOMPARE(boxes(), QStringLiteral("11000000"));
        // Clearing one of them leaves C; clearing the other brings it back.
        mouseTick(named<QCheckBox>(w, "Check2"));
        QCOMPARE(boxes(), QStringLiteral("10000000"));
        QCOMPARE(mode(), QStringLiteral("-"));
        mouseTick(named<QCheckBox>(w, "Check1"));
        QCOMPARE(mode(), QStringLiteral("C"));
        QCOMPARE(boxes(), QStringLiteral("11000000"));
        // Ticking "男" ticks his cycles.
        mouseTick(named<QCheckBox>(w, "Check1"));
        mouseTick(named<QCheckBox>(w, "Check1"));
        QCOMPARE(boxes(), QStringLiteral("11111000"));
    }

    void cycleBoxes()
    {
        // In B, a ticked cycle selects A without ticking the others.
        named<QRadioButton>(w, "Option7")->click();
        // Choosing B clears all six cycles, keeps both people ticked and arms mode A.
        QCOMPARE(boxes(), QStringLiteral("11000000"));
        QVERIFY(w->modeAArmed());
        mouseTick(named<QCheckBox>(w, "Check7"));
        QCOMPARE(mode(), QStringLiteral("A"));
        QCOMPARE(boxes(), QStringLiteral("11000010"));
        // Her last cycle cleared clears her box; his box keeps C off.
        mouseTick(named<QCheckBox>(w, "Check7"));
        QCOMPARE(boxes(), QStringLiteral("10000000"));
        QCOMPARE(mode(), QStringLiteral("A"));
        // His ticked and cleared again: everything clear, so C with both people ticked.
        mouseTick(named<QCheckBox>(w, "Check4"));
        mouseTick(named<QCheckBox>(w, "Check4"));
        QCOMPARE(mode(), QStringLiteral("C"));
        QCOMPARE(boxes(), QStringLiteral("11000000"));
        // "A方式" after B or C ticks all six.
        named<QRadioButton>(w, "Option9")->click();
        QCOMPARE(boxes(), QStringLiteral("11111111"));
    }

    void spinners()
    {
        // On these spinners a step down raises the shown count: VScroll12 goes from 1 to 2 and
        // selects C, then VScroll11 goes from 3 to 4 and selects B.
        named<Spinner>(w, "VScroll12")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(named<QLabel>(w, "Label7_3")->text(), QStringLiteral("两人各有2"));
        QCOMPARE(mode(), QStringLiteral("C"));
        named<Spinner>(w, "VScroll11")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(named<QLabel>(w, "Label7_2")->text(), QStringLiteral("两人共有4"));
        QCOMPARE(mode(), QStringLiteral("B"));

        // Her critical band: "6.4" written, the spinner at 6.
        named<QRadioButton>(w, "Option6")->click();
        QCOMPARE(named<QLineEdit>(w, "Text13")->text(), QStringLiteral("4"));
        QCOMPARE(named<Spinner>(w, "VScroll8")->spinValue(), 6);
        QCOMPARE(scaleFieldNumber(named<QLineEdit>(w, "Text14")->text()), 6);
        // Raising his lower end above the upper lifts the upper end.
        named<QRadioButton>(w, "Option2")->click();
        QCOMPARE(named<QLineEdit>(w, "Text1")->text() + u'-' + named<QLineEdit>(w, "Text2")->text(),
                 QStringLiteral("0-4"));
        // Setting the lower spinner to 7, above the upper end of 4, moves the upper end to 7. It
        // also raises VScroll2's minimum to 7, so the upper end cannot be stepped below the lower.
        named<Spinner>(w, "VScroll1")->setSpinValue(7);
        QCOMPARE(named<QLineEdit>(w, "Text1")->text() + u'-' + named<QLineEdit>(w, "Text2")->text(),
                 QStringLiteral("7-7"));
        QCOMPARE(named<Spinner>(w, "VScroll2")->spinMinimum(), 7);
    }

    // The defaults search all six cycles: recommendation, verdict, first line chosen.
    void allSixSearch()
    {
        named<QPushButton>(w, "Command2")->click();
        // The expected days come from the engine run directly on the defaults, so the window must
        // show exactly as many lines as that search yields offsets.
        const auto r = runCoupleSearch(defaults());
        const int k = int(r.offsets.size());
        QVERIFY(k > 0);
        QCOMPARE(w->results()->count(), k);
        QCOMPARE(w->matchLabel(), allSixLabel());
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("推荐以下%1天为受孕日期").arg(k));
        QVERIFY(named<QLabel>(w, "Label5")->isVisible() && named<QLabel>(w, "Label6")->isVisible());
        QCOMPARE(named<QLabel>(w, "Label5")->text(), QStringLiteral("张三和赵六"));
        QCOMPARE(named<QLabel>(w, "Label6")->text(), coupleVerdict(k));
        QCOMPARE(named<QListView>(w, "List1")->currentIndex().row(), 0);
        // Offsets count days from the start date, so an offset of 0 would be 2006-03-01 itself.
        const QDate first = QDate(2006, 3, 1).addDays(r.offsets.front());
        QCOMPARE(named<QLineEdit>(w, "Text15")->text(), longChineseDate(first));

        QSignalSpy dates(f->context.get(), &ProgramContext::chartDateHandedBack);
        QSignalSpy people(f->context.get(), &ProgramContext::personHandedBack);
        // Command3 closes the window, which hands back the first line's date and two people; the
        // second person is the woman at index 2.
        named<QPushButton>(w, "Command3")->click();
        // The window deletes itself on close, so the pointer is dropped before cleanup runs.
        w = nullptr;
        QCOMPARE(dates.first().first().toDate(), first);
        QCOMPARE(people.size(), 2);
        QCOMPARE(people.at(1).at(0).value<Sex>(), Sex::Woman);
        QCOMPARE(people.at(1).at(1).toInt(), 2);
    }

    void statusTexts()
    {
        // Her state low: no verdict whatever is found.
        named<QRadioButton>(w, "Option5")->click();
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(!named<QLabel>(w, "Label5")->isVisible());
        // Either status may appear here, because whether any day is found depends on the engine's
        // result for her low state.
        QVERIFY(named<QLineEdit>(w, "Text6")->text().startsWith(QStringLiteral("推荐以下")) ||
                named<QLineEdit>(w, "Text6")->text() == QStringLiteral("没有可以推荐的日期！"));

        // Nothing in range.
        named<QRadioButton>(w, "Option4")->click();
        // An end equal to the start leaves no days. That gives the no-recommendation status and
        // the friendship verdict, with focus back on the search button.
        w->endDate()->setDate(2006, 3, 1);
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("没有可以推荐的日期！"));
        QCOMPARE(named<QLabel>(w, "Label6")->text(), QStringLiteral("携手走过有缘分的岁月，做个好朋友！"));
        QCOMPARE(QApplication::focusWidget(), named<QPushButton>(w, "Command2"));

        // His intellectual and emotional alone: "Z1+Q1" on him, a plain count.
        w->endDate()->setDate(2010, 1, 1);
        // Check5 clears one of his cycles and Check2 clears her box and her three cycles, leaving
        // only his first two cycles ticked.
        mouseTick(named<QCheckBox>(w, "Check5"));
        mouseTick(named<QCheckBox>(w, "Check2"));
        QCOMPARE(boxes(), QStringLiteral("10110000"));
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(w->matchLabel(), QStringLiteral("Z1+Q1"));
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("找到 %1 个日期").arg(w->results()->count()));
        QVERIFY(!named<QLabel>(w, "Label6")->isVisible());

        // Nothing ticked in A: nothing searched.
        mouseTick(named<QCheckBox>(w, "Check3"));
        mouseTick(named<QCheckBox>(w, "Check4"));
        QCOMPARE(mode(), QStringLiteral("C")); // everything cleared selects C
        named<QRadioButton>(w, "Option9")->click();
        // setChecked does not go through the mouse-driven coupling, so mode A stays selected with
        // nothing ticked; by mouse, clearing everything would have switched to C.
        for (QCheckBox *c :
             {named<QCheckBox>(w, "Check3"), named<QCheckBox>(w, "Check4"), named<QCheckBox>(w, "Check5"),
              named<QCheckBox>(w, "Check6"), named<QCheckBox>(w, "Check7"), named<QCheckBox>(w, "Check8")})
            c->setChecked(false);
        named<QPushButton>(w, "Command2")->click();
        QCOMPARE(named<QLineEdit>(w, "Text6")->text(), QStringLiteral("一天也没有找到！"));
    }

    void saveWritesTheCouplesRows()
    {
        // Searches in mode C over 2006-03-01 to 2020-01-01. The answered name already ends in
        // .TXT, so the file is written under that name as given.
        w->endDate()->setDate(2020, 1, 1);
        named<QRadioButton>(w, "Option8")->click();
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(w->results()->count() > 0);
        f->desktop.fileAnswers << f->dir.filePath(QStringLiteral("c.TXT"));
        named<QPushButton>(w, "Command4")->click();
        const ReadResult saved = readTextLines(f->dir.filePath(QStringLiteral("c.TXT")));
        QVERIFY(saved.ok);
        // Five header rows describe the people, the range, the combination and both states; the
        // window's own result lines and the shared footer follow.
        QStringList expected{
            QStringLiteral("人物两位:  张三   赵六"), QStringLiteral(" 时间:2006年3月1日至2020年1月1日"),
            QStringLiteral("智力、情绪、体力组合方式:两人各有1项"), QStringLiteral("状态:张三  高潮       赵六  高潮"),
            QStringLiteral("以下是合格以上条件的日期:")};
        expected += w->results()->lines();
        expected += footerLines(resultFooter(*f->context));
        QCOMPARE(saved.lines, expected);
    }
};

QTEST_MAIN(TestCoupleSearchWindow)
#include "test_couplesearchwindow.moc"
