// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc as a user runs it (a real process), against the windows driven
// through their controls: the same lines, the same saved files, the same rules.
#include "support/named.h"
#include "support/pictures.h"
#include "support/revocalc.h"
#include "support/testfiles.h"

#include "app/context.h"
#include "engines/resultlistmodel.h"
#include "model/calendar.h"
#include "model/clock.h"
#include "model/cycles.h"
#include "platform/datespinners.h"
#include "platform/spinner.h"
#include "registers/data/register.h"
#include "search/couplesearchwindow.h"
#include "search/daysearchwindow.h"
#include "search/partnersearchwindow.h"
#include "search/searchwindowparts.h"
#include "support/scripteddesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace revo;

namespace {

// Formats dates as the command line takes them, for example QDate(2006, 3, 1) becomes
// "2006-03-01".
QString iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Registers on disk for the calculator and in memory for the windows, today
// pinned to 2006-03-01. 王五's month keeps the register's trailing blank.
struct Folder
{
    // Both register files are saved here; the calculator reads them through --folder, and the
    // ProgramContext loads the same files, so both sides see identical people.
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2006, 3, 1), QTime(9, 0))};
    // Stands in for dialogs: the tests read its recorded calls with callsOf and queue answers for
    // save dialogs in fileAnswers.
    ScriptedDesktop desktop;
    std::unique_ptr<ProgramContext> context;

    Folder()
    {
        // Besides ordinary people, the men's register holds one born in 2030 and one born on
        // 1981-02-30; badInput uses them to reach the not-yet-born and invalid-birth messages.
        const QList<Person> men{
            {QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")},
            {QStringLiteral("王五"), QStringLiteral("1980"), QStringLiteral("1 "), QStringLiteral("31")},
            {QStringLiteral("未来"), QStringLiteral("2030"), QStringLiteral("01"), QStringLiteral("01")},
            {QStringLiteral("坏人"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("30")}};
        const QList<Person> women{
            {QStringLiteral("李四"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("14")},
            {QStringLiteral("赵六"), QStringLiteral("1975"), QStringLiteral("12"), QStringLiteral("01")}};
        Register::save(dir.filePath(Register::fileName(Sex::Man)), men);
        Register::save(dir.filePath(Register::fileName(Sex::Woman)), women);
        // The context is built only after both files exist, and then loads them from the same
        // folder path that the calculator is given.
        context = std::make_unique<ProgramContext>(dir.path(), clock, desktop);
        context->men.load(dir.path());
        context->women.load(dir.path());
        // Set before any window is built, because shown() constructs each window from this
        // context.
        context->currentManIndex = context->currentWomanIndex = 1;
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

// Builds the window on the folder's context and shows it; showing matters, because isVisible() on
// a child such as Label6 is false while its window is hidden.
template<typename Window>
std::unique_ptr<Window> shown(Folder &f)
{
    auto w = std::make_unique<Window>(*f.context);
    w->show();
    return w;
}

// findText gives -1 for a name that is absent, and this clears the selection; every case here uses
// a name from the registers.
void choose(QComboBox *list, const QString &name)
{
    list->setCurrentIndex(list->findText(name));
}

// --- The one-person search ---------------------------------------------------

struct DaysCase
{
    Sex sex;
    QString name;
    QString mode;   // a, b
    QString cycles; // mode a
    QString state;  // high, low, critical
    int atLeast;    // mode b
    QDate from, to;
};

// Builds the command-line form of a one-person search; mode "a" appends --cycles with the letters,
// any other mode appends --at-least with the number, for example mode b with 2 gives "--at-least
// 2".
QStringList daysArguments(const DaysCase &c, const Folder &f)
{
    QStringList a{QStringLiteral("days"),
                  c.sex == Sex::Man ? QStringLiteral("--man") : QStringLiteral("--woman"),
                  c.name,
                  QStringLiteral("--folder"),
                  f.dir.path(),
                  QStringLiteral("--from"),
                  iso(c.from),
                  QStringLiteral("--to"),
                  iso(c.to),
                  QStringLiteral("--mode"),
                  c.mode,
                  QStringLiteral("--state"),
                  c.state};
    if (c.mode == u"a")
        a << QStringLiteral("--cycles") << c.cycles;
    else
        a << QStringLiteral("--at-least") << QString::number(c.atLeast);
    return a;
}

// The same search set up on the window's controls as a user would.
void runDays(DaySearchWindow &w, const DaysCase &c)
{
    // Only the woman case clicks anything; for a man the window's initial choice of list is relied
    // on.
    if (c.sex == Sex::Woman)
        named<QRadioButton>(&w, "Option10")->click();
    choose(c.sex == Sex::Man ? named<QComboBox>(&w, "Combo1") : named<QComboBox>(&w, "Combo2"), c.name);
    // After the combo is set, the matching choose call is made explicitly so that the window takes
    // up the selected person before the search.
    c.sex == Sex::Man ? w.chooseMan() : w.chooseWoman();
    // Maps the state to a radio in the row: "high" to 0, "low" to 1, "critical" to 2.
    const int state = QStringList{"high", "low", "critical"}.indexOf(c.state);
    if (c.mode == u"b") {
        // Option7 switches to mode b, whose own row, Option1 to Option3, and spinner VScroll11
        // hold the state and the count.
        named<QRadioButton>(&w, "Option7")->click();
        QRadioButton *row[] = {named<QRadioButton>(&w, "Option1"), named<QRadioButton>(&w, "Option2"),
                               named<QRadioButton>(&w, "Option3")};
        row[state]->click();
        named<Spinner>(&w, "VScroll11")->setSpinValue(c.atLeast);
    } else {
        QRadioButton *row[] = {named<QRadioButton>(&w, "Option4"), named<QRadioButton>(&w, "Option5"),
                               named<QRadioButton>(&w, "Option6")};
        row[state]->click();
        // The letters tick the cycle boxes: z for Check3, q for Check4, t for Check5, so "zt"
        // ticks the first and last boxes and clears the middle one.
        named<QCheckBox>(&w, "Check3")->setChecked(c.cycles.contains(u'z'));
        named<QCheckBox>(&w, "Check4")->setChecked(c.cycles.contains(u'q'));
        named<QCheckBox>(&w, "Check5")->setChecked(c.cycles.contains(u't'));
    }
    // The dates go onto the date spinners as year, month and day, as a user would set them.
    w.startDate()->setDate(c.from.year(), c.from.month(), c.from.day());
    w.endDate()->setDate(c.to.year(), c.to.month(), c.to.day());
    // Command2 runs the search; its lines are then read through results().
    named<QPushButton>(&w, "Command2")->click();
}

// --- The couple search --------------------------------------------------------

struct CoupleCase
{
    QString man, woman;
    QString mode; // a, b, c
    QString manCycles, womanCycles;
    QString manState, womanState;
    int n; // mode b or c
    QDate from, to;
};

// Builds the couple search's arguments: mode a passes both cycle strings even when one is empty,
// for example "zq" and "", while mode b passes --together N and mode c passes --each N.
QStringList coupleArguments(const CoupleCase &c, const Folder &f)
{
    QStringList a{QStringLiteral("couple"),
                  QStringLiteral("--man"),
                  c.man,
                  QStringLiteral("--woman"),
                  c.woman,
                  QStringLiteral("--folder"),
                  f.dir.path(),
                  QStringLiteral("--from"),
                  iso(c.from),
                  QStringLiteral("--to"),
                  iso(c.to),
                  QStringLiteral("--mode"),
                  c.mode,
                  QStringLiteral("--man-state"),
                  c.manState,
                  QStringLiteral("--woman-state"),
                  c.womanState};
    if (c.mode == u"a")
        a << QStringLiteral("--man-cycles") << c.manCycles << QStringLiteral("--woman-cycles") << c.womanCycles;
    else
        a << (c.mode == u"b" ? QStringLiteral("--together") : QStringLiteral("--each")) << QString::number(c.n);
    return a;
}

void runCouple(CoupleSearchWindow &w, const CoupleCase &c)
{
    choose(named<QComboBox>(&w, "Combo1"), c.man);
    w.chooseMan();
    choose(named<QComboBox>(&w, "Combo2"), c.woman);
    w.chooseWoman();
    // The order of the states matches the radio rows below: high, low, critical.
    const QStringList states{"high", "low", "critical"};
    QRadioButton *his[] = {named<QRadioButton>(&w, "Option1"), named<QRadioButton>(&w, "Option2"),
                           named<QRadioButton>(&w, "Option3")};
    QRadioButton *hers[] = {named<QRadioButton>(&w, "Option4"), named<QRadioButton>(&w, "Option5"),
                            named<QRadioButton>(&w, "Option6")};
    his[states.indexOf(c.manState)]->click();
    hers[states.indexOf(c.womanState)]->click();
    if (c.mode == u"b") {
        named<QRadioButton>(&w, "Option7")->click();
        named<Spinner>(&w, "VScroll11")->setSpinValue(c.n);
    } else if (c.mode == u"c") {
        named<QRadioButton>(&w, "Option8")->click();
        named<Spinner>(&w, "VScroll12")->setSpinValue(c.n);
    } else {
        // For k from 0 to 2 the letter is z, q, then t; his boxes are Check3 to Check5 and hers
        // Check6 to Check8, so "t" for her ticks only Check8.
        const QString letters = QStringLiteral("zqt");
        QCheckBox *boxes[] = {named<QCheckBox>(&w, "Check3"), named<QCheckBox>(&w, "Check4"),
                              named<QCheckBox>(&w, "Check5"), named<QCheckBox>(&w, "Check6"),
                              named<QCheckBox>(&w, "Check7"), named<QCheckBox>(&w, "Check8")};
        for (int k = 0; k < 3; ++k) {
            boxes[k]->setChecked(c.manCycles.contains(letters[k]));
            boxes[k + 3]->setChecked(c.womanCycles.contains(letters[k]));
        }
        // Each person's cycle group is enabled only when that person has at least one letter; in
        // the "her T alone" row, Check1 is cleared.
        named<QCheckBox>(&w, "Check1")->setChecked(!c.manCycles.isEmpty());
        named<QCheckBox>(&w, "Check2")->setChecked(!c.womanCycles.isEmpty());
    }
    w.startDate()->setDate(c.from.year(), c.from.month(), c.from.day());
    w.endDate()->setDate(c.to.year(), c.to.month(), c.to.day());
    named<QPushButton>(&w, "Command2")->click();
}

} // namespace

// Lets the QTest data columns carry these case structs.
Q_DECLARE_METATYPE(DaysCase)
Q_DECLARE_METATYPE(CoupleCase)

class TestRevoCalc : public QObject
{
    Q_OBJECT

private slots:
    void daysListTheWindowsLines_data()
    {
        QTest::addColumn<DaysCase>("c");
        // A one-year search window, starting from the pinned today.
        const QDate from(2006, 3, 1), to(2007, 3, 1);
        QTest::newRow("default: all three high") << DaysCase{Sex::Man, "张三", "a", "zqt", "high", 2, from, to};
        QTest::newRow("intellectual and physical low") << DaysCase{Sex::Man, "王五", "a", "zt", "low", 2, from, to};
        QTest::newRow("emotional critical, woman") << DaysCase{Sex::Woman, "李四", "a", "q", "critical", 2, from, to};
        QTest::newRow("mode B N=1 high") << DaysCase{Sex::Woman, "赵六", "b", "", "high", 1, from, to};
        // The range starts nine years before the 1979 birth, so most of its days come before the
        // person was born.
        QTest::newRow("mode B N=2 low, before birth")
            << DaysCase{Sex::Man, "张三", "b", "", "low", 2, QDate(1970, 1, 1), QDate(1980, 1, 1)};
    }
    void daysListTheWindowsLines()
    {
        QFETCH(DaysCase, c);
        Folder f;
        auto w = shown<DaySearchWindow>(f);
        runDays(*w, c);
        // No message was asked of the desktop, meaning the window accepted the input and ran the
        // search.
        QVERIFY(f.desktop.callsOf(QStringLiteral("message")).isEmpty());
        // The calculator reads the same folder; its stdout must match the window's result list
        // line for line, and its stderr must match the summary field Text6.
        const Calc r = calc(daysArguments(c, f));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(), w->results()->lines());
        QCOMPARE(r.err, named<QLineEdit>(w, "Text6")->text());
    }

    void coupleListsTheWindowsLines_data()
    {
        QTest::addColumn<CoupleCase>("c");
        // Whether the window shows the extra verdict label; of these rows, only all six cycles
        // high shows it.
        QTest::addColumn<bool>("verdict");
        const QDate from(2006, 3, 1), to(2020, 1, 1);
        QTest::newRow("all six high: verdict")
            << CoupleCase{"张三", "李四", "a", "zqt", "zqt", "high", "high", 0, from, to} << true;
        QTest::newRow("all six, high and low: no verdict")
            << CoupleCase{"张三", "李四", "a", "zqt", "zqt", "high", "low", 0, from, to} << false;
        QTest::newRow("his Z and Q alone")
            << CoupleCase{"王五", "赵六", "a", "zq", "", "critical", "high", 0, from, to} << false;
        QTest::newRow("her T alone, critical")
            << CoupleCase{"张三", "赵六", "a", "", "t", "high", "critical", 0, from, to} << false;
        QTest::newRow("mode B N=4") << CoupleCase{"张三", "李四", "b", "", "", "low", "high", 4, from, to} << false;
        QTest::newRow("mode C N=2") << CoupleCase{"王五", "李四", "c", "", "", "high", "high", 2, from, to} << false;
    }
    void coupleListsTheWindowsLines()
    {
        QFETCH(CoupleCase, c);
        QFETCH(bool, verdict);
        Folder f;
        auto w = shown<CoupleSearchWindow>(f);
        runCouple(*w, c);
        QVERIFY(f.desktop.callsOf(QStringLiteral("message")).isEmpty());
        const Calc r = calc(coupleArguments(c, f));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(), w->results()->lines());
        // The expected stderr is Text6's summary, then, when the verdict is shown, "Label5：Label6"
        // on a second line.
        QStringList notes{named<QLineEdit>(w, "Text6")->text()};
        QCOMPARE(named<QLabel>(w, "Label6")->isVisible(), verdict);
        if (verdict)
            notes << named<QLabel>(w, "Label5")->text() + QStringLiteral("：") + named<QLabel>(w, "Label6")->text();
        QCOMPARE(r.err, notes.join(u'\n'));
    }

    void partnerListsTheWindowsLines_data()
    {
        QTest::addColumn<QStringList>("fields"); // birth, first, last: year, month, day each
        QTest::addColumn<int>("wish");
        // Each row gives a birth date, then the first and last candidate dates; the wish number
        // picks Option1 to Option3 and is passed as --wish.
        QTest::newRow("passionate") << QStringList{"1966", "09", "29", "1966", "09", "30", "1967", "3", "1"} << 1;
        QTest::newRow("sweet") << QStringList{"1980", "1", "31", "1979", "06", "1", "1981", "6", "1"} << 2;
        // First and last are both 1976-02-29, a leap day, so exactly one candidate date is
        // searched.
        QTest::newRow("calm, one candidate")
            << QStringList{"1975", "12", "01", "1976", "02", "29", "1976", "02", "29"} << 3;
    }
    void partnerListsTheWindowsLines()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, wish);
        Folder f;
        auto w = shown<PartnerSearchWindow>(f);
        // The i-th field of each name holds birth (0), first (1) and last (2); each of Text1,
        // Text2, Text3 gets year, month and day.
        for (size_t i = 0; i < 3; ++i) {
            namedAt<QLineEdit>(w, "Text1", i)->setText(fields[int(3 * i)]);
            namedAt<QLineEdit>(w, "Text2", i)->setText(fields[int(3 * i + 1)]);
            namedAt<QLineEdit>(w, "Text3", i)->setText(fields[int(3 * i + 2)]);
        }
        (wish == 1       ? named<QRadioButton>(w, "Option1")
             : wish == 2 ? named<QRadioButton>(w, "Option2")
                         : named<QRadioButton>(w, "Option3"))
            ->click();
        named<QPushButton>(w, "Command2")->click();
        // The partner search finishes in the background; results are read only once searching() is
        // false, waiting up to 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w->searching(), 60000);
        // Joins the fields unchanged, so "1967", "3", "1" becomes "1967-3-1"; the command line has
        // to take the same unpadded parts the window takes.
        auto date = [&](int i) { return fields.mid(3 * i, 3).join(u'-'); };
        const Calc r =
            calc({"partner", "--birth", date(0), "--from", date(1), "--to", date(2), "--wish", QString::number(wish)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(), w->results()->lines());
        // The calculator's stderr must match the window's status label.
        QCOMPARE(r.err, named<QLabel>(w, "Label2")->text());
    }

    // --encoding gbk writes what the window's save button writes, byte for byte.
    void gbkIsTheWindowsSavedFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("site");
        QTest::newRow("okdate3") << "okdate3" << false;
        QTest::newRow("okdate3, with site.txt") << "okdate3" << true;
        QTest::newRow("baby4") << "baby4" << false;
        QTest::newRow("friends5") << "friends5" << true;
    }
    void gbkIsTheWindowsSavedFile()
    {
        QFETCH(QString, window);
        QFETCH(bool, site);
        Folder f;
        // One site.txt line; rows run with and without it, and the command line must write the
        // same bytes as the window either way.
        if (site)
            putBytes(f.path(QStringLiteral("site.txt")), "\"http://example.test\",\"\",\"\",\"李明\"\r\n");
        // The save dialog is answered with "saved"; the window's file is then read back as
        // saved.txt below.
        f.desktop.fileAnswers << f.path(QStringLiteral("saved"));
        QStringList arguments;
        if (window == u"okdate3") {
            const DaysCase c{Sex::Man, "王五", "b", "", "low", 2, QDate(2006, 3, 1), QDate(2006, 6, 1)};
            auto w = shown<DaySearchWindow>(f);
            runDays(*w, c);
            // Command4 saves in the day and couple windows; the partner window saves with
            // Command3.
            named<QPushButton>(w, "Command4")->click();
            arguments = daysArguments(c, f);
        } else if (window == u"baby4") {
            const CoupleCase c{"张三",           "李四", "a", "zt", "q", "high", "critical", 0, QDate(2006, 3, 1),
                               QDate(2008, 1, 1)};
            auto w = shown<CoupleSearchWindow>(f);
            runCouple(*w, c);
            named<QPushButton>(w, "Command4")->click();
            arguments = coupleArguments(c, f);
        } else {
            auto w = shown<PartnerSearchWindow>(f);
            // Only the last date's year is changed; the argument list below takes the other fields
            // as 1966-09-29 for birth and 1966-09-30 for first, with no --wish.
            namedAt<QLineEdit>(w, "Text1", 2)->setText(QStringLiteral("1967"));
            named<QPushButton>(w, "Command2")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!w->searching(), 60000);
            named<QPushButton>(w, "Command3")->click();
            arguments = QStringList{"partner", "--birth",    "1966-09-29", "--from",    "1966-09-30",
                                    "--to",    "1967-09-30", "--folder",   f.dir.path()};
        }
        // An empty file would make the byte comparison prove nothing.
        const QByteArray saved = fileBytes(f.path(QStringLiteral("saved.txt")));
        QVERIFY(!saved.isEmpty());
        // With no -o, the GBK output goes to stdout and is compared byte for byte with the
        // window's file.
        const Calc r = calc(arguments << QStringLiteral("--encoding") << QStringLiteral("gbk"));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, saved);
    }

    // The window's own fixture: the saved partner search with no site configured.
    void gbkMatchesTheSavedFixture()
    {
        // An empty folder: no site.txt and no registers take part.
        QTemporaryDir empty;
        const QString out = empty.filePath(QStringLiteral("r.txt"));
        // With -o, the result goes only to the file, and stdout stays empty.
        const Calc r = calc({"partner", "--birth", "1966-09-29", "--from", "1966-09-30", "--to", "1966-10-24", "--wish",
                             "1", "--encoding", "gbk", "--folder", empty.path(), "-o", out});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(fileBytes(out),
                 fileBytes(qEnvironmentVariable("REVO_SOURCE_DIR") +
                           QStringLiteral("/tests/search/fixtures/friends5_passionate.txt")));
    }

    // Each rule a window applies (or its spinners keep) refuses with its message
    // and exit code 2; no output file is left behind.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // A birth date given directly, used by the day-search rows that do not name a register
        // person.
        const QStringList person{"--birth", "1966-09-29"};
        // Builds a partner call from the three dates, passed as written, even when malformed.
        auto partner = [](const QString &birth, const QString &first, const QString &last) {
            return QStringList{"partner", "--birth", birth, "--from", first, "--to", last};
        };
        // The year check comes first: "966" is refused even though the first date also has month
        // 13.
        QTest::newRow("partner 1: year") << partner("966-09-29", "1966-13-30", "1976-09-30") << "年份要求4位数字";
        QTest::newRow("partner 1: five-digit year")
            << partner("19660-09-29", "1966-09-30", "1976-09-30") << "年份要求4位数字";
        QTest::newRow("partner 2: month empty") << partner("1966--29", "1966-09-30", "1976-09-30") << "月份不能为空";
        QTest::newRow("partner 3: month 13")
            << partner("1966-09-29", "1966-13-30", "1976-09-30") << "月分要在1和12之间";
        QTest::newRow("partner 4: day empty") << partner("1966-09-29", "1966-09", "1976-09-30") << "日期不能为空";
        QTest::newRow("partner 5: day 0") << partner("1966-09-29", "1966-09-00", "1976-09-30") << "日期必须大于1";
        QTest::newRow("partner 6: your birthday")
            << partner("1966-09-31", "1966-09-30", "1976-09-30") << "您的生日不对";
        QTest::newRow("partner 7: first")
            << partner("1966-09-29", "1967-02-29", "1976-09-30") << "对方生日的起始日期不对";
        QTest::newRow("partner 8: last") << partner("1966-09-29", "1966-09-30", "1976-04-31")
                                         << "对方生日的终止日期不对";
        QTest::newRow("partner 9: last before first")
            << partner("1966-09-29", "1966-09-30", "1966-09-29") << "对方生日的终止日期早于起始日期";

        // That register man's birth is 1981-02-30, which is no date.
        QTest::newRow("days: register birth no date") << QStringList{"days", "--man", "坏人"} << "出生日期不对";
        QTest::newRow("days: start no date")
            << (QStringList{"days", "--from", "2006-02-30"} << person) << "起始日期不对";
        QTest::newRow("days: end no date") << (QStringList{"days", "--to", "2006"} << person) << "终止日期不对";
        // Year 999 lies outside the range the window's spinners allow.
        QTest::newRow("days: year out of the spinners")
            << (QStringList{"days", "--from", "999-01-01"} << person) << "查询日期要在1000年和2989年之间";
        // Mode b asks for 3 cycles, one more than the limit of 2.
        QTest::newRow("days: N") << (QStringList{"days", "--mode", "b", "--at-least", "3"} << person)
                                 << "项数要在1和2之间";
        QTest::newRow("days: nobody") << QStringList{"days"} << "请用 --birth、--man 或 --woman 选一个人";
        QTest::newRow("days: unknown person") << QStringList{"days", "--man", "无名"} << "会员资料中没有无名";

        const QStringList couple{"couple", "--man", "张三", "--woman", "李四"};
        // 2051 is one year past the couple search's upper limit.
        QTest::newRow("couple: years") << (QStringList(couple) << "--to"
                                                               << "2051-01-01")
                                       << "查询日期要在1901年和2050年之间";
        QTest::newRow("couple: together") << (QStringList(couple) << "--mode"
                                                                  << "b"
                                                                  << "--together"
                                                                  << "6")
                                          << "两人共有的项数要在3和5之间";
        QTest::newRow("couple: each") << (QStringList(couple) << "--mode"
                                                              << "c"
                                                              << "--each"
                                                              << "0")
                                      << "两人各有的项数要在1和2之间";
        // A band whose start is above its end is refused with the range message.
        QTest::newRow("couple: band") << (QStringList(couple) << "--man-band"
                                                              << "7-5")
                                      << "状态范围要在0和10之间";
        QTest::newRow("couple: his birth")
            << QStringList{"couple", "--man", "坏人", "--woman", "李四"} << "出生日期不对";

        QTest::newRow("indices: chart date")
            << QStringList{"indices", "--man", "张三", "--date", "2051-01-01"} << "当前日期要在1901年和2050年之间";
        QTest::newRow("indices: not yet born") << QStringList{"indices", "--man", "未来", "--date", "2006-01-01"}
                                               << "未来好像还没有出生。生日不能在当前日期之后";
        QTest::newRow("indices: register birth no date")
            << QStringList{"indices", "--man", "坏人", "--date", "2006-01-01"}
            << "坏人的生日不是有效的日期，请在会员资料中改正";
        QTest::newRow("chart: not yet born")
            << QStringList{"chart", "--man", "未来", "--date", "2006-01-01", "-o", "x.png"}
            << "未来好像还没有出生。生日不能在当前日期之后";
        QTest::newRow("lunar: not in the table")
            << QStringList{"lunar", "1966-13-05"} << "然没有找到\n是不是生日输错了？";
        QTest::newRow("lunar: no such leap month")
            << QStringList{"lunar", "1984-09-01", "--leap"} << "农历1984年没有闰9月";
        QTest::newRow("days: reversed range")
            << (QStringList{"days", "--from", "2006-03-01", "--to", "2006-02-01"} << person) << "终止日期早于起始日期";
        QTest::newRow("couple: reversed range") << (QStringList(couple) << "--from"
                                                                        << "2006-03-01"
                                                                        << "--to"
                                                                        << "2006-02-01")
                                                << "终止日期早于起始日期";
        QTest::newRow("days: birth years of indices")
            << QStringList{"days", "--birth", "999-01-01"} << "出生日期要在1000年和2989年之间";
        // --to followed by another option counts as --to with no value.
        QTest::newRow("days: --to without its date")
            << (QStringList{"days", "--to", "--format", "csv"} << person) << "选项 --to 缺少值（用 --help 查看用法）";
        QTest::newRow("chart: nobody") << QStringList{"chart", "-o", "x.png"} << "请用 --birth、--man 或 --woman 选人";
        QTest::newRow("an unknown option")
            << QStringList{"indices", "--brith", "1979-04-26"} << "不认识的选项：--brith（用 --help 查看用法）";
    }
    // Each case adds --folder and an -o target inside the folder, then checks exit code 2, the
    // exact stderr, empty stdout and that no file was made.
    void badInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Folder f;
        // The lunar rows need the table in the folder that --folder names.
        QFile::copy(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/Calendar.bin"),
                    f.path(QStringLiteral("Calendar.bin")));
        QStringList args = arguments;
        // A chart writes a picture whose type follows the extension, so it gets x.png; the others
        // get out.txt. A row that already has -o has its value replaced.
        const QString out =
            f.path(arguments.contains(QStringLiteral("chart")) ? QStringLiteral("x.png") : QStringLiteral("out.txt"));
        if (!args.contains(QStringLiteral("-o")))
            args << QStringLiteral("-o") << out;
        else
            args[args.indexOf(QStringLiteral("-o")) + 1] = out;
        const Calc r = calc(args << QStringLiteral("--folder") << f.dir.path());
        QCOMPARE(r.err, message);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(out));
    }

    void failedWriteLeavesNothing()
    {
        QTemporaryDir dir;
        // The folder "missing" does not exist, so the file cannot be opened, and the run ends with
        // exit 1.
        const QString out = dir.filePath(QStringLiteral("missing/r.txt"));
        const Calc r = calc({"days", "--birth", "1979-04-26", "--from", "2006-03-01", "--to", "2007-01-01", "-o", out});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("无法写入文件")));
        QVERIFY(!QFile::exists(out));
        // The window refuses to save an empty list, so does --encoding gbk.
        const Calc none = calc({"days", "--birth", "1979-04-26", "--from", "2006-03-01", "--to", "2006-03-01",
                                "--encoding", "gbk", "-o", dir.filePath(QStringLiteral("n.txt"))});
        QCOMPARE(none.code, 1);
        QCOMPARE(none.err, QStringLiteral("找到 0 个日期\n没有结果需要保存"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("n.txt"))));
    }

    // Every target a user may name: a device or FIFO is written into and stays
    // what it was; a file that cannot be written keeps its bytes and mode, no
    // partial file is left, and the message says why in Chinese.
    void hostileTargets_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause"); // after "无法写入文件 PATH：", empty on success
        QTest::newRow("character device") << "days"
                                          << "device" << 0 << "";
        QTest::newRow("FIFO with a reader") << "days"
                                            << "fifo reader" << 0 << "";
        QTest::newRow("FIFO without a reader") << "days"
                                               << "fifo" << 1 << "没有程序在读取它";
        QTest::newRow("file of mode 600") << "days"
                                          << "private" << 0 << "";
        QTest::newRow("file of mode 444") << "days"
                                          << "read-only" << 1 << "文件是只读的";
        QTest::newRow("missing folder") << "days"
                                        << "missing" << 1 << "文件夹 %1 不存在";
        QTest::newRow("file-size limit") << "days"
                                         << "limit" << 1 << "文件超过了允许的大小";
        QTest::newRow("full device") << "days"
                                     << "full" << 1 << "磁盘空间不足";
        QTest::newRow("picture: file-size limit") << "chart"
                                                  << "limit" << 1 << "文件超过了允许的大小";
        QTest::newRow("picture: full device") << "chart"
                                              << "full" << 1 << "磁盘空间不足";
        QTest::newRow("picture: character device") << "chart"
                                                   << "device" << 0 << "";
    }
    void hostileTargets()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(int, code);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        // The missing case aims at out.svg inside a folder "no" that does not exist.
        const QString path =
            dir.filePath(target == u"missing" ? QStringLiteral("no/out.svg") : QStringLiteral("out.svg"));
        // Known contents: after a failed run a regular file must still hold exactly these bytes,
        // and after a successful one it must not.
        const QByteArray old = "old bytes\r\n";
        const QByteArray local = QFile::encodeName(path);
        QProcess reader;
        if (target == u"device") {
            if (::mknod(local.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) // what /dev/null is
                QSKIP("making a device node needs root");
        } else if (target.startsWith(u"fifo")) {
            QCOMPARE(::mkfifo(local.constData(), 0600), 0);
            if (target == u"fifo reader") {
                reader.start(QStringLiteral("cat"), {path});
                QVERIFY(reader.waitForStarted());
                // Gives cat time to open the FIFO for reading before revo-calc writes; the row
                // without a reader expects the message that nobody is reading it.
                QTest::qWait(200);
            }
        } else if (target == u"full") {
            // A symbolic link to /dev/full, where every write fails because the device reports no
            // space left.
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
        } else if (target != u"missing") {
            putBytes(path, old);
            // The read-only row gets mode 444 and the private row 600, each with the same old
            // bytes.
            QFile::setPermissions(path,
                                  target == u"read-only" ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                         : QFile::ReadOwner | QFile::WriteOwner);
        }
        // lstat looks at the node itself, not at what a link points to, so the full case checks
        // that the link stays a link.
        struct stat before
        {};
        ::lstat(local.constData(), &before);

        QStringList arguments{command, "--birth", "1979-04-26", "-o", path};
        if (command == u"days")
            arguments << "--from"
                      << "2006-03-01"
                      << "--to"
                      << "2007-01-01";
        QProcess p;
        // The limit row makes writes past 64 bytes fail while the process runs under any user.
        if (target == u"limit") {
            // A disk that fills up under the write, for any user.
            p.setChildProcessModifier([] {
                ::signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limits of 64 bytes, far below one result file.
                const rlimit limit{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        p.start(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo-calc"), arguments);
        QVERIFY(p.waitForFinished(60000));
        // Only the last line of stderr is compared; earlier lines may carry the search's own
        // summary.
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        QCOMPARE(p.exitCode(), code);
        // Causes with %1 take the missing folder's path, for example "文件夹 …/no 不存在".
        if (!cause.isEmpty())
            QCOMPARE(err.split(u'\n').last(),
                     QStringLiteral("无法写入文件 %1：").arg(path) +
                         (cause.contains(u'%') ? cause.arg(dir.filePath(QStringLiteral("no"))) : cause));

        struct stat after
        {};
        ::lstat(local.constData(), &after);
        if (target == u"missing") {
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QCOMPARE(after.st_mode, before.st_mode); // the same kind of node, the same permissions
            // A device keeps its device numbers; for other nodes the value stays unchanged as
            // well.
            QCOMPARE(after.st_rdev, before.st_rdev);
        }
        // For a regular file, the old bytes remain exactly when the run failed.
        if (S_ISREG(before.st_mode))
            QCOMPARE(fileBytes(path) == old, code != 0);
        if (target == u"fifo reader") {
            QVERIFY(reader.waitForFinished(10000));
            // The reader got the results, which name dates in 2006.
            QVERIFY(reader.readAllStandardOutput().contains("2006"));
        }
        // No temporary file is left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 target == u"missing" ? QStringList{} : QStringList{QStringLiteral("out.svg")});
    }

    // A failing stdout is an error; a reader that went away is not.
    void checkedStandardOutput()
    {
        QProcess full;
        // Standard output goes to /dev/full, so writing the results fails and exit 1 is expected.
        full.setStandardOutputFile(QStringLiteral("/dev/full"));
        full.start(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo-calc"),
                   {"days", "--birth", "1979-04-26", "--from", "2006-03-01", "--to", "2007-01-01"});
        QVERIFY(full.waitForFinished(60000));
        QCOMPARE(full.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(full.readAllStandardError()).trimmed().split(u'\n').last(),
                 QStringLiteral("无法写出结果到标准输出：磁盘空间不足"));

        QProcess closed;
        // head takes one byte and exits, closing the pipe; the thousand-year range gives enough
        // JSON that revo-calc is still writing when its reader is gone.
        closed.start(QStringLiteral("sh"),
                     {"-c",
                      "\"$0\" days --birth 1979-04-26 --from 1900-01-01 --to 2900-01-01 --format json | head -c 1",
                      qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo-calc")});
        QVERIFY(closed.waitForFinished(60000));
        // The one byte read is the start of the JSON object.
        QCOMPARE(closed.readAllStandardOutput(), QByteArray("{"));
        // No failure message is printed for the closed pipe.
        QVERIFY(!closed.readAllStandardError().contains("无法"));
    }

    // The panel's readouts: indices for a drawn person, "XXX" for one born later.
    void indices()
    {
        // The expected line is built from the same computation the panel uses: "男", the three
        // indices, then the average.
        const PersonReading reading = readPerson(QDate(1979, 4, 26), QDate(2006, 1, 1));
        QStringList expected{QStringLiteral("男")};
        for (const auto &i : reading.indices)
            expected << QString::number(*i);
        expected << QString::number(*reading.average);
        // The woman, born in 2007, comes after the 2006-01-01 date, so every one of her readouts
        // is XXX.
        const Calc r =
            calc({"indices", "--birth", "1979-04-26", "--woman-birth", "2007-01-01", "--date", "2006-01-01"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(),
                 (QStringList{QStringLiteral("\t智力\t情绪\t体力\t平均"), expected.join(u'\t'),
                              QStringLiteral("女\tXXX\tXXX\tXXX\tXXX")}));
        // The first start of the program shows 小明's 77 71 7 52 on this date.
        const Calc json = calc(
            {"indices", "--man-birth", "1979-04-26", "--man-name", "小明", "--date", "2006-01-01", "--format", "json"});
        // The JSON is compared as exact bytes, including key order and the closing newline.
        QCOMPARE(json.out,
                 QByteArray("{\"command\":\"indices\",\"date\":\"2006-01-01\",\"man\":{\"name\":\"小明\","
                            "\"birth\":\"1979-04-26\",\"intellectual\":77,\"emotional\":71,\"physical\":7,"
                            "\"average\":52}}\n"));
    }

    // The converter's table: one date, a leap month's two, the other formats.
    void lunar()
    {
        // The lunar table lives in REVO_BIN_DIR, and --folder= passes that path in one argument.
        const QString table = QStringLiteral("--folder=") + qEnvironmentVariable("REVO_BIN_DIR");
        Calc r = calc({"lunar", "1984-8-15", table});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(), QStringList{"1984-09-10"});
        QVERIFY(r.err.isEmpty());
        r = calc({"lunar", "2020-4-1", table});
        // Lunar month 4 of 2020 has a leap month, so two solar dates come out and stderr explains
        // which one to take.
        QCOMPARE(r.lines(), (QStringList{"2020-04-23", "2020-05-23"}));
        QCOMPARE(r.err, QStringLiteral("如果您的农历出生月份是闰月请选择查找到第二个阳历"));
        // --leap selects the second date, and csv adds a header with the leap flag set to 1.
        r = calc({"lunar", "2020-04-01", "--leap", "--format", "csv", table});
        QCOMPARE(r.lines(), (QStringList{"lunar,solar,leap", "2020-04-01,2020-05-23,1"}));
    }

    // Each type opens in a viewer and shows the three curve colours; the
    // caption block makes the picture taller than the chart.
    void chartPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("caption");
        // The upper-case extension must still give a PNG.
        QTest::newRow("png") << "chart.png" << false;
        QTest::newRow("png with caption") << "chart.PNG" << true;
        QTest::newRow("svg") << "chart.svg" << true;
        QTest::newRow("pdf") << "chart.pdf" << true;
    }
    void chartPictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, caption);
        QTemporaryDir dir;
        QStringList args{"chart",      "--birth", "1979-04-26", "--woman-birth", "1981-02-14", "--date",
                         "2006-01-03", "--size",  "820x500",    "--white",       "-o",         dir.filePath(name)};
        if (caption)
            args << QStringLiteral("--caption");
        const Calc r = calc(args);
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        const QImage image = openPicture(dir.filePath(name));
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), 820);
        // Without a caption the picture is exactly the requested 500 pixels high; with one it must
        // be more than 560.
        QVERIFY(caption ? image.height() > 560 : image.height() == 500);
        // Each of the three curve colours must cover more than 200 pixels.
        for (int pixels : curveColourPixels(image))
            QVERIFY(pixels > 200);
    }

    void helpOnEveryCommand()
    {
        // Each command's help goes to stdout with exit 0 and begins with its own usage line.
        for (const char *command :
             {"indices", "days", "couple", "partner", "lunar", "chart", "match", "critical", "today", "values"}) {
            const Calc r = calc({QString::fromLatin1(command), "--help"});
            QCOMPARE(r.code, 0);
            QVERIFY2(QString::fromUtf8(r.out).startsWith(QStringLiteral("用法：revo-calc ") + QLatin1String(command)),
                     command);
        }
        // The version line is compared exactly, with its newline.
        QCOMPARE(calc({"--version"}).out, QByteArray("revo 2.21\n"));
        QCOMPARE(calc({"nonsense"}).code, 2);
        // Without a command the usage is a complaint: on stderr.
        const Calc bare = calc({});
        QCOMPARE(bare.code, 2);
        QVERIFY(bare.out.isEmpty());
        QVERIFY(bare.err.startsWith(QStringLiteral("用法：revo-calc")));
    }

    // revo-calc only looks at registers: it never writes one, never answers
    // for a default person, and names the lines it could not read.
    void registersAreOnlyRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        const QByteArray zhang = "\"\xD5\xC5\xC8\xFD\",\"1979\",\"04\",\"26\"\r\n"; // 张三
        // An empty register holds nobody, so the person is not found.
        QTest::newRow("empty register") << QByteArray() << "小明" << 2 << "会员资料中没有小明";
        QTest::newRow("no readable line") << QByteArray("\xD0\xA1\xC3\xF7 1979 04 26\r\n") << "小明" << 2
                                          << "会员资料 %1 的第1行无法读取，已略过这些行\n会员资料中没有小明";
        // The second line has a fifth field and is skipped, but the first line still gives the
        // person, so the run ends with exit 0 and only a warning.
        QTest::newRow("an extra field") << zhang + "\"\xC0\xEE\",\"1980\",\"01\",\"01\",\"x\"\r\n"
                                        << "张三" << 0 << "会员资料 %1 的第2行无法读取，已略过这些行";
        // An empty name after --man is refused before the register is searched.
        QTest::newRow("no name") << zhang << "" << 2 << "请给出会员的名字";
    }
    void registersAreOnlyRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, err);
        QTemporaryDir dir;
        // Only this man's register exists; the checks below prove it is neither rewritten nor
        // joined by another file.
        const QString file = dir.filePath(QStringLiteral("Pupilm.txt"));
        putBytes(file, bytes);
        const Calc r = calc({"indices", "--man", name, "--date", "2006-01-01", "--folder", dir.path()});
        // Compares with the row's "code" column.
        QTEST(r.code, "code");
        QCOMPARE(r.err, err.contains(u'%') ? err.arg(file) : err);
        QCOMPARE(fileBytes(file), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Pupilm.txt")});
    }
};

// The windows need a full application object, unlike the daemon test that starts only processes.
QTEST_MAIN(TestRevoCalc)
#include "test_revocalc.moc"
