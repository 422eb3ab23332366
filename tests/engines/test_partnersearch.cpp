// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/partnersearch.h"
#include "model/calendar.h"
#include "support/literalinstep.h"

#include <QTest>

using namespace revo;

namespace {
// Index 0–2 is the user's birth, 3–5 the first and 6–8 the last birth date of the range, each as
// year, month, day.
PartnerFields fields(const QStringList &nine)
{
    PartnerFields f;
    for (size_t i = 0; i < 3; ++i) {
        f.year[i] = nine.at(static_cast<int>(i * 3));
        f.month[i] = nine.at(static_cast<int>(i * 3 + 1));
        f.day[i] = nine.at(static_cast<int>(i * 3 + 2));
    }
    return f;
}

// Counts days from the birth to the reference date, so an earlier birth gives a larger value and a
// birth after the reference date a negative one.
int ageAtReference(const QDate &birth)
{
    return DayCount(birth, partnerReferenceDate());
}
} // namespace

class TestPartnerSearch : public QObject
{
    Q_OBJECT

private slots:
    // Each row is the valid set with usually one field changed; the message is the exact text of
    // the single error reported, and the number in a row name is the rule it breaks.
    void validation_data()
    {
        QTest::addColumn<QStringList>("nine");
        QTest::addColumn<QString>("message"); // empty: valid

        const QStringList ok = {"1966", "09", "29", "1966", "09", "30", "1976", "09", "30"};
        auto with = [&](int at, const QString &value) {
            QStringList f = ok;
            f[at] = value;
            return f;
        };
        QTest::newRow("initial contents") << ok << QString();
        // Blanks around a field are accepted, and dateFromFields accepts them too, since the same
        // untrimmed strings are compared below.
        QTest::newRow("blanks around fields") << with(0, " 1966 ") << QString();
        QTest::newRow("1 short year") << with(6, "197") << "年份要求4位数字";
        QTest::newRow("2 empty month") << with(4, " ") << "月份不能为空";
        QTest::newRow("3 month 13") << with(1, "13") << "月分要在1和12之间";
        QTest::newRow("3 month 0") << with(7, "00") << "月分要在1和12之间";
        QTest::newRow("4 empty day") << with(8, "") << "日期不能为空";
        // Day zero fails rule 5 whether written with one digit or two.
        QTest::newRow("5 day 0") << with(2, "0") << "日期必须大于1";
        QTest::newRow("5 day 00") << with(5, "00") << "日期必须大于1";
        // 31 September passes rules 1–5 and fails only on month length; the message names which of
        // the three dates is wrong.
        QTest::newRow("6 user 31 September") << with(2, "31") << "您的生日不对";
        QTest::newRow("7 first 31 September") << with(5, "31") << "对方生日的起始日期不对";
        QTest::newRow("8 last 31 September") << with(8, "31") << "对方生日的终止日期不对";
        // A last year of 1965 puts the end of the range before its start, 1966-09-30.
        QTest::newRow("9 last before first") << with(6, "1965") << "对方生日的终止日期早于起始日期";
        // A range whose first and last dates are equal is valid.
        QTest::newRow("equal first and last")
            << QStringList{"1966", "09", "29", "1970", "1", "1", "1970", "01", "01"} << QString();
        // 1964 is a leap year, while 1900 and 2100 are century years that are not, so only the
        // first of these three February 29ths is a real date.
        QTest::newRow("29 February 1964")
            << QStringList{"1964", "02", "29", "1966", "09", "30", "1976", "09", "30"} << QString();
        // The month length allows these; the calendar has no such days.
        QTest::newRow("29 February 1900 as user")
            << QStringList{"1900", "02", "29", "1966", "09", "30", "1976", "09", "30"} << "您的生日不对";
        QTest::newRow("29 February 2100 as last")
            << QStringList{"1966", "09", "29", "1966", "09", "30", "2100", "02", "29"} << "对方生日的终止日期不对";
        // "0000" passes the four-digit rule but is no calendar date.
        QTest::newRow("year 0000 as first") << with(3, "0000") << "对方生日的起始日期不对";
        // Text that arrived by pasting is judged by the field's own rule.
        QTest::newRow("pasted letters in a year") << with(0, "19a6") << "年份要求4位数字";
        QTest::newRow("pasted sign in a month") << with(4, "+9") << "月分要在1和12之间";
        QTest::newRow("pasted letters in a day") << with(8, "3x") << "日期必须大于1";
        // Rule order wins over field order.
        QTest::newRow("several faults") << QStringList{"1966", "13", "29", "196", "09", "30", "1976", "09", "0"}
                                        << "年份要求4位数字";
        // The empty day (rule 4) in the first date wins over 31 September (rule 6) in the user's
        // date.
        QTest::newRow("empty day before bad month length")
            << QStringList{"1966", "09", "31", "1966", "09", "", "1976", "09", "30"} << "日期不能为空";
    }

