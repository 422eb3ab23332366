// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"
#include "model/calendar.h"
#include "storage/textfile.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <array>
#include <cmath>
#include <numeric>

using namespace revo;

using Offsets = QList<int>;

namespace {

// Copies the engine's std::vector of offsets into a QList so it can be compared with the QList
// values written in the data tables.
Offsets toList(const std::vector<int> &v)
{
    return Offsets(v.begin(), v.end());
}

// The rule written out date by date: the phase remainders at the start, the
// day offset added to them, sin of that times TwoPi / P, in single precision.
struct Truth
{
    // Day zero of every cycle: each cycle's phase is counted from this date.
    QDate birth;
    // Offset 0 of the search; the day offsets in the results count from here.
    QDate start;
    // Band edges as sine values, already mapped from the 0..10 field numbers by the callers.
    double lower, upper;

    // Cycle 0 has period 33, cycle 1 has 28 and cycle 2 has 23. For example, with birth equal to
    // start, cycle 0 at offset 2 gives sin(2 * 6.2831852 / 33), which is about 0.372. That is the
    // "intellectual phase 2" value in stateOfADay.
    float value(int cycle, int offset) const
    {
        static const int periods[] = {33, 28, 23};
        const int P = periods[cycle];
        // When start comes before birth, daysTo is negative and % keeps the sign, so the remainder
        // can be negative. A start three days before birth gives x = -3, so offset 3 lands on
        // angle 0.
        const int x = birth.daysTo(start) % P;
        return float(std::sin(double(offset + x) * (6.2831852 / P)));
    }
    // Both edges are inclusive and are compared in float, so a value equal to an edge falls in the
    // band on either side of it.
    bool in(int cycle, int offset) const
    {
        const float v = value(cycle, offset);
        return v >= float(lower) && v <= float(upper);
    }
};

// Fills a DaySearch field by field. The defaults modeB false and atLeast 2 let single-cycle calls
// leave off the mode B arguments.
DaySearch daySearch(QDate birth, QDate start, QDate end, int lowerN, int upperN, std::array<bool, 3> cycles,
                    bool modeB = false, int atLeast = 2)
{
    DaySearch s;
    s.birth = birth;
    s.start = start;
    s.end = end;
    s.lowerN = lowerN;
    s.upperN = upperN;
    s.cycles = cycles;
    s.modeB = modeB;
    s.atLeast = atLeast;
    return s;
}

// The shared birth date for the hand-worked rows, so each phase there is simply the day offset
// plus the start's distance from it.
const QDate Birth(2000, 1, 1);

} // namespace

