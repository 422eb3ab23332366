// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the table the build generated, day by day, and against dates of
// the Chinese calendar published independently of our data.
#include "lunar/table/lunarlookup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace revo;

namespace {
QString tablePath()
{
    // The table's file name comes from the CalendarFileName constant, in the folder that
    // REVO_BIN_DIR names.
    return QDir(qEnvironmentVariable("REVO_BIN_DIR")).filePath(QLatin1String(CalendarFileName));
}

// Runs the build's generator on a data text; the table's bytes, or nullopt when it refuses.
std::optional<QByteArray> generate(const QByteArray &data)
{
    // The folder, with the input and the output, is removed when generate returns, so only the
    // bytes read back survive.
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("years.txt")));
    // A short write counts as a refusal, the same as a generator that rejects the data.
    if (!in.open(QIODevice::WriteOnly) || in.write(data) != data.size())
        return std::nullopt;
    in.close();
    const QString out = dir.filePath(QStringLiteral("Calendar.bin"));
    QProcess tool;
    // LUNARTABLE_TOOL is the generator's path, given to the build; it takes the input text and
    // then the output path.
    tool.start(QStringLiteral(LUNARTABLE_TOOL), {in.fileName(), out});
    // waitForFinished waits at most its default of 30 seconds; a timeout, a crash or a nonzero
    // exit code all count as a refusal.
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        // A refusal that leaves an output file behind returns a value, so generatorRefusesBadData
        // fails on it.
        if (QFile::exists(out))
            return QByteArray("left a file behind");
        return std::nullopt;
    }
    QFile table(out);
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    return table.readAll();
}

// One parsed row of the built table: the solar date and the lunar year, month and day as numbers.
struct Day
{
    QDate solar;
    int lunarYear, lunarMonth, lunarDay;
};
} // namespace

class TestLunarTable : public QObject
{
    Q_OBJECT

    QList<Day> m_days;

private slots:
    void initTestCase()
    {
        // The built table is parsed once, before any test slot, into m_days, which the other slots
        // read.
        QFile f(tablePath());
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(tablePath()));
        const QByteArray bytes = f.readAll();
        // Every line, the last one included, must end in CRLF.
        QVERIFY(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        // Splitting on LF leaves an empty element after the last line end; removing it leaves one
        // element per row.
        lines.removeLast(); // after the last line end
        for (const QByteArray &line : lines) {
            // "yyyy-MM-dd  yyyy-MM-dd\r": the lunar date ends the line.
            QCOMPARE(line.size(), 23);
            QVERIFY(line.endsWith('\r'));
            QCOMPARE(line.mid(10, 2), QByteArray("  "));
            const QDate solar = QDate::fromString(QString::fromLatin1(line.left(10)), QStringLiteral("yyyy-MM-dd"));
            QVERIFY2(solar.isValid(), line.constData());
            const QByteArray lunar = line.mid(12, 10);
            QCOMPARE(lunar.at(4), '-');
            QCOMPARE(lunar.at(7), '-');
            // Year, month and day are taken from fixed offsets of the lunar date, whose dashes
            // were checked above.
            m_days.append({solar, lunar.left(4).toInt(), lunar.mid(5, 2).toInt(), lunar.mid(8, 2).toInt()});
        }
    }

    void generatorNumbersLeapMonths()
    {
        // Two short made-up years: the second month doubled, then a year without a leap.
        const std::optional<QByteArray> table = generate("# comment\n"
                                                         "3000 3000-01-01 02 0000000000000\n"
                                                         "3001 3001-01-13 00 000000000000\n");
        QVERIFY(table);
        const QList<QByteArray> lines = table->split('\n');
        // 13 + 12 months of 29 days make 725 rows; splitting after the last line end adds one
        // empty element.
        QCOMPARE(lines.size(), 29 * 25 + 1);
        QCOMPARE(lines[0], QByteArray("3000-01-01  3000-01-01\r"));
        QCOMPARE(lines[29], QByteArray("3000-01-30  3000-02-01\r"));
        // The third month of lines starts with 02 again: the leap month follows the second month,
        // as the 02 in the data line says.
        QCOMPARE(lines[58], QByteArray("3000-02-28  3000-02-01\r")); // the leap second month
        QCOMPARE(lines[87], QByteArray("3000-03-29  3000-03-01\r"));
        // Row 377 is 3001-01-13: 3000 is not a Gregorian leap year, so 377 days after 3000-01-01
        // is the 13th of January.
        QCOMPARE(lines[29 * 13], QByteArray("3001-01-13  3001-01-01\r"));
        // The last row is the 29th day of the twelfth month: 3001-01-13 plus 347 days is
        // 3001-12-26.
        QCOMPARE(lines[29 * 25 - 1], QByteArray("3001-12-26  3001-12-29\r"));
    }