    void validation()
    {
        QFETCH(QStringList, nine);
        QFETCH(QString, message);
        // Checked holds either the parsed dates or the error message.
        const Checked<PartnerDates> result = checkPartnerFields(fields(nine));
        if (message.isEmpty()) {
            // On an unexpected failure the message is printed with the test result.
            QVERIFY2(std::holds_alternative<PartnerDates>(result),
                     qPrintable(std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString()));
            const PartnerDates d = std::get<PartnerDates>(result);
            QCOMPARE(d.user, dateFromFields(nine[0], nine[1], nine[2]));
            QCOMPARE(d.last, dateFromFields(nine[6], nine[7], nine[8]));
        } else {
            QVERIFY(std::holds_alternative<QString>(result));
            QCOMPARE(std::get<QString>(result), message);
        }
    }

    // Bands: below 50 no wish, 50–199 calm, 200–399 sweet, 400 and up passionate; both ends of
    // each band are tested, and no count is accepted by two wishes.
    void wishBands_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("accepted"); // which wishes accept it, P S C
        QTest::newRow("0") << 0 << "";
        QTest::newRow("49") << 49 << "";
        QTest::newRow("50") << 50 << "C";
        QTest::newRow("199") << 199 << "C";
        QTest::newRow("200") << 200 << "S";
        QTest::newRow("399") << 399 << "S";
        QTest::newRow("400") << 400 << "P";
        QTest::newRow("5000") << 5000 << "P";
    }

    void wishBands()
    {
        QFETCH(int, count);
        QFETCH(QString, accepted);
        QString got;
        if (wishAccepts(PartnerWish::Passionate, count))
            got += 'P';
        if (wishAccepts(PartnerWish::Sweet, count))
            got += 'S';
        if (wishAccepts(PartnerWish::Calm, count))
            got += 'C';
        QCOMPARE(got, accepted);
    }

    // The fast counter against the written-out loop, over candidates spread
    // across the whole range (ages on both sides of the reference date).
    void counterMatchesLiteralLoop_data()
    {
        QTest::addColumn<QDate>("user");
        QTest::newRow("born 1966-09-29") << QDate(1966, 9, 29);
        // A birth in year 9020 lies after the reference date, giving a negative age.
        QTest::newRow("born after the reference date") << QDate(9020, 3, 7);
    }

    void counterMatchesLiteralLoop()
    {
        QFETCH(QDate, user);
        const int userAge = ageAtReference(user);
        InStepCounter counter(userAge);
        // The user's own age and its neighbours, a large offset, zero, and small ages of both
        // signs.
        QList<int> ages = {userAge, userAge + 1, userAge - 1, userAge + 21252, 0, -1, -32, 1, 32};
        // Every phase triple near the user's, then a stride over 1000-01-01 .. 9999-12-31.
        for (int a = userAge - 400; a <= userAge + 400; ++a)
            ages << a;
        // The 1000-01-01 birth has the largest age and the 9999-12-31 birth the most negative, so
        // this stride walks downward from the first to the last in steps of 2437 days.
        const int first = ageAtReference(QDate(1000, 1, 1)), last = ageAtReference(QDate(9999, 12, 31));
        for (int a = first; a >= last; a -= 2437)
            ages << a;
        int matched = 0, equalCount = -1;
        for (int age : ages) {
            const int literal = literalInStepDays(userAge, age);
            QCOMPARE(counter.count(age), literal);
            if (age == userAge)
                equalCount = literal;
            if (literal >= 50)
                ++matched;
        }
        // Guards the coverage: the consecutive run alone adds 801 ages, and the stride adds the
        // rest.
        QVERIFY(ages.size() > 2000);
        // In step with oneself: every day the user is high counts.
        QVERIFY2(equalCount >= 400, qPrintable(QString::number(equalCount)));
        // At least one age must reach 50, the lowest band any wish accepts.
        QVERIFY(matched > 0);
        // Asked twice (now from its cache), the counter answers the same.
        QCOMPARE(counter.count(userAge), equalCount);
    }

    // From 1966-09-30 to 1976-09-30 is 3650 days plus three February 29ths (1968, 1972, 1976),
    // 3653 days; counting both ends gives 3654 candidates.
    void initialContentsHave3654Candidates()
    {
        const PartnerDates dates{QDate(1966, 9, 29), QDate(1966, 9, 30), QDate(1976, 9, 30)};
        PartnerSearch search(dates, PartnerWish::Passionate);
        QCOMPARE(search.total(), 3654);
        QCOMPARE(search.progressText(), QStringLiteral("0/3654"));
        int accepted = 0;
        QDate lastSeen;
        while (!search.finished()) {
            // step handles one candidate and returns true when the wish accepts it; accepted
            // candidates must come in strictly increasing order, each with a count of at least
            // 400.
            if (search.step()) {
                ++accepted;
                QVERIFY(search.lastCandidate() > lastSeen);
                lastSeen = search.lastCandidate();
                QVERIFY(search.lastCount() >= 400);
            }
        }
        QCOMPARE(search.progressText(), QStringLiteral("3654/3654"));
        // Stepping one candidate at a time must accept as many dates as the one-call search.
        QCOMPARE(static_cast<size_t>(accepted), runPartnerSearch(dates, PartnerWish::Passionate).size());
        QVERIFY(lastSeen <= QDate(1976, 9, 30));
    }

    void acceptedDatesFollowTheLiteralCount()
    {
        // A short range, each wish: exactly the dates whose literal count fits.
        const PartnerDates dates{QDate(1966, 9, 29), QDate(1968, 1, 1), QDate(1968, 3, 31)};
        // The expected list comes from the literal loop alone, one date at a time over the whole
        // inclusive range.
        const int userAge = ageAtReference(dates.user);
        for (PartnerWish wish : {PartnerWish::Passionate, PartnerWish::Sweet, PartnerWish::Calm}) {
            std::vector<QDate> expected;
            for (QDate d = dates.first; d <= dates.last; d = d.addDays(1)) {
                if (wishAccepts(wish, literalInStepDays(userAge, ageAtReference(d))))
                    expected.push_back(d);
            }
            QCOMPARE(runPartnerSearch(dates, wish), expected);
        }
    }

    void equalDatesGiveOneCandidate()
    {
        const QDate day(1970, 1, 1);
        // With first equal to last there is one candidate, and a single step finishes the search.
        PartnerSearch search({QDate(1966, 9, 29), day, day}, PartnerWish::Calm);
        QCOMPARE(search.total(), 1);
        search.step();
        QVERIFY(search.finished());
        QCOMPARE(search.progressText(), QStringLiteral("1/1"));
        QCOMPARE(search.lastCandidate(), day);
        QCOMPARE(search.lastCount(), literalInStepDays(ageAtReference(QDate(1966, 9, 29)), ageAtReference(day)));
    }
};

QTEST_GUILESS_MAIN(TestPartnerSearch)
#include "test_partnersearch.moc"
