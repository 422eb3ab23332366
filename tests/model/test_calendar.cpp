// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calendar.h"

#include <QTest>

using namespace revo;

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    // The rows follow the Gregorian leap rules: every fourth year is leap, centuries are not,
    // every fourth century is. A month outside 1..12 gives 0 days.
    void daysInMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("2005-02") << 2005 << 2 << 28;
        QTest::newRow("2004-02") << 2004 << 2 << 29;
        QTest::newRow("2000-02") << 2000 << 2 << 29;
        QTest::newRow("1900-02 century") << 1900 << 2 << 28;
        QTest::newRow("2100-02 century") << 2100 << 2 << 28;
        QTest::newRow("1100-02 century") << 1100 << 2 << 28;
        QTest::newRow("1600-02 fourth century") << 1600 << 2 << 29;
        // For -3 the C++ remainder truncates, so -3 % 4 is -3, not 1. The year is not divisible by
        // 4 and February has 28 days.
        QTest::newRow("-3-02 truncated remainder") << -3 << 2 << 28;
        QTest::newRow("2006-04") << 2006 << 4 << 30;
        QTest::newRow("2006-12") << 2006 << 12 << 31;
        QTest::newRow("2006-00") << 2006 << 0 << 0;
        QTest::newRow("2006-13") << 2006 << 13 << 0;
    }
    void daysInMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(DaysInMonth(year, month), days);
    }

    // The rows show the new year and month after stepping and the days in that new month. For
    // example, two months on from 2005-12 is 2006-02, which has 28 days.
    void monthStepping_data()
    {
        QTest::addColumn<bool>("twoMonths");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("newYear");
        QTest::addColumn<int>("newMonth");
        QTest::addColumn<int>("days");
        QTest::newRow("next 2005-12") << false << 2005 << 12 << 2006 << 1 << 31;
        QTest::newRow("next 2004-01") << false << 2004 << 1 << 2004 << 2 << 29;
        QTest::newRow("after next 2005-11") << true << 2005 << 11 << 2006 << 1 << 31;
        QTest::newRow("after next 2005-12") << true << 2005 << 12 << 2006 << 2 << 28;
        QTest::newRow("after next 2006-10") << true << 2006 << 10 << 2006 << 12 << 31;
    }
    void monthStepping()
    {
        QFETCH(bool, twoMonths);
        QFETCH(int, year);
        QFETCH(int, month);
        // Both functions take year and month by reference and change them in place. The QTEST
        // lines below read those updated variables.
        const int days = twoMonths ? MonthAfterNext(year, month) : NextMonth(year, month);
        QTEST(year, "newYear");
        QTEST(month, "newMonth");
        QTEST(days, "days");
    }

    // DayCount is the second date minus the first, so reversed dates give -1. 2100 is not leap, so
    // Feb 28 to Mar 1 is one day, against two in 2004.
    void dayArithmetic()
    {
        QCOMPARE(DayCount(QDate(1979, 4, 26), QDate(1979, 4, 26)), 0);
        QCOMPARE(DayCount(QDate(2004, 2, 28), QDate(2004, 3, 1)), 2);
        QCOMPARE(DayCount(QDate(2100, 2, 28), QDate(2100, 3, 1)), 1);
        QCOMPARE(DayCount(QDate(2006, 1, 2), QDate(2006, 1, 1)), -1);
        // A negative count steps back across the year boundary.
        QCOMPARE(AddDays(QDate(2006, 1, 3), -7), QDate(2005, 12, 27));
    }

    void weekdays()
    {
        // The numbers run from 1 for Sunday to 7 for Saturday. 2005-12-25 was a Sunday, so it is
        // 1, and the 27th, a Tuesday, is 3.
        QCOMPARE(weekdayNumber(QDate(2005, 12, 25)), 1);
        QCOMPARE(weekdayName(1), QStringLiteral("日"));
        QCOMPARE(weekdayNumber(QDate(2005, 12, 27)), 3);
        QCOMPARE(weekdayName(3), QStringLiteral("二"));
        QCOMPARE(weekdayNumber(QDate(2005, 12, 31)), 7);
        QCOMPARE(weekdayName(7), QStringLiteral("六"));
    }

    // Each field is text as typed. A trailing blank and missing leading zeros are accepted.
    // Anything that does not make a real date gives a null QDate: an impossible day, year 0, a
    // blank or fractional day, or letters.
    void dateFromFields_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("register form") << "1979"
                                       << "04"
                                       << "26" << QDate(1979, 4, 26);
        QTest::newRow("month with a trailing blank") << "1980"
                                                     << "4 "
                                                     << "26" << QDate(1980, 4, 26);
        QTest::newRow("no leading zeros") << "2006"
                                          << "1"
                                          << "5" << QDate(2006, 1, 5);
        QTest::newRow("month 13") << "1979"
                                  << "13"
                                  << "40" << QDate();
        QTest::newRow("30 February") << "2004"
                                     << "2"
                                     << "30" << QDate();
        QTest::newRow("29 February 1900") << "1900"
                                          << "2"
                                          << "29" << QDate();
        QTest::newRow("empty day") << "1979"
                                   << "4"
                                   << "  " << QDate();
        QTest::newRow("fractional day") << "1979"
                                        << "4"
                                        << "1.5" << QDate();
        QTest::newRow("year 0000") << "0000"
                                   << "1"
                                   << "1" << QDate();
        QTest::newRow("letters") << "19a9"
                                 << "1"
                                 << "1" << QDate();
    }
    void dateFromFields()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QTEST(revo::dateFromFields(year, month, day), "date");
    }

    void longDateIgnoresLocale()
    {
        // Setting an American English default shows that longChineseDate does not format through
        // the default locale. The default stays changed for the rest of this test process.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(longChineseDate(QDate(2006, 3, 25)), QStringLiteral("2006年3月25日"));
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