class TestSearchEngine : public QObject
{
    Q_OBJECT

private slots:
    // Small searches whose days were worked out from the formulas by hand.
    void knownDays_data()
    {
        // Offsets are counted from start. The search covers start up to start + days, with the end
        // date excluded.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("lowerN");
        QTest::addColumn<int>("upperN");
        QTest::addColumn<int>("mask"); // 1 Z, 2 Q, 4 T; 0 mode B
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<Offsets>("expected");

        // sin(2 pi / 33) = 0.189 is not yet high; phase 16 = 0.095 no longer.
        QTest::newRow("A Z high") << Birth << 40 << 6 << 10 << 1 << 0
                                  << Offsets{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 35, 36, 37, 38, 39};
        // Start is five days after birth, so Q (period 28) begins at phase 5. The low band
        // -1..-0.2 holds phases 15..27, which are offsets 10..22. The next period's phases 43
        // onward are offsets 38 and 39 before the 40-day end.
        QTest::newRow("A Q low, phase 5 at start")
            << Birth.addDays(5) << 40 << 0 << 4 << 2 << 0
            << Offsets{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 38, 39};
        // Band 4..6 maps to -0.2..0.2. T (period 23) stays within 0.2 of zero only at phases 0, 11
        // (0.136), 12 (-0.136) and 23. With x = -3 those phases fall on offsets 3, 14, 15 and 26.
        QTest::newRow("A T critical, start before birth")
            << Birth.addDays(-3) << 30 << 4 << 6 << 4 << 0 << Offsets{3, 14, 15, 26};
        // T is high on phases 1..10 and Z on phases 2..15, so both are high on offsets 2..10. The
        // next overlap is T's phases 47..56 against Z's 35..48, which gives offsets 47 and 48.
        QTest::newRow("A Z+T high") << Birth << 60 << 6 << 10 << 5 << 0 << Offsets{2, 3, 4, 5, 6, 7, 8, 9, 10, 47, 48};
        QTest::newRow("A Z+Q+T high") << Birth << 400 << 6 << 10 << 7 << 0
                                      << Offsets{2,   3,   4,   5,   6,   7,   8,   9,   10,  141, 142, 143, 144,
                                                 145, 146, 147, 169, 170, 171, 208, 209, 233, 234, 235, 236, 237,
                                                 309, 369, 370, 371, 372, 373, 374, 375, 376, 377, 398, 399};
        // Mode B counts all three cycles whatever the mask. At least one high gives offsets 1..15
        // (T, Q or Z) and 24..29 (T's second crest). Offset 0 is left out because every sine there
        // is 0.
        QTest::newRow("B N=1 high") << Birth << 30 << 6 << 10 << 0 << 1
                                    << Offsets{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                               12, 13, 14, 15, 24, 25, 26, 27, 28, 29};
        // Two or more high keeps 1..13, where T or Z joins Q's phases 1..13. It also keeps 29,
        // where T is at phase 6 and Q is back at phase 1.
        QTest::newRow("B N=2 high") << Birth << 30 << 6 << 10 << 0 << 2
                                    << Offsets{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 29};
    }
    void knownDays()
    {
        QFETCH(QDate, start);
        QFETCH(int, days);
        QFETCH(int, lowerN);
        QFETCH(int, upperN);
        QFETCH(int, mask);
        QFETCH(int, atLeast);
        QFETCH(Offsets, expected);
        // Bit 1 selects Z, bit 2 selects Q and bit 4 selects T. Mask 0 ticks nothing and switches
        // to mode B.
        const std::array<bool, 3> cycles{bool(mask & 1), bool(mask & 2), bool(mask & 4)};
        const auto r =
            runDaySearch(daySearch(Birth, start, start.addDays(days), lowerN, upperN, cycles, mask == 0, atLeast));
        QCOMPARE(toList(r.offsets), expected);
    }

