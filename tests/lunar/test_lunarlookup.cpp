// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/table/lunarlookup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace revo;

namespace {
// A slice of table around a leap fourth month, plus a date that occurs three times.
const QByteArray Fixture = "2020-04-23  2020-04-01\r\n"
                           "2020-04-24  2020-04-02\r\n"
                           "2020-05-23  2020-04-01\r\n"
                           "2020-05-24  2020-04-02\r\n"
                           "2020-06-21  2020-05-01\n" // LF only is read too
                           "2020-07-01  2020-05-11\r\n"
                           "2020-07-02  2020-05-11\r\n"
                           "2020-07-03  2020-05-11\r\n"
                           "2020-07-04  66-03-05\r\n"
                           "2020-07-05  2020-05-14\r\n";

QString writeFixture(const QTemporaryDir &dir, const QByteArray &bytes = Fixture)
{
    // The file is always named Calendar.bin inside the given folder, which is the name the
    // lookup's messages and labels print.
    const QString path = dir.filePath(QStringLiteral("Calendar.bin"));
    QFile f(path);
    // A failed open is not reported: the path is still returned, and the lookup then finds no file
    // there and treats it as an unreadable table.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}
} // namespace

// Each slot ending in _data fills rows that the slot of the same name reads back with QFETCH and
// QTEST, one run per row.
class TestLunarLookup : public QObject
{
    Q_OBJECT

private slots:
    // The lunar date of a solar day in the shipped table: a leap month is the
    // one whose month before bears the same number; nothing outside the table.
    void lunarDays_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<QString>("text");
        // Each expected text is 农历, then the year's name, then the month and the day as words; the
        // row name gives the day word that row checks.
        QTest::newRow("初十") << QDate(2020, 5, 2) << "农历庚子年四月初十";
        QTest::newRow("十一") << QDate(2020, 5, 3) << "农历庚子年四月十一";
        QTest::newRow("二十") << QDate(2020, 5, 12) << "农历庚子年四月二十";
        QTest::newRow("廿一") << QDate(2020, 5, 13) << "农历庚子年四月廿一";
        // The last day of an ordinary fourth month of thirty days, the day before the leap month
        // that repeats its number.
        QTest::newRow("三十, before a leap month") << QDate(2020, 5, 22) << "农历庚子年四月三十";
        // The leap month is written with 闰 before the month name it repeats.
        QTest::newRow("a leap month's first day") << QDate(2020, 5, 23) << "农历庚子年闰四月初一";
        QTest::newRow("inside the leap month") << QDate(2020, 6, 1) << "农历庚子年闰四月初十";
        QTest::newRow("the month after") << QDate(2020, 6, 21) << "农历庚子年五月初一";
        QTest::newRow("leap tenth month") << QDate(1984, 11, 23) << "农历甲子年闰十月初一";
        QTest::newRow("its last day") << QDate(1984, 12, 21) << "农历甲子年闰十月廿九";
        // The eleventh month is written 冬月, not with its number.
        QTest::newRow("冬月") << QDate(1984, 12, 22) << "农历甲子年冬月初一";
        QTest::newRow("leap second month") << QDate(2023, 3, 22) << "农历癸卯年闰二月初一";
        // An early January day still falls in the twelfth month (腊月) of the lunar year that began
        // in the solar year before.
        QTest::newRow("腊月, lunar year before the solar one") << QDate(2006, 1, 3) << "农历乙酉年腊月初四";
        QTest::newRow("the table's first day") << QDate(1901, 2, 19) << "农历辛丑年正月初一";
        QTest::newRow("the table's last day") << QDate(2100, 2, 8) << "农历己未年腊月三十";
        // An empty text means lunarDayOf gave no value; the three rows from here check both ends
        // of the table and an invalid date.
        QTest::newRow("before the table") << QDate(1901, 2, 18) << "";
        QTest::newRow("after the table") << QDate(2100, 2, 9) << "";
        QTest::newRow("no date") << QDate() << "";
    }
    void lunarDays()
    {
        QFETCH(QDate, solar);
        // The shipped table is found through the REVO_BIN_DIR environment variable, so the test
        // must run where that is set.
        const auto day = lunarDayOf(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/Calendar.bin"), solar);
        // No value becomes an empty QString, which is what the rows outside the table expect.
        QTEST(day ? lunarDayText(*day) : QString(), "text");
    }

    void noTableNoLunarDate()
    {
        QTemporaryDir dir;
        // The temporary folder is empty, so there is no table there at all; the lookup must give
        // no value rather than fail.
        QVERIFY(!lunarDayOf(dir.filePath(QStringLiteral("Calendar.bin")), QDate(2020, 5, 23)));
    }

    // The chart's table is read once and kept: it answers when the file is gone. One that
    // cannot be read is logged once and read when the file is put back.
    void tableReadOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Calendar.bin"));
        // The table is built before the file exists, so its first read fails.
        LunarTable table(path);
        // The first dayOf tries to read the file and must log exactly one warning naming it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Calendar.bin cannot be read")));
        QVERIFY(!table.dayOf(QDate(2020, 5, 23)));
        // From here any warning fails the test, which proves that the second failed call neither
        // reads nor logs again.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!table.dayOf(QDate(2020, 5, 23))); // not read again, not logged again

        writeFixture(dir);
        // The free function reads the file that was just written and gives the values that the
        // kept table must match.
        const std::optional<LunarDay> leapFirst = lunarDayOf(path, QDate(2020, 5, 23));
        const std::optional<LunarDay> fifth = lunarDayOf(path, QDate(2020, 6, 21));
        QVERIFY(leapFirst && fifth);
        // After a failed read the table reads the file again once it is back, and agrees with the
        // free function.
        QCOMPARE(table.dayOf(QDate(2020, 5, 23)), leapFirst);
        // With the file gone, the answers below can only come from what the table kept.
        QVERIFY(QFile::remove(path));
        QCOMPARE(table.dayOf(QDate(2020, 6, 21)), fifth);
        QCOMPARE(table.dayOf(QDate(2020, 5, 23)), leapFirst);
        // 2020-05-25 is not a row of the fixture, so there is no answer for it even though it lies
        // between rows; nothing is filled in between.
        QVERIFY(!table.dayOf(QDate(2020, 5, 25)));
        QVERIFY(!table.dayOf(QDate()));
    }

