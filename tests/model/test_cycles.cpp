// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calendar.h"
#include "model/cycles.h"

#include <QTest>

#include <cmath>

using namespace revo;

class TestCycles : public QObject
{
    Q_OBJECT

private slots:
    void kinds()
    {
        QCOMPARE(cycleInfo(CycleKind::Intellectual).period, 33);
        QCOMPARE(cycleInfo(CycleKind::Emotional).letter, 'Q');
        QCOMPARE(cycleInfo(CycleKind::Physical).readoutSuffix, 'B');
        QCOMPARE(cycleCaption(CycleKind::Emotional), QStringLiteral("情绪"));
        QCOMPARE(cycleInfo(CycleKind::Physical).colour, (Rgb{0, 0, 255}));
        // TwoPi is compared exactly to the decimal 6.2831852, so every value derived from it
        // carries that rounding, not full-precision 2π.
        QCOMPARE(TwoPi, 6.2831852);
    }

    // Every index by phase, as the readouts show them.
    void indexTables_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QList<int>>("indices");
        // Each list gives the readout at whole phases 0 up to period - 1, starting at 50 at phase
        // 0. The physical one peaks at 98 at phase 6 and bottoms out at 2 at phase 17.
        QTest::newRow("physical") << 23 << QList<int>{50, 59, 67, 76, 85, 93, 98, 89, 80, 72, 63, 54,
                                                      46, 37, 28, 20, 11, 2,  7,  15, 24, 33, 41};
        QTest::newRow("emotional") << 28 << QList<int>{50, 57, 64, 71, 79, 86, 93, 100, 93, 86, 79, 71, 64, 57,
                                                       50, 43, 36, 29, 21, 14, 7,  0,   7,  14, 21, 29, 36, 43};
        QTest::newRow("intellectual") << 33
                                      << QList<int>{50, 56, 62, 68, 74, 80, 86, 92, 98, 95, 89, 83, 77, 71, 65, 59, 53,
                                                    47, 41, 35, 29, 23, 17, 11, 5,  2,  8,  14, 20, 26, 32, 38, 44};
    }
    void indexTables()
    {
        QFETCH(int, period);
        QFETCH(QList<int>, indices);
        // The size check keeps a table that is missing an entry from passing by accident.
        QCOMPARE(indices.size(), period);
        for (int x = 0; x < period; ++x)
            QCOMPARE(cycleIndexForPhase(float(x), period).value_or(-1), indices.at(x));
        // A negative phase, which is what an unborn day produces, gives an empty optional instead
        // of an index.
        QVERIFY(!cycleIndexForPhase(-1.0f, period));
    }

    void readings_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QList<int>>("expected"); // R, Y, B, A
        // The indices are intellectual, emotional, physical. The average is rounded to the nearest
        // whole number. On day 7: (92 + 100 + 89) / 3 = 93.67, which gives 94.
        QTest::newRow("birth day") << 0 << QList<int>{50, 50, 50, 50};
        QTest::newRow("day 7") << 7 << QList<int>{92, 100, 89, 94};
        QTest::newRow("day 21") << 21 << QList<int>{23, 0, 33, 19};
        QTest::newRow("day 6") << 6 << QList<int>{86, 93, 98, 92};
        // 10000 gives phases 1, 4 and 18 for periods 33, 28 and 23. Those read 56, 79 and 7, and
        // (56 + 79 + 7) / 3 = 47.33 gives 47.
        QTest::newRow("day 10000") << 10000 << QList<int>{56, 79, 7, 47};
    }
    void readings()
    {
        QFETCH(int, age);
        QFETCH(QList<int>, expected);
        const QDate birth(1990, 1, 1);
        const PersonReading r = readPerson(birth, birth.addDays(age));
        QCOMPARE(r.ageDays, age);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.indices[i].value_or(-1), expected.at(i));
        QCOMPARE(r.average.value_or(-1), expected.at(3));
    }

    void knownPerson()
    {
        const PersonReading r = readPerson(QDate(1979, 4, 26), QDate(2006, 1, 1));
        // phase is the age in days modulo the period, as a float. Looking up phases 12, 3 and 18
        // in the tables gives 77, 71 and 7, and their mean of 51.67 rounds to 52.
        QCOMPARE(phase(r.ageDays, 33), 12.0f);
        QCOMPARE(phase(r.ageDays, 28), 3.0f);
        QCOMPARE(phase(r.ageDays, 23), 18.0f);
        QCOMPARE(r.indices[0].value(), 77);
        QCOMPARE(r.indices[1].value(), 71);
        QCOMPARE(r.indices[2].value(), 7);
        QCOMPARE(r.average.value(), 52);
    }

    void notYetBorn()
    {
        // Before birth, ageDays is -1 and phase passes -1 through. So every index and the average
        // are empty.
        const PersonReading r = readPerson(QDate(2006, 1, 2), QDate(2006, 1, 1));
        QCOMPARE(r.ageDays, -1);
        QCOMPARE(phase(-1, 33), -1.0f);
        QVERIFY(!r.indices[0] && !r.indices[1] && !r.indices[2] && !r.average);
    }

    void values()
    {
        // CycleValue is sin((age + offset) · TwoPi / period), compared exactly. The result is
        // 0.9999999999999997 rather than 1 because TwoPi is rounded.
        QCOMPARE(CycleValue(CycleKind::Emotional, 7, 0.0), std::sin(7 * 6.2831852 / 28));
        QVERIFY(qFuzzyCompare(CycleValue(CycleKind::Emotional, 7, 0.0), 0.9999999999999997));
        QCOMPARE(CycleValue(CycleKind::Physical, 0, 0.0), 0.0);
        // A day later is the same as one more day of age.
        QVERIFY(
            qFuzzyCompare(CycleValue(CycleKind::Intellectual, 10, 1.0), CycleValue(CycleKind::Intellectual, 11, 0.0)));
        QCOMPARE(chartCycleValue(0.0f, 28, phaseAngle(7, 28)), float(std::sin(phaseAngle(7, 28))));
    }

    // Bounds in double, rounded to single, compared inclusively.
    void bands_data()
    {
        QTest::addColumn<float>("v");
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("low");
        QTest::addColumn<bool>("critical");
        QTest::newRow("crest") << 1.0f << true << false << false;
        QTest::newRow("trough") << -1.0f << false << true << false;
        QTest::newRow("zero") << 0.0f << false << false << true;
        // High starts at 0.2 and Critical spans -0.2 to 0.2, both inclusive, so ±0.2 fall in two
        // bands. The nextafter rows show that the bounds are the single-precision values, closed
        // on the inside.
        QTest::newRow("0.2 exactly in single") << 0.2f << true << false << true;
        QTest::newRow("-0.2 exactly in single") << -0.2f << false << true << true;
        QTest::newRow("just below 0.2") << std::nextafter(0.2f, 0.0f) << false << false << true;
        QTest::newRow("just above -0.2") << std::nextafter(-0.2f, 0.0f) << false << false << true;
        QTest::newRow("just below -0.2") << std::nextafter(-0.2f, -1.0f) << false << true << false;
    }
    void bands()
    {
        QFETCH(float, v);
        QTEST(bandOf(CycleState::High).contains(v), "high");
        QTEST(bandOf(CycleState::Low).contains(v), "low");
        QTEST(bandOf(CycleState::Critical).contains(v), "critical");
    }

    void anyBand()
    {
        const CycleBand b{3, 3};
        // lowerValue maps 3 to 3/5 - 1, which is -0.4 in double rounded to float. contains accepts
        // that exact value but not -0.39.
        QCOMPARE(b.lowerValue(), float(3 / 5.0 - 1));
        QVERIFY(b.contains(float(3 / 5.0 - 1)));
        QVERIFY(!b.contains(-0.39f));
        QCOMPARE(stateCaption(CycleState::Critical), QStringLiteral("临界"));
    }

    // The days from just before birth to two periods on whose span the curve meets the middle line.
    void criticalDays_data()
    {
        // The index is a position in AllCycles, which these rows take to be intellectual,
        // emotional, physical.
        QTest::addColumn<int>("cycle"); // AllCycles index
        QTest::addColumn<QList<int>>("ages");
        QTest::newRow("intellectual, crossings at 16.5 and 49.5") << 0 << QList<int>{0, 16, 33, 49, 66};
        QTest::newRow("emotional, whole half periods") << 1 << QList<int>{0, 14, 28, 42, 56};
        QTest::newRow("physical, crossings at 11.5 and 34.5") << 2 << QList<int>{0, 11, 23, 34, 46};
    }
    void criticalDays()
    {
        QFETCH(int, cycle);
        const CycleKind kind = AllCycles[cycle];
        QList<int> found;
        // The scan starts three days before birth, and none of those ages is critical. A crossing
        // at 16.5 lies in the day that starts at 16, so only 16 is listed, not 17.
        for (int age = -3; age <= 2 * period(kind); ++age)
            if (isCriticalDay(kind, age))
                found << age;
        QTEST(found, "ages");
        const QDate birth(1979, 4, 26);
        // Fourteen days is half the emotional period only. On the day of birth, all three curves
        // are on the middle line.
        QCOMPARE(criticalCycles(birth, birth.addDays(14)), (std::array<bool, 3>{false, true, false}));
        QCOMPARE(criticalCycles(birth, birth), (std::array<bool, 3>{true, true, true}));
    }

    // Percents from 100 (1 + cos(2 pi d / P)) / 2 worked out apart from the code.
    void match_data()
    {
        QTest::addColumn<int>("daysApart");
        QTest::addColumn<QList<int>>("percents");
        QTest::newRow("same day") << 0 << QList<int>{100, 100, 100, 100};
        // 23 · 28 · 33 = 21252 days is a whole number of every period, so each cosine is 1 again.
        QTest::newRow("a whole number of every period") << 23 * 28 * 33 << QList<int>{100, 100, 100, 100};
        // Seven days: intellectual 100(1 + cos(2π·7/33))/2 = 61.8, giving 62. Emotional is a
        // quarter period, giving 50. Physical is 33.3, giving 33. The average of 48.3 gives 48.
        QTest::newRow("a quarter of the emotional period") << 7 << QList<int>{62, 50, 33, 48};
        QTest::newRow("half the emotional period") << 14 << QList<int>{6, 0, 11, 6};
        QTest::newRow("a hundred days") << 100 << QList<int>{99, 5, 21, 42};
    }
    void match()
    {
        QFETCH(int, daysApart);
        QFETCH(QList<int>, percents);
        const QDate first(1979, 4, 26);
        // Each row is checked with the second date both after and before the first, so the match
        // must not depend on order.
        for (const QDate &second : {first.addDays(daysApart), first.addDays(-daysApart)}) {
            const CycleMatch m = matchBirths(first, second);
            QCOMPARE((QList<int>{m.percents[0], m.percents[1], m.percents[2], m.average}), percents);
        }
    }
};

QTEST_GUILESS_MAIN(TestCycles)
#include "test_cycles.moc"