    // Every combination and both B counts over a few years against the rule
    // evaluated date by date.
    void agreesWithRuleOverYears_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("lowerN");
        QTest::addColumn<int>("upperN");
        // Masks 1..7 cover every non-empty combination of the three cycles in mode A, each against
        // the low band 0..4.
        for (int mask = 1; mask <= 7; ++mask)
            QTest::addRow("A mask %d low", mask) << mask << 0 << 0 << 4;
        QTest::newRow("B 1 critical") << 0 << 1 << 4 << 6;
        QTest::newRow("B 2 high") << 0 << 2 << 6 << 10;
    }
    void agreesWithRuleOverYears()
    {
        QFETCH(int, mask);
        QFETCH(int, atLeast);
        QFETCH(int, lowerN);
        QFETCH(int, upperN);
        // The start lies nine years before birth, so the early offsets exercise negative phase
        // remainders. The end gives about seven thousand days.
        const QDate birth(1979, 4, 26), start(1970, 6, 3), end(1990, 2, 1);
        const std::array<bool, 3> cycles{bool(mask & 1), bool(mask & 2), bool(mask & 4)};
        const auto r = runDaySearch(daySearch(birth, start, end, lowerN, upperN, cycles, mask == 0, atLeast));
        // Maps the field numbers to sine values as N / 5 - 1. For example, 0 gives -1.0, 4 gives
        // -0.2, 6 gives 0.2 and 10 gives 1.0.
        const Truth t{birth, start, lowerN / 5.0 - 1, upperN / 5.0 - 1};
        Offsets expected;
        for (QDate day = start; day < end; day = day.addDays(1)) {
            const int d = int(start.daysTo(day));
            int in = 0, wanted = 0;
            for (int k = 0; k < 3; ++k) {
                in += (mask == 0 || (mask & (1 << k))) && t.in(k, d);
                wanted += mask == 0 || (mask & (1 << k));
            }
            // Mode A needs every ticked cycle in band. Mode B needs at least atLeast of the three.
            if (mask ? in == wanted : in >= atLeast)
                expected << d;
        }
        // Keeps the comparison from passing with both lists empty.
        QVERIFY(expected.size() > 100);
        QCOMPARE(toList(r.offsets), expected);
    }

    // Over two thousand years from birth the search tells most days from the angle without
    // the sine: every cycle of every day against the rule, for bands whose edges the sine
    // touches (0.2, 0 and the crests).
    void agreesWithRuleFarFromBirth_data()
    {
        QTest::addColumn<int>("lowerN");
        QTest::addColumn<int>("upperN");
        // The pairs cover the high, low and critical bands, the single value 0 (5..5), a band
        // straddling zero, the full range, and the two crests alone (10..10 and 0..0).
        for (const auto &[lower, upper] : {std::pair{6, 10}, {0, 4}, {4, 6}, {5, 5}, {3, 7}, {0, 10}, {10, 10}, {0, 0}})
            QTest::addRow("%d-%d", lower, upper) << lower << upper;
    }
    void agreesWithRuleFarFromBirth()
    {
        QFETCH(int, lowerN);
        QFETCH(int, upperN);
        // Birth equals start, so the phase remainder is 0 and the offset alone, up to about
        // 727,000, drives the angle.
        const QDate birth(1000, 1, 1), start(1000, 1, 1), end(2989, 12, 31);
        const Truth t{birth, start, lowerN / 5.0 - 1, upperN / 5.0 - 1};
        for (int k = 0; k < 3; ++k) {
            // Ticks one cycle at a time, so each comparison checks a single period.
            std::array<bool, 3> one{};
            one[size_t(k)] = true;
            const auto r = runDaySearch(daySearch(birth, start, end, lowerN, upperN, one));
            Offsets expected;
            // The end date is excluded, matching the search.
            for (int d = 0; d < int(start.daysTo(end)); ++d) {
                if (t.in(k, d))
                    expected << d;
            }
            QCOMPARE(toList(r.offsets), expected);
        }
    }

    void emptyRanges()
    {
        const QDate day(2006, 3, 1);
        // When start equals end, no day is searched.
        QVERIFY(runDaySearch(daySearch(Birth, day, day, 0, 10, {true, false, false})).offsets.empty());
        // An end before the start yields an empty list, not an error or a negative count.
        QVERIFY(runDaySearch(daySearch(Birth, day, day.addDays(-5), 0, 10, {true, false, false})).offsets.empty());
        // No box ticked and mode A: nothing is searched.
        QVERIFY(
            runDaySearch(daySearch(Birth, day, day.addDays(50), 0, 10, {false, false, false}, false)).offsets.empty());
        // The band 0..10 takes every day.
        QCOMPARE(runDaySearch(daySearch(Birth, day, day.addDays(50), 0, 10, {true, true, true})).offsets.size(), 50u);
    }

    // The band edges belong to both neighbouring states.
    void bandEdges()
    {
        const auto high = bandOf(CycleState::High);
        const auto low = bandOf(CycleState::Low);
        const auto critical = bandOf(CycleState::Critical);
        QVERIFY(high.contains(0.2f) && critical.contains(0.2f) && !low.contains(0.2f));
        QVERIFY(low.contains(-0.2f) && critical.contains(-0.2f) && !high.contains(-0.2f));
        // The largest float below 0.2 is no longer high.
        QVERIFY(!high.contains(std::nextafter(0.2f, 0.0f)));
        // The smallest float above 0.2 is no longer critical.
        QVERIFY(!critical.contains(std::nextafter(0.2f, 1.0f)));
        QVERIFY(high.contains(1.0f) && low.contains(-1.0f));
        // A fractional part is dropped and a leading space is accepted when a field's text becomes
        // a band number.
        QCOMPARE(scaleFieldNumber(QStringLiteral("6.4")), 6);
        QCOMPARE(scaleFieldNumber(QStringLiteral(" 10")), 10);
    }

    // Couple searches: combinations, modes B and C, against the rule.
    void couple_data()
    {
        QTest::addColumn<int>("manMask");
        QTest::addColumn<int>("womanMask");
        QTest::addColumn<int>("mode"); // 0 A, 2 B, 3 C
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("label");
        // Labels name the man's ticked cycles with suffix 1 and the woman's with suffix 2, joined
        // by " + ".
        QTest::newRow("all six") << 7 << 7 << 0 << 0 << "Z1+Q1+T1 + Z2+Q2+T2";
        QTest::newRow("T1 + Z2+Q2") << 4 << 3 << 0 << 0 << "T1 + Z2+Q2";
        QTest::newRow("man Z1+Q1 alone") << 3 << 0 << 0 << 0 << "Z1+Q1";
        QTest::newRow("woman Q2 alone") << 0 << 2 << 0 << 0 << "Q2";
        // Mode B labels read "+=" followed by the together count. Mode C labels (226, 227) read
        // "n+n" with the per-person count.
        QTest::newRow("B 3") << 0 << 0 << 2 << 3 << "+=3";
        QTest::newRow("B 5") << 0 << 0 << 2 << 5 << "+=5";
        QTest::newRow("C 1") << 0 << 0 << 3 << 1 << "1+1";
        QTest::newRow("C 2") << 0 << 0 << 3 << 2 << "2+2";
    }
    void couple()
    {
        QFETCH(int, manMask);
        QFETCH(int, womanMask);
        QFETCH(int, mode);
        QFETCH(int, n);
        QFETCH(QString, label);
        CoupleSearch s;
        s.man = {QDate(1975, 5, 17), 6, 10, {bool(manMask & 1), bool(manMask & 2), bool(manMask & 4)}};
        // The man uses the high band 6..10 and the woman the low band 0..4. Mode A then raises
        // hers to high as well.
        s.woman = {QDate(1978, 11, 2), 0, 4, {bool(womanMask & 1), bool(womanMask & 2), bool(womanMask & 4)}};
        if (mode == 0)
            s.woman.lowerN = 6, s.woman.upperN = 10;
        s.start = QDate(2006, 1, 1);
        s.end = QDate(2016, 1, 1);
        s.modeB = mode == 2;
        s.modeC = mode == 3;
        // Only the count belonging to the mode under test takes n. The other count gets a fixed
        // value.
        s.togetherAtLeast = mode == 2 ? n : 3;
        s.eachAtLeast = mode == 3 ? n : 1;
        const auto r = runCoupleSearch(s);

        const Truth his{s.man.birth, s.start, s.man.lowerN / 5.0 - 1, s.man.upperN / 5.0 - 1};
        const Truth her{s.woman.birth, s.start, s.woman.lowerN / 5.0 - 1, s.woman.upperN / 5.0 - 1};
        Offsets expected;
        for (int d = 0; d < s.start.daysTo(s.end); ++d) {
            int hisIn = 0, herIn = 0, hisWanted = 0, herWanted = 0;
            for (int k = 0; k < 3; ++k) {
                // In modes B and C (mode nonzero) all three cycles of each person count regardless
                // of the masks, which are 0 in those rows.
                hisIn += (mode || (manMask & (1 << k))) && his.in(k, d);
                herIn += (mode || (womanMask & (1 << k))) && her.in(k, d);
                // The wanted counts are only used by mode A.
                hisWanted += bool(manMask & (1 << k));
                herWanted += bool(womanMask & (1 << k));
            }
            // Mode A needs each person to have exactly their ticked cycles in band. Mode B needs a
            // combined count of at least n with at least one from each person. Mode C needs at
            // least n from each.
            const bool ok = mode == 0 ? hisIn == hisWanted && herIn == herWanted
                : mode == 2           ? hisIn + herIn >= n && hisIn >= 1 && herIn >= 1
                                      : hisIn >= n && herIn >= n;
            if (ok)
                expected << d;
        }
        // Keeps the comparison from passing with both lists empty.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(toList(r.offsets), expected);
        QCOMPARE(r.matchLabel, label);
    }

    // Three cycles of one person alone do not make a mode B day.
    void modeBNeedsBoth()
    {
        CoupleSearch s;
        // No cycles are ticked, because mode B counts all three of each person anyway.
        s.man = {QDate(2000, 1, 1), 6, 10, {false, false, false}};
        s.woman = {QDate(2000, 1, 1), 0, 4, {false, false, false}};
        s.start = QDate(2000, 1, 1);
        s.end = QDate(2000, 1, 31);
        s.modeB = true;
        s.togetherAtLeast = 3;
        // From their birth on offsets 2..10 his three cycles are high and hers,
        // with the same values, outside her low band: three of one person only.
        // On offset 13 two of his (Z, Q) and her physical (-0.40) make three.
        const Offsets days = toList(runCoupleSearch(s).offsets);
        for (int d = 2; d <= 10; ++d)
            QVERIFY2(!days.contains(d), qPrintable(QString::number(d)));
        QVERIFY(days.contains(13));
        // With her band equal to his the same days count.
        s.woman.lowerN = 6, s.woman.upperN = 10;
        // With the same birth and the same band, both people count alike. Offset 1 has T at 0.270
        // and Q at 0.223, which makes 2 + 2. Offset 0 has every sine at 0, so the first three days
        // are 1, 2 and 3.
        QCOMPARE(toList(runCoupleSearch(s).offsets).mid(0, 3), (Offsets{1, 2, 3}));
    }

    // No result keeps "no checked" except for the all-six combination.
    void matchLabelWithoutDays()
    {
        CoupleSearch s;
        s.man.birth = s.woman.birth = QDate(1980, 1, 1);
        // Start equals end, so no day is found and only the label is left to check.
        s.start = s.end = QDate(2006, 3, 1);
        QCOMPARE(runCoupleSearch(s).matchLabel, allSixLabel());
        // Clearing her cycles leaves a combination other than all six.
        s.woman.cycles = {false, false, false};
        QCOMPARE(runCoupleSearch(s).matchLabel, noMatchLabel());
    }

    void widenedBand()
    {
        // For 5..5 the mapped edge 0.0 appears as a lowerValue 0.05 lower, while upperValue stays
        // at 0.0. For 0..0 the lower value stays at -1.0, and lowerN keeps the field number.
        const CycleBand b = coupleBand(5, 5);
        QCOMPARE(b.lowerValue(), float(-0.05));
        QCOMPARE(b.upperValue(), 0.0f);
        QCOMPARE(coupleBand(0, 0).lowerValue(), -1.0f);
        QCOMPARE(coupleBand(4, 6).lowerN, 4.0);
    }

    // The couple search's status and verdict as the window and revo-calc both show them;
    // a state not chosen (an empty radio row) gives no verdict rather than a fault.
    void coupleOutcomes_data()
    {
        using S = std::optional<CycleState>;
        QTest::addColumn<bool>("allSix");
        QTest::addColumn<int>("found");
        QTest::addColumn<S>("man");
        QTest::addColumn<S>("woman");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("verdict"); // empty: none
        const S high = CycleState::High, low = CycleState::Low, critical = CycleState::Critical;
        // These rows show that a verdict comes only with the all-six label and a shared high or
        // low state. A verdict from 250 days falls in the 200..399 step of coupleVerdict.
        QTest::newRow("six, both high") << true << 250 << high << high << "推荐以下250天为受孕日期"
                                        << "立刻结婚，婚后甜蜜，相互比较依赖，有小打小闹！！";
        QTest::newRow("six, both low, none found") << true << 0 << low << low << "没有可以推荐的日期！"
                                                   << "携手走过有缘分的岁月，做个好朋友！";
        QTest::newRow("six, both critical") << true << 3 << critical << critical << "推荐以下3天为受孕日期"
                                            << "";
        QTest::newRow("six, states differ") << true << 3 << high << low << "推荐以下3天为受孕日期"
                                            << "";
        QTest::newRow("six, no state chosen") << true << 3 << S() << S() << "推荐以下3天为受孕日期"
                                              << "";
        QTest::newRow("fewer cycles") << false << 7 << high << high << "找到 7 个日期"
                                      << "";
        QTest::newRow("fewer cycles, none found") << false << 0 << high << high << "一天也没有找到！"
                                                  << "";
    }
    void coupleOutcomes()
    {
        QFETCH(bool, allSix);
        QFETCH(int, found);
        QFETCH(std::optional<CycleState>, man);
        QFETCH(std::optional<CycleState>, woman);
        QFETCH(QString, status);
        QFETCH(QString, verdict);
        SearchResult r;
        // The rows vary only the count of found days, so every offset is 0.
        r.offsets.assign(static_cast<size_t>(found), 0);
        r.matchLabel = allSix ? allSixLabel() : QStringLiteral("Z1+Q1");
        const CoupleOutcome outcome = coupleOutcome(r, man, woman);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.verdict.value_or(QString()), verdict);
        // Tells an absent verdict apart from an empty string.
        QCOMPARE(outcome.verdict.has_value(), !verdict.isEmpty());
    }

    void verdictThresholds_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("verdict");
        const QString storm = QStringLiteral("可以演义出惊天动地的爱情故事！！！");
        const QString marry = QStringLiteral("立刻结婚，婚后甜蜜，相互比较依赖，有小打小闹！！");
        const QString apart = QStringLiteral("结婚吧，婚后双方比较独立！");
        const QString friends = QStringLiteral("携手走过有缘分的岁月，做个好朋友！");
        // Each step is checked on both sides of its edge: 400 and up, 200..399, 50..199, and below
        // 50.
        QTest::newRow("400") << 400 << storm;
        QTest::newRow("399") << 399 << marry;
        QTest::newRow("200") << 200 << marry;
        QTest::newRow("199") << 199 << apart;
        QTest::newRow("50") << 50 << apart;
        QTest::newRow("49") << 49 << friends;
        QTest::newRow("0") << 0 << friends;
    }
    void verdictThresholds()
    {
        QFETCH(int, days);
        QFETCH(QString, verdict);
        QCOMPARE(coupleVerdict(days), verdict);
    }

    void resultLines_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("line");
        // The number is right-aligned in five places. Wider numbers are written in full, not cut.
        QTest::newRow("1") << qint64(1) << QStringLiteral("    1、2006年3月25日");
        QTest::newRow("10") << qint64(10) << QStringLiteral("   10、2006年3月25日");
        QTest::newRow("10000") << qint64(10000) << QStringLiteral("10000、2006年3月25日");
        QTest::newRow("100000") << qint64(100000) << QStringLiteral("100000、2006年3月25日");
    }
    void resultLines()
    {
        QFETCH(qint64, number);
        QFETCH(QString, line);
        QCOMPARE(resultLine(number, QDate(2006, 3, 25)), line);
        // Parsing the line back must give the same date for every width.
        QCOMPARE(dateOfResultLine(line), QDate(2006, 3, 25));
    }

    // The long lists' bytes, written by hand, against the window's lines one by one.
    void resultLineSlices_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<std::vector<int>>("offsets");
        QTest::addColumn<bool>("gbk"); // the window's saved file: GBK, CR LF
        const QDate first(1000, 1, 1);
        // Covers every day from the first date up to, but excluding, 2990-01-01.
        std::vector<int> everyDay(static_cast<size_t>(first.daysTo(QDate(2990, 1, 1))));
        std::iota(everyDay.begin(), everyDay.end(), 0);
        QTest::newRow("every day of the search years") << first << everyDay << false;
        QTest::newRow("every day, GBK") << first << everyDay << true;
        // Steps from a day to a whole month, past two, and years at once; century leap days.
        std::vector<int> strides;
        // Running sums of the twelve steps taken in turn, stopping after the first sum past 400 *
        // 366. The first offset is therefore 1, not 0.
        for (int k = 0, day = 0; day < 400 * 366; ++k)
            strides.push_back(day += std::array{1, 28, 29, 30, 31, 59, 61, 62, 63, 365, 366, 3000}[k % 12]);
        // Starting just before 1900-03-01, the steps cross both a century without a leap day and
        // one with it.
        QTest::newRow("uneven steps") << QDate(1899, 2, 27) << strides << false;
        QTest::newRow("one day") << QDate(2989, 12, 31) << std::vector<int>{0} << false;
        QTest::newRow("none") << first << std::vector<int>{} << false;
    }
    void resultLineSlices()
    {
        QFETCH(QDate, start);
        QFETCH(std::vector<int>, offsets);
        QFETCH(bool, gbk);
        QString text;
        for (size_t i = 0; i < offsets.size(); ++i)
            text += resultLine(qint64(i) + 1, start.addDays(offsets[i])) +
                (gbk ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        // The expected bytes come from the same lines joined and encoded in one piece, so the
        // slicing must not change a byte.
        const QByteArray expected = gbk ? encodeGbk(text).value() : text.toUtf8();
        QByteArray written;
        int slices = 0;
        const LineBytes form = gbk ? LineBytes::GbkCrLf : LineBytes::Utf8;
        // Each slice is handed to the callback in turn, and returning true asks for the next
        // slice.
        QVERIFY(revo::resultLineSlices(
            start, offsets,
            [&](const QByteArray &slice) {
                written += slice;
                ++slices;
                return true;
            },
            form));
        // Comparing sizes first gives a readable failure before the byte comparison.
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
        // A reader that stops is not handed more.
        if (slices > 1) {
            int taken = 0;
            QVERIFY(!revo::resultLineSlices(
                start, offsets, [&](const QByteArray &) { return ++taken < 2; }, form));
            QCOMPARE(taken, 2);
        }
    }

    void listModel()
    {
        ResultListModel model;
        // Checks every signal and index the model gives a view as the list changes below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setDays(QDate(1000, 1, 1), {0, 5, 40000});
        QCOMPARE(model.rowCount(), 3);
        // Row 1 is numbered 2 and shows offset 5 from the start date.
        QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("    2、1000年1月6日"));
        QCOMPARE(model.dateAt(2), QDate(1000, 1, 1).addDays(40000));
        // Appending continues the numbering at 4.
        model.append(QDate(2989, 12, 31));
        QCOMPARE(model.lines().last(), QStringLiteral("    4、2989年12月31日"));
        // The list form adds both dates as rows 5 and 6.
        model.append(std::vector<QDate>{QDate(2990, 1, 1), QDate(2990, 1, 2)});
        QCOMPARE(model.rowCount(), 6);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
    // The state word of a whole day: the searches' value in their bands, worked
    // out apart from the code (sin(x 2 pi / P) against +-0.2).
    void stateOfADay_data()
    {
        // Rows use index 0 for period 33, 1 for period 28 and 2 for period 23.
        QTest::addColumn<int>("cycle"); // AllCycles index
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("state");
        QTest::newRow("birthday: on the middle line") << 2 << 0 << "临界";
        QTest::newRow("physical phase 1: 0.270") << 2 << 1 << "高潮";
        QTest::newRow("physical phase 12: -0.136") << 2 << 12 << "临界";
        QTest::newRow("intellectual phase 1: 0.189") << 0 << 1 << "临界";
        QTest::newRow("intellectual phase 2: 0.372") << 0 << 2 << "高潮";
        QTest::newRow("emotional phase 15: -0.223") << 1 << 15 << "低潮";
        // Phase 7 of 28 is the crest, sin(pi / 2) = 1, here reached after 100 whole periods.
        QTest::newRow("emotional crest") << 1 << 7 + 28 * 100 << "高潮";
        // A negative age has no state, so the caption is left empty.
        QTest::newRow("before birth: none") << 1 << -7 << "";
    }
    void stateOfADay()
    {
        QFETCH(int, cycle);
        QFETCH(int, age);
        const std::optional<CycleState> state = cycleStateOn(AllCycles[static_cast<size_t>(cycle)], age);
        QTEST(state ? stateCaption(*state) : QString(), "state");
    }
};

// Only functions and a list model are exercised, so no GUI application is started.
QTEST_GUILESS_MAIN(TestSearchEngine)
#include "test_searchengine.moc"