    // The converter's lookups share that table but see the file as it is now: one taken
    // away is said at once (and logged once) while the chart keeps its reading; one put
    // back or replaced is read again.
    void lookupSeesTheFileAsItIsNow()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir);
        LunarTable table(path);
        const QString leapFirst = QStringLiteral("2020-04-01");
        // The key matches two rows; the second is the leap month, whose solar date 2020-05-23 has
        // month 05.
        QCOMPARE(table.lookup(leapFirst).second.month, QStringLiteral("05"));
        // This dayOf makes the table keep its reading before the file is removed.
        QVERIFY(table.dayOf(QDate(2020, 5, 23)));

        QVERIFY(QFile::remove(path));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Calendar.bin cannot be read")));
        // The lookup checks the file on every call, so the removal shows at once: tableRead is
        // false and one warning is logged.
        QVERIFY(!table.lookup(leapFirst).tableRead);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // The label reports the table as unreadable without logging again, since every warning now
        // fails the test.
        QCOMPARE(table.rangeLabel(), QStringLiteral("（农历表 Calendar.bin 无法读取）"));
        // The chart's dayOf still answers from the reading it kept.
        QVERIFY(table.dayOf(QDate(2020, 5, 23)));

        // Written within the same millisecond a file may keep its time: the test moves it on.
        writeFixture(dir, "2030-01-01  2029-11-28\r\n2030-01-02  2029-11-29\r\n");
        QFile replaced(path);
        QVERIFY(replaced.open(QIODevice::ReadWrite));
        // The modification time is set a minute ahead, so a check on that time cannot miss the
        // rewrite.
        QVERIFY(replaced.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        replaced.close();
        const LunarLookup gone = table.lookup(leapFirst);
        // The new file is read (tableRead is true), but the old key has no row in it, so no date
        // is found.
        QVERIFY(gone.tableRead && gone.first.isEmpty());
        // The lunar date 2029-11-29 is on the row for solar 2030-01-02, so its day is 02.
        QCOMPARE(table.lookup(QStringLiteral("2029-11-29")).first.day, QStringLiteral("02"));
        // The label now spans the first and last lunar dates of the replacement, read from its two
        // lines.
        QCOMPARE(table.rangeLabel(), QStringLiteral("（农历查询范围2029年11月28日至2029年11月29日）"));
    }

    void key_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("key");
        // lunarKey joins year, month and day with dashes, trims blanks and pads month and day to
        // two digits; the year is kept as typed.
        QTest::newRow("one digit padded") << "1966"
                                          << "3"
                                          << "5"
                                          << "1966-03-05";
        QTest::newRow("two digits kept") << "1966"
                                         << "03"
                                         << "05"
                                         << "1966-03-05";
        QTest::newRow("blanks trimmed") << " 1966 "
                                        << " 3 "
                                        << "5  "
                                        << "1966-03-05";
        // Empty input still gives a key, -00-00, which no table row matches.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "-00-00";
        QTest::newRow("blank month and day") << "1966"
                                             << "  "
                                             << ""
                                             << "1966-00-00";
        QTest::newRow("two-digit year as typed") << "66"
                                                 << "3"
                                                 << "5"
                                                 << "66-03-05";
        // Longer month and day fields keep only their last two characters: 123 becomes 23 and 0005
        // becomes 05.
        QTest::newRow("long fields cut to last two") << "1966"
                                                     << "123"
                                                     << "0005"
                                                     << "1966-23-05";
    }
    void key()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QTEST(lunarKey(year, month, day), "key");
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The key is matched against the lunar column; the two rows for 2020-04-01 are the fourth
        // month and its leap month.
        QTest::newRow("leap month gives two") << "2020-04-01"
                                              << "2020-04-23"
                                              << "2020-05-23";
        QTest::newRow("one") << "2020-05-01"
                             << "2020-06-21"
                             << "";
        // Three rows share 2020-05-11: the first is kept in first, and each later match replaces
        // second, so 2020-07-02 is lost.
        QTest::newRow("third match overwrites second") << "2020-05-11"
                                                       << "2020-07-01"
                                                       << "2020-07-03";
        QTest::newRow("not found") << "2020-13-31"
                                   << ""
                                   << "";
        QTest::newRow("empty input") << "-00-00"
                                     << ""
                                     << "";
        // Only whole keys match: 2020-04-0 finds nothing although it begins two of the lunar
        // dates.
        QTest::newRow("short key is no prefix match") << "2020-04-0"
                                                      << ""
                                                      << "";
        // The two-digit year matches only the row whose lunar column itself starts 66-.
        QTest::newRow("two-digit year only where the table has one") << "66-03-05"
                                                                     << "2020-07-04"
                                                                     << "";
    }
    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const auto joined = [](const SolarFields &f) {
            // An empty result becomes an empty QString, which is what the rows with no match
            // expect.
            return f.isEmpty() ? QString() : f.year + u'-' + f.month + u'-' + f.day;
        };
        // A byte-order mark or lone CR line ends change nothing.
        for (const QByteArray &bytes : {Fixture, "\xEF\xBB\xBF" + Fixture, QByteArray(Fixture).replace("\r\n", "\r")}) {
            // Each variant gets its own folder, so no reading of an earlier variant can carry
            // over.
            QTemporaryDir dir;
            const LunarLookup r = lookupLunarDate(writeFixture(dir, bytes), key);
            QVERIFY(r.tableRead);
            QCOMPARE(joined(r.first), first);
            QCOMPARE(joined(r.second), second);
        }
    }

    void answers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("showLine2");
        QTest::addColumn<QString>("hint");
        // Two matches fill both lines and the hint, which asks users born in a leap month to take
        // the second date.
        QTest::newRow("two dates") << "2020-04-01" << QStringLiteral(" 找到两个阳历：1、2020年04月23日 ")
                                   << QStringLiteral("2、2020年05月23日") << true
                                   << QStringLiteral("如果您的农历出生月份是闰月请选择查找到第二个阳历");
        // One match leaves the second line empty and hidden, with no hint.
        QTest::newRow("one date") << "2020-05-01" << QStringLiteral(" 找到了阳历：2020年06月21日 ") << "" << false
                                  << "";
        // 1966-03-05 is not in the fixture, so the answer says nothing was found, and the shown
        // second line asks whether the birthday was mistyped.
        QTest::newRow("none") << "1966-03-05" << QStringLiteral(" 然没有找到") << QStringLiteral(" 是不是生日输错了？ ")
                              << true << "";
    }
    void answers()
    {
        QFETCH(QString, key);
        QFETCH(QString, hint);
        QTemporaryDir dir;
        const LunarAnswer a = answerFor(lookupLunarDate(writeFixture(dir), key));
        QTEST(a.line1, "line1");
        QTEST(a.line2, "line2");
        QTEST(a.showLine2, "showLine2");
        QCOMPARE(a.hint, hint);
        // The hint is shown exactly when there is one.
        QCOMPARE(a.showHint, !hint.isEmpty());
    }

    // A table that cannot be used is named, never taken for a wrong birthday.
    void unusableTableIsSaid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        // missing is none of the three kinds handled below, so nothing is created at the path.
        QTest::newRow("missing") << QByteArray() << "missing";
        QTest::newRow("empty") << QByteArray("\r\n") << "file";
        // Dropping the last nine bytes cuts the final line inside its lunar date.
        QTest::newRow("cut short") << Fixture.left(Fixture.size() - 9) << "file";
        // The size is given so the NUL byte inside the literal is kept.
        QTest::newRow("random bytes") << QByteArray("\x8F\x03\xE1\x7Fq\x00\xFE\x12\r\n\x9A\xBBzz\x01", 15) << "file";
        // A line in another encoding sits between good lines; Fixture.right(24) is the fixture's
        // last line with its CRLF.
        QTest::newRow("GBK text") << Fixture + "\xC5\xA9\xC0\xFA\r\n" + Fixture.right(24) << "file";
        QTest::newRow("a folder") << QByteArray() << "folder";
        QTest::newRow("a FIFO") << QByteArray() << "fifo";
    }
    void unusableTableIsSaid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Calendar.bin"));
        if (kind == u"file")
            path = writeFixture(dir, bytes);
        else if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Calendar.bin")));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); // would hang a reader
        const LunarLookup r = lookupLunarDate(path, QStringLiteral("2020-04-01"));
        // Every unusable table must set tableRead false, which is how the answer below tells it
        // from a birthday not found.
        QVERIFY(!r.tableRead);
        // The answer names the table file and keeps the second line shown, with no leap-month
        // hint.
        const LunarAnswer a = answerFor(r);
        QCOMPARE(a.line1, QStringLiteral(" 无法读取农历表 Calendar.bin"));
        QVERIFY(a.showLine2);
        QVERIFY(!a.showHint);
        QCOMPARE(rangeLabel(path), QStringLiteral("（农历表 Calendar.bin 无法读取）"));
        QVERIFY(!lunarDayOf(path, QDate(2020, 4, 23)));
        // The program's one table says the same.
        LunarTable table(path);
        QVERIFY(!table.lookup(QStringLiteral("2020-04-01")).tableRead);
        QCOMPARE(table.rangeLabel(), QStringLiteral("（农历表 Calendar.bin 无法读取）"));
    }

    void rangeFromFirstAndLastLines()
    {
        QTemporaryDir dir;
        // The last line is followed by an empty line, which does not count as the table's end.
        const QString path = writeFixture(dir,
                                          "1919-12-31  1919-11-10\r\n1920-01-01  1919-11-11\r\n"
                                          "2000-12-31  2000-12-06\r\n\r\n");
        // The range runs from the lunar date of the first line to that of the last line with a
        // date.
        QCOMPARE(rangeLabel(path), QStringLiteral("（农历查询范围1919年11月10日至2000年12月06日）"));
    }
};

// The tests need no GUI, so QTest runs them without one.
QTEST_GUILESS_MAIN(TestLunarLookup)
#include "test_lunarlookup.moc"
