// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc's day commands (values, match, critical, today) run as a process, against values
// worked out by hand from the formulas; lunar birthdays and calendar alarms on every list.
#include "support/revocalc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds --folder pointing at REVO_BIN_DIR, where the lunar table is built, so lunar dates and lunar
// birthdays can be resolved; the list is taken by value, so a caller's list such as range in
// critical stays unchanged.
Calc calcWithTable(QStringList arguments)
{
    // The lunar table built beside the program.
    arguments << QStringLiteral("--folder=") + qEnvironmentVariable("REVO_BIN_DIR");
    return calc(arguments);
}

// Builds expected rows as JSON arrays so one QCOMPARE checks several answer fields in order; an
// empty list gives an empty array, like the QJsonArray() used in rows with no crossing.
QJsonArray numbers(std::initializer_list<int> values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

// The string counterpart, used for cycle names in the critical lists; the names passed are plain
// ASCII, which fromLatin1 reads unchanged.
QJsonArray words(std::initializer_list<const char *> values)
{
    QJsonArray a;
    for (const char *v : values)
        a.append(QString::fromLatin1(v));
    return a;
}

} // namespace

// Every slot starts the tool as its own process through calc or calcWithTable and checks its exit
// code, standard output and standard error; code 0 comes with an answer, code 2 with a refused
// command line.
class TestCalcDays : public QObject
{
    Q_OBJECT

private slots:
private slots:
    // A name reaches every json answer as typed: characters beyond the basic plane (names
    // written with rare characters), quotes, backslashes and control characters.
    void namesInJson_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("beyond the basic plane") << QStringLiteral("𠮷田𠀀");
        QTest::newRow("quotes and escapes") << QStringLiteral("a\"b\\c\td\u0001e");
    }
    // Runs days without the lunar table and reads query.name back from the JSON; for the answer to
    // parse and match, the first row's characters must survive as UTF-16 surrogate pairs and the
    // second row's quote, backslash, tab and control character must be escaped in the JSON text.
    void namesInJson()
    {
        QFETCH(QString, name);
        const Calc r = calc({"days", "--birth", "1979-04-26", "--name", name, "--from", "2006-01-01", "--to",
                             "2006-01-10", "--format", "json"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.json().value(u"query").toObject().value(u"name").toString(), name);
        QVERIFY(!r.out.contains("\xef\xbf\xbd")); // no replacement character
    }

    // Indices from the phase tables, the average of the rounded indices, the crossing rule
    // 2u <= kP < 2u + 2, the lunar date from the table.
    void values_data()
    {
        // In the worked example the average is (77 + 71 + 7) / 3 = 51.67, shown as 52.
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QJsonArray>("indices"); // intellectual, emotional, physical, average
        QTest::addColumn<QJsonArray>("critical");
        QTest::addColumn<QJsonArray>("lunar"); // year, month, day, leap (0 or 1)

        // Phases 12, 3, 18.
        QTest::newRow("worked example") << "1979-04-26"
                                        << "2006-01-01" << numbers({77, 71, 7, 52}) << QJsonArray()
                                        << numbers({2005, 12, 2, 0});
        // On the birth day every phase is 0, so each index is 50 and, with k = 0, 0 <= 0 < 2 marks
        // all three cycles critical.
        QTest::newRow("birth day: every cycle crosses")
            << "2006-01-01"
            << "2006-01-01" << numbers({50, 50, 50, 50}) << words({"intellectual", "emotional", "physical"})
            << numbers({2005, 12, 2, 0});
        // D = 7: emotional crest; (92 + 100 + 89) / 3 = 93.67.
        QTest::newRow("D=7") << "2005-12-25"
                             << "2006-01-01" << numbers({92, 100, 89, 94}) << QJsonArray() << numbers({2005, 12, 2, 0});
        // D = 11: 22 <= 23 < 24, the physical crossing at 11.5 belongs to day 11.
        QTest::newRow("D=11 physical") << "2005-12-21"
                                       << "2006-01-01" << numbers({83, 71, 54, 69}) << words({"physical"})
                                       << numbers({2005, 12, 2, 0});
        // D = 16: 32 <= 33 < 34.
        QTest::newRow("D=16 intellectual")
            << "2005-12-16"
            << "2006-01-01" << numbers({53, 36, 11, 33}) << words({"intellectual"}) << numbers({2005, 12, 2, 0});
        // Lunar 2020 has a leap fourth month: its first day is 2020-05-23.
        QTest::newRow("leap lunar month")
            << "2020-05-09"
            << "2020-05-23" << numbers({65, 50, 28, 48}) << words({"emotional"}) << numbers({2020, 4, 1, 1});
    }
    // Asks values for a one-day span in JSON and checks the query echo, the row count and that
    // single row field by field.
    void values()
    {
        QFETCH(QString, birth);
        QFETCH(QString, day);
        QFETCH(QJsonArray, indices);
        QFETCH(QJsonArray, critical);
        QFETCH(QJsonArray, lunar);
        // values leaves out the --to day: valuesFormats gets two rows for 2006-01-01 to
        // 2006-01-03. Ending at the next day therefore gives exactly the one row counted below.
        const QString next = QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        const Calc r = calcWithTable({"values", "--birth", birth, "--from", day, "--to", next, "--format", "json"});
        QCOMPARE(r.code, 0);
        const QJsonObject answer = r.json();
        QCOMPARE(answer["query"].toObject()["birth"].toString(), birth);
        QCOMPARE(answer["count"].toInt(), 1);
        const QJsonObject v = answer["results"].toArray().at(0).toObject();
        QCOMPARE(v["date"].toString(), day);
        // The four numbers are gathered in the same order as the indices column, so one comparison
        // covers them all.
        QCOMPARE((QJsonArray{v["intellectual"], v["emotional"], v["physical"], v["average"]}), indices);
        QCOMPARE(v["critical"].toArray(), critical);
        const QJsonObject l = v["lunar"].toObject();
        // leap arrives as a JSON boolean and is turned into 0 or 1 to line up with the lunar
        // column.
        QCOMPARE((QJsonArray{l["year"], l["month"], l["day"], int(l["leap"].toBool())}), lunar);
    }

    // The other forms of the same rows; a day before birth has no numbers.
    void valuesFormats()
    {
        // The default output is one tab-separated line per day: date and weekday, lunar date, then
        // the three indices and the average; the first line carries the worked example's 77, 71, 7
        // and 52.
        Calc r = calcWithTable({"values", "--birth", "1979-04-26", "--from", "2006-01-01", "--to", "2006-01-03"});
        QCOMPARE(r.code, 0);
        QCOMPARE(
            r.lines(),
            (QStringList{QStringLiteral("2006-01-01 星期日\t农历乙酉年腊月初二\t智力77\t情绪71\t体力7\t平均52"),
                         QStringLiteral("2006-01-02 星期一\t农历乙酉年腊月初三\t智力71\t情绪79\t体力15\t平均55")}));
        // Born 2006-01-02, the first day is before birth: CSV leaves the four number columns empty
        // with all crossing flags 0, while the birth day has 50 everywhere and all three flags 1.
        // Weekday counts Sunday as 7 and Monday as 1.
        r = calcWithTable(
            {"values", "--birth", "2006-01-02", "--from", "2006-01-01", "--to", "2006-01-03", "--format", "csv"});
        QCOMPARE(r.lines(),
                 (QStringList{"date,weekday,lunar_year,lunar_month,lunar_day,lunar_leap,intellectual,emotional,"
                              "physical,average,critical_intellectual,critical_emotional,critical_physical",
                              "2006-01-01,7,2005,12,2,0,,,,,0,0,0", "2006-01-02,1,2005,12,3,0,50,50,50,50,1,1,1"}));
        // In JSON the unborn day's numbers are null, yet the keys stay in the object.
        r = calcWithTable(
            {"values", "--birth", "2006-01-02", "--from", "2006-01-01", "--to", "2006-01-02", "--format", "json"});
        const QJsonObject unborn = r.json()["results"].toArray().at(0).toObject();
        QVERIFY(unborn["intellectual"].isNull() && unborn["average"].isNull());
        QVERIFY(unborn.contains("physical"));
    }

    // 100 (1 + cos(2 pi d / P)) / 2 rounded, in either order; the average halves to even.
    void match_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonArray>("percents"); // intellectual, emotional, physical, average
        QTest::addColumn<int>("apart");
        // No days apart: cos 0 = 1, so every percent is 100.
        QTest::newRow("same day") << QStringList{"--man-birth", "1990-06-01", "--woman-birth", "1990-06-01"}
                                  << numbers({100, 100, 100, 100}) << 0;
        // 21252 = 23 * 28 * 33 days: a whole number of every period.
        QTest::newRow("every period apart") << QStringList{"--birth", "1950-01-01", "--other-birth", "2008-03-09"}
                                            << numbers({100, 100, 100, 100}) << 21252;
        // 660 = 20 * 33; 660 = 23 * 28 + 16 and 28 * 23 + 16: cos(2 pi 16/28) = -0.901, cos(2 pi 16/23) = -0.335.
        QTest::newRow("intellectual in step")
            << QStringList{"--birth", "1979-04-26", "--other-birth", "1981-02-14"} << numbers({100, 5, 33, 46}) << 660;
        // Swapping the two births gives 660 again, and cosine is even, so the percents do not
        // change. Worked for the row above: emotional 100 (1 - 0.901) / 2 = 4.95, shown 5;
        // physical 100 (1 - 0.335) / 2 = 33.25, shown 33; average 138 / 3 = 46.
        QTest::newRow("the other way round")
            << QStringList{"--birth", "1981-02-14", "--other-birth", "1979-04-26"} << numbers({100, 5, 33, 46}) << 660;
        // Half an emotional period: 0 %; 6 + 0 + 11 = 17, 5.67.
        QTest::newRow("emotional opposed")
            << QStringList{"--man-birth", "2000-01-01", "--woman-birth", "2000-01-15"} << numbers({6, 0, 11, 6}) << 14;
    }
    // Runs match twice, in JSON and as plain text, and checks that both give the same four
    // percents.
    void match()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QJsonArray, percents);
        QFETCH(int, apart);
        const Calc r = calcWithTable(QStringList{"match"} << arguments << "--format"
                                                          << "json");
        QCOMPARE(r.code, 0);
        const QJsonObject m = r.json();
        QCOMPARE((QJsonArray{m["intellectual"], m["emotional"], m["physical"], m["average"]}), percents);
        // days_apart carries no sign: 660 for either order.
        QCOMPARE(m["days_apart"].toInt(), apart);
        QCOMPARE(m["command"].toString(), QStringLiteral("match"));

        const Calc text = calcWithTable(QStringList{"match"} << arguments);
        // The first text line is skipped; each of the remaining four pairs a cycle's name with its
        // percent and a percent sign, separated by a tab.
        QCOMPARE(text.lines().mid(1),
                 (QStringList{QStringLiteral("智力\t%1%").arg(percents[0].toInt()),
                              QStringLiteral("情绪\t%1%").arg(percents[1].toInt()),
                              QStringLiteral("体力\t%1%").arg(percents[2].toInt()),
                              QStringLiteral("平均\t%1%").arg(percents[3].toInt())}));
    }

    // Command lines the tool must refuse; each message is compared whole against standard error.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("match: one person")
            << QStringList{"match", "--man-birth", "1979-04-26"}
            << QStringLiteral("请用 --man 或 --man-birth、--woman 或 --woman-birth 选两个人");
        QTest::newRow("match: mixed") << QStringList{"match", "--birth", "1979-04-26", "--woman-birth", "1981-02-14"}
                                      << QStringLiteral("--birth 和 --other-birth 不能和男方、女方一起用");
        QTest::newRow("critical: reversed")
            << QStringList{"critical", "--birth", "1979-04-26", "--from", "2006-02-01", "--to", "2006-01-01"}
            << QStringLiteral("终止日期早于起始日期");
        // 0999-12-31 lies one day below the lowest year allowed, which the message names along
        // with the highest.
        QTest::newRow("values: years") << QStringList{"values",     "--birth", "1979-04-26", "--from",
                                                      "0999-12-31", "--to",    "1000-01-02"}
                                       << QStringLiteral("查询日期要在1000年和2989年之间");
        // The birth is one day after --date, so today has nothing to tell.
        QTest::newRow("today: unborn") << QStringList{"today", "--birth", "2006-01-02", "--date", "2006-01-01"}
                                       << QStringLiteral("2006年1月2日出生的人好像还没有出生。生日不能在当前日期之后");
        // 31 is one more than the largest number of days that may be given, 30.
        QTest::newRow("remind: range") << QStringList{"critical", "--birth",  "1979-04-26", "--format",
                                                      "ics",      "--remind", "31"}
                                       << QStringLiteral("提前提醒的天数要在0和30之间");
        QTest::newRow("remind: not a calendar") << QStringList{"days", "--birth", "1979-04-26", "--remind", "3"}
                                                << QStringLiteral("--remind 只用于 ics 格式");
        // Month 13 names no lunar day.
        QTest::newRow("lunar birth: no such day")
            << QStringList{"values", "--lunar-birth", "1979-13-01"} << QStringLiteral("然没有找到\n是不是生日输错了？");
        QTest::newRow("lunar birth: no leap month")
            << QStringList{"today", "--lunar-birth", "2021-4-1", "--leap"} << QStringLiteral("农历2021年没有闰4月");
        QTest::newRow("lunar birth and birth")
            << QStringList{"partner", "--birth",    "1979-04-26", "--lunar-birth", "1979-3-29",
                           "--from",  "1979-01-01", "--to",       "1979-12-31"}
            << QStringLiteral("--birth 和 --lunar-birth 只能用一个");
        // --leap with only a solar birth is refused too.
        QTest::newRow("leap alone") << QStringList{"days", "--birth", "1979-04-26", "--leap"}
                                    << QStringLiteral("--leap 要和农历生日一起用");
    }
    // A refusal exits with code 2, writes the message to standard error and nothing to standard
    // output.
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Calc r = calcWithTable(arguments);
        QCOMPARE(r.err, message);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
    }

    // Day u of life is critical for period P when 2u <= kP < 2u + 2 for a whole k. Born
    // 1979-04-26, 2006-01-01 is day 9747: phases 12 (33), 3 (28), 18 (23).
    void critical()
    {
        // For 2006-01-05, u = 9751: 2u = 19502 <= 591 × 33 = 19503 < 19504, so the intellectual
        // crossing at 4.5 days belongs to that earlier day. The one range list is reused for all
        // three formats.
        const QStringList range{"critical", "--birth", "1979-04-26", "--from", "2006-01-01", "--to", "2006-02-10"};
        Calc r = calcWithTable(range);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(),
                 (QStringList{
                     QStringLiteral("2006-01-05 星期四\t单临界日\t智力"),       // 16.5 at 4.5 days
                     QStringLiteral("2006-01-06 星期五\t单临界日\t体力"),       // 23 at 5
                     QStringLiteral("2006-01-12 星期四\t单临界日\t情绪"),       // 14 at 11
                     QStringLiteral("2006-01-17 星期二\t单临界日\t体力"),       // 34.5 at 16.5
                     QStringLiteral("2006-01-22 星期日\t单临界日\t智力"),       // 33 at 21
                     QStringLiteral("2006-01-26 星期四\t单临界日\t情绪"),       // 28 at 25
                     QStringLiteral("2006-01-29 星期日\t单临界日\t体力"),       // 46 at 28
                     QStringLiteral("2006-02-07 星期二\t单临界日\t智力"),       // 49.5 at 37.5
                     QStringLiteral("2006-02-09 星期四\t双临界日\t情绪、体力"), // 42 and 57.5 at 39
                 }));
        // The count goes to standard error, so standard output holds only the day lines.
        QCOMPARE(r.err, QStringLiteral("找到 9 个临界日"));
        // QStringList(range) makes a copy to append to, since range is const.
        r = calcWithTable(QStringList(range) << "--format"
                                             << "csv");
        QCOMPARE(r.lines().first(), QStringLiteral("date,intellectual,emotional,physical,crossings"));
        // The last CSV row is the double critical day, with a flag per cycle and 2 crossings.
        QCOMPARE(r.lines().last(), QStringLiteral("2006-02-09,0,1,1,2"));
        r = calcWithTable(QStringList(range) << "--format"
                                             << "json");
        const QJsonObject answer = r.json();
        QCOMPARE(answer["command"].toString(), QStringLiteral("critical"));
        QCOMPARE(answer["query"].toObject()["to"].toString(), QStringLiteral("2006-02-10"));
        QCOMPARE(answer["count"].toInt(), 9);
        // The last day's cycles come in the intellectual, emotional, physical order.
        QCOMPARE(answer["results"].toArray().last().toObject()["cycles"].toArray(), words({"emotional", "physical"}));
    }

    // Each event of every calendar list carries one display alarm N days ahead.
    void remind_data()
    {
        // Each row is a command that writes a calendar file; remind is the number of days ahead
        // passed to --remind, and trigger is the line the alarm must then carry.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("remind");
        QTest::addColumn<QByteArray>("trigger");
        // events is the exact count where it was worked out by hand, and -1 where only at least
        // one event is required.
        QTest::addColumn<int>("events");
        // The same range as in critical, so the 9 events are the 9 critical days listed there; 0
        // days ahead gives a zero duration.
        QTest::newRow("critical") << QStringList{"critical",   "--birth", "1979-04-26", "--from",
                                                 "2006-01-01", "--to",    "2006-02-10"}
                                  << "0" << QByteArray("TRIGGER:PT0S") << 9;
        QTest::newRow("days") << QStringList{"days",       "--birth", "1979-04-26", "--from",     "2006-01-01", "--to",
                                             "2006-02-01", "--mode",  "b",          "--at-least", "1"}
                              << "3" << QByteArray("TRIGGER:-P3D") << -1;
        QTest::newRow("couple") << QStringList{"couple",     "--man-birth", "1979-04-26", "--woman-birth",
                                               "1981-02-14", "--from",      "2006-01-01", "--to",
                                               "2006-03-01", "--mode",      "c"}
                                << "30" << QByteArray("TRIGGER:-P30D") << -1;
        QTest::newRow("partner") << QStringList{"partner",    "--birth", "1979-04-26", "--from",
                                                "1979-01-01", "--to",    "1979-12-31"}
                                 << "1" << QByteArray("TRIGGER:-P1D") << -1;
    }
    void remind()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, remind);
        QFETCH(QByteArray, trigger);
        QFETCH(int, events);
        const Calc r = calcWithTable(QStringList(arguments) << "--format"
                                                            << "ics"
                                                            << "--remind" << remind);
        QCOMPARE(r.code, 0);
        const qsizetype found = r.out.count("BEGIN:VEVENT");
        // A file with no events would pass the alarm counts trivially, so at least one is
        // required.
        QVERIFY(found > 0);
        if (events >= 0)
            QCOMPARE(found, events);
        // The alarm block is matched with its CRLF line ends, the iCalendar line break, and must
        // occur exactly once per event.
        QCOMPARE(r.out.count("BEGIN:VALARM\r\nACTION:DISPLAY\r\n" + trigger + "\r\nDESCRIPTION:"), found);
        // Every alarm end is followed at once by its event's end, so each alarm sits inside an
        // event.
        QCOMPARE(r.out.count("END:VALARM\r\nEND:VEVENT\r\n"), found);
        // Without --remind the same file has no alarm.
        QVERIFY(!calcWithTable(QStringList(arguments) << "--format"
                                                      << "ics")
                     .out.contains("VALARM"));
    }

    // Each cycle's index and state word (the searches' bands), the average, the next 7 days.
    void today()
    {
        // Born 1979-04-26, 2006-01-01 is day 9747 of life, with the phases 12, 3 and 18 of the
        // values worked example; the last line lists 1月5日 and 1月6日, the first two days of
        // critical's list.
        const Calc r = calcWithTable({"today", "--birth", "1979-04-26", "--name", "小明", "--date", "2006-01-01"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lines(),
                 (QStringList{QStringLiteral("小明，2006年1月1日 星期日"),
                              QStringLiteral("智力 77 高潮"), // sin(2 pi 12/33) = 0.756
                              QStringLiteral("情绪 71 高潮"), // sin(2 pi 3/28) = 0.623
                              QStringLiteral("体力 7 低潮"),  // sin(2 pi 18/23) = -0.979
                              QStringLiteral("平均 52"), QStringLiteral("7天内的临界日：1月5日 智力；1月6日 体力")}));
        // Day 11 of life: physical sin(2 pi 11/23) = 0.136 is critical, and crosses the line.
        const Calc crossing = calcWithTable({"today", "--birth", "2005-12-21", "--date", "2006-01-01"});
        // On a crossing day the line gives both the state word and the trailing bracketed mark.
        QCOMPARE(crossing.lines().at(3), QStringLiteral("体力 54 临界（临界日）"));
        // Emotional is critical on 1月4日, day 14: 28 <= 28 < 30; intellectual on 1月6日, day 16: 32
        // <= 33 < 34.
        QCOMPARE(crossing.lines().last(), QStringLiteral("7天内的临界日：今天 体力；1月4日 情绪；1月6日 智力"));
    }

    // A lunar birthday stands for its solar date; --leap picks the leap month's day.
    void lunarBirth_data()
    {
        // Each row gives a lunar birthday, whether --leap is added, and the solar date it must
        // stand for.
        QTest::addColumn<QString>("lunar");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<QString>("solar");
        QTest::newRow("plain") << "1979-3-29" << false << "1979-04-25";
        // Without --leap, lunar 2020-4-1 is the first day of the ordinary fourth month, a month
        // before the leap one.
        QTest::newRow("month with a leap twin") << "2020-4-1" << false << "2020-04-23";
        // A zero-padded month and day are accepted as well as the short form.
        QTest::newRow("leap month") << "2020-04-01" << true << "2020-05-23";
    }
    void lunarBirth()
    {
        QFETCH(QString, lunar);
        QFETCH(bool, leap);
        QFETCH(QString, solar);
        const QStringList leapFlag = leap ? QStringList{"--leap"} : QStringList();
        const QStringList values{"values", "--from", "2026-01-01", "--to", "2026-01-05", "--format", "json"};
        const Calc byLunar = calcWithTable(QStringList(values) << "--lunar-birth" << lunar << leapFlag);
        QCOMPARE(byLunar.code, 0);
        // Whole outputs are compared, so nothing in the JSON, the query included, may show which
        // form of birthday was given.
        QCOMPARE(byLunar.out, calcWithTable(QStringList(values) << "--birth" << solar).out);
        // The man's and the woman's rows take them too.
        const Calc couple = calcWithTable(
            QStringList{"match", "--woman-birth", "1981-02-14", "--man-lunar-birth", lunar, "--format", "json"}
            << leapFlag);
        // --man-lunar-birth resolves the same way, and the query echoes the solar date.
        QCOMPARE(couple.json()["query"].toObject()["man"].toObject()["birth"].toString(), solar);
    }
};

// Only processes are started, so the test runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestCalcDays)
#include "test_calcdays.moc"