    void generatorRefusesBadData_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A leap month is named but only 12 month digits follow.
        QTest::newRow("leap month without a thirteenth month") << QByteArray("3000 3000-01-01 02 000000000000\n");
        QTest::newRow("thirteen months without a leap month") << QByteArray("3000 3000-01-01 00 0000000000000\n");
        QTest::newRow("month length digit") << QByteArray("3000 3000-01-01 00 000000000002\n");
        // 3000-02-30 is not a date.
        QTest::newRow("impossible first day") << QByteArray("3000 3000-02-30 00 000000000000\n");
        // Twelve 29-day months from 3000-01-01 make 348 days, so the next year must start on
        // 3000-12-15; the 16th leaves a one-day gap.
        QTest::newRow("gap between years") << QByteArray("3000 3000-01-01 00 000000000000\n"
                                                         "3001 3000-12-16 00 000000000000\n");
        // The first day is right but the year numbers skip 3001.
        QTest::newRow("year skipped") << QByteArray("3000 3000-01-01 00 000000000000\n"
                                                    "3002 3000-12-15 00 000000000000\n");
        // A file of only comments gives the generator no years.
        QTest::newRow("no years") << QByteArray("# nothing\n");
    }
    void generatorRefusesBadData()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!generate(data));
    }

    void everySolarDayOnceInOrder()
    {
        QCOMPARE(m_days.first().solar, QDate(1901, 2, 19));
        // The table runs from the 1901 lunar new year past the end of 2099, with exactly one row
        // per solar day.
        QVERIFY(m_days.last().solar >= QDate(2099, 12, 31));
        for (qsizetype i = 1; i < m_days.size(); ++i)
            QCOMPARE(m_days[i].solar, m_days[i - 1].solar.addDays(1));
    }

    void lunarMonthsAndYearsHaveLawfulLengths()
    {
        QCOMPARE(m_days.first().lunarDay, 1);
        QCOMPARE(m_days.first().lunarMonth, 1);
        int monthLength = 0;
        int yearLength = 0;
        int leapMonths = 0;
        int lastMonth = 0;
        // Each row is counted into its month and year; a month ends where the next row is day 1,
        // or at the table's last row.
        for (qsizetype i = 0; i < m_days.size(); ++i) {
            const Day &d = m_days[i];
            const bool lastDay = i + 1 == m_days.size();
            ++monthLength;
            ++yearLength;
            if (lastDay || m_days[i + 1].lunarDay == 1) {
                // A lunar month has 29 or 30 days, and its last row's day number equals that
                // count.
                QVERIFY2(monthLength == 29 || monthLength == 30, qPrintable(d.solar.toString(Qt::ISODate)));
                QCOMPARE(d.lunarDay, monthLength);
                monthLength = 0;
            } else {
                // Inside a month the day goes up by one while the month and year stay the same.
                QCOMPARE(m_days[i + 1].lunarDay, d.lunarDay + 1);
                QCOMPARE(m_days[i + 1].lunarMonth, d.lunarMonth);
                QCOMPARE(m_days[i + 1].lunarYear, d.lunarYear);
            }
            if (lastDay)
                break;
            const Day &next = m_days[i + 1];
            if (next.lunarDay != 1)
                continue;
            if (next.lunarYear != d.lunarYear) {
                // New year: after month 12, in late January or February.
                QCOMPARE(next.lunarYear, d.lunarYear + 1);
                QCOMPARE(d.lunarMonth, 12);
                QCOMPARE(next.lunarMonth, 1);
                QVERIFY2(yearLength >= 353 && yearLength <= 385, qPrintable(QString::number(d.lunarYear)));
                QVERIFY2(leapMonths ? yearLength >= 383 : yearLength <= 355, qPrintable(QString::number(d.lunarYear)));
                // Every new year's day falls from 21 January to 20 February of its solar year.
                QVERIFY(next.solar >= QDate(next.solar.year(), 1, 21) && next.solar <= QDate(next.solar.year(), 2, 20));
                yearLength = 0;
                leapMonths = 0;
                lastMonth = 0;
            } else if (next.lunarMonth == d.lunarMonth) {
                // A leap month repeats its number once, at most one per year.
                QVERIFY(d.lunarMonth != lastMonth);
                ++leapMonths;
                // A second leap month in the same lunar year fails here.
                QVERIFY2(leapMonths == 1, qPrintable(QString::number(d.lunarYear)));
                lastMonth = d.lunarMonth;
            } else {
                // Otherwise the month number goes up by exactly one.
                QCOMPARE(next.lunarMonth, d.lunarMonth + 1);
                lastMonth = 0;
            }
        }
    }

    void publishedDates_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<QString>("lunar");
        // New year's days
        QTest::newRow("1901") << QDate(1901, 2, 19) << "1901-01-01";
        QTest::newRow("1949") << QDate(1949, 1, 29) << "1949-01-01";
        QTest::newRow("1966") << QDate(1966, 1, 21) << "1966-01-01";
        QTest::newRow("1985") << QDate(1985, 2, 20) << "1985-01-01";
        QTest::newRow("2000") << QDate(2000, 2, 5) << "2000-01-01";
        QTest::newRow("2008") << QDate(2008, 2, 7) << "2008-01-01";
        QTest::newRow("2021") << QDate(2021, 2, 12) << "2021-01-01";
        QTest::newRow("2025") << QDate(2025, 1, 29) << "2025-01-01";
        QTest::newRow("2026") << QDate(2026, 2, 17) << "2026-01-01";
        // Mid-autumn and dragon-boat days
        QTest::newRow("2008 mid-autumn") << QDate(2008, 9, 14) << "2008-08-15";
        QTest::newRow("2020 mid-autumn") << QDate(2020, 10, 1) << "2020-08-15";
        QTest::newRow("2024 dragon boat") << QDate(2024, 6, 10) << "2024-05-05";
        // The ends of the range an older table of this program covered
        QTest::newRow("last day of the original range") << QDate(2000, 12, 31) << "2000-12-06";
        QTest::newRow("first day of the original range") << QDate(1920, 1, 1) << "1919-11-11";
    }
    void publishedDates()
    {
        QFETCH(QDate, solar);
        QFETCH(QString, lunar);
        // The row index is the day count from the first row; this relies on one row per
        // consecutive day, which everySolarDayOnceInOrder checks.
        const qsizetype i = m_days.first().solar.daysTo(solar);
        QVERIFY(i >= 0 && i < m_days.size());
        const Day &d = m_days[i];
        // The lunar date is written back with month and day padded to two digits, so it compares
        // with the expected text.
        QCOMPARE(QStringLiteral("%1-%2-%3")
                     .arg(d.lunarYear)
                     .arg(d.lunarMonth, 2, 10, QChar(u'0'))
                     .arg(d.lunarDay, 2, 10, QChar(u'0')),
                 lunar);
    }

    void leapMonths_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("ordinary");
        QTest::addColumn<QString>("leap");
        // Each key is a leap month's day 1; the ordinary month of that number comes first and its
        // leap month second.
        QTest::newRow("1984 leap 10") << "1984-10-01"
                                      << "1984-10-24"
                                      << "1984-11-23";
        QTest::newRow("2020 leap 4") << "2020-04-01"
                                     << "2020-04-23"
                                     << "2020-05-23";
        QTest::newRow("2023 leap 2") << "2023-02-01"
                                     << "2023-02-20"
                                     << "2023-03-22";
        QTest::newRow("2025 leap 6") << "2025-06-01"
                                     << "2025-06-25"
                                     << "2025-07-25";
        QTest::newRow("2033 leap 11") << "2033-11-01"
                                      << "2033-11-22"
                                      << "2033-12-22";
    }
    void leapMonths()
    {
        QFETCH(QString, key);
        const LunarLookup r = lookupLunarDate(tablePath(), key);
        QVERIFY(r.tableRead);
        // In the shipped table each key has exactly two rows, so first and second both hold a
        // date.
        QTEST(r.first.year + u'-' + r.first.month + u'-' + r.first.day, "ordinary");
        QTEST(r.second.year + u'-' + r.second.month + u'-' + r.second.day, "leap");
    }

    void rangeLabelNamesTheTableEnds()
    {
        const Day &last = m_days.last();
        // The label starts at 1901-01-01, the lunar date of the table's first row, and ends at the
        // lunar date of its last row.
        QCOMPARE(rangeLabel(tablePath()),
                 QStringLiteral("（农历查询范围1901年01月01日至%1年%2月%3日）")
                     .arg(last.lunarYear)
                     .arg(last.lunarMonth, 2, 10, QChar(u'0'))
                     .arg(last.lunarDay, 2, 10, QChar(u'0')));
        // The last row lies in the twelfth month of lunar 2099.
        QCOMPARE(last.lunarYear, 2099);
        QCOMPARE(last.lunarMonth, 12);
    }
};

QTEST_GUILESS_MAIN(TestLunarTable)
#include "test_lunartable.moc"
