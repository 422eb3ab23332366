// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <cmath>
#include <optional>

namespace revo {

// The model's circle constant: this literal, never a library value of pi.
inline constexpr double TwoPi = 6.2831852;

enum class CycleKind { Intellectual, Emotional, Physical };

// Intellectual, emotional, physical: the order of every computation and readout.
inline constexpr std::array<CycleKind, 3> AllCycles = {CycleKind::Intellectual, CycleKind::Emotional,
                                                       CycleKind::Physical};

// Red, green, blue; model stays free of QtGui.
struct Rgb
{
    int red, green, blue;
    bool operator==(const Rgb &) const = default;
};

// The chart's two colour schemes: white ink on black or black ink on white. The
// average curve is drawn in the ink, as its grey level 255 or 0 always was.
enum class ColourScheme { Black, White };

struct CycleInfo
{
    char letter;             // Z, Q, T
    int period;              // 33, 28, 23
    const char16_t *caption; // 智力, 情绪, 体力
    char readoutSuffix;      // R, Y, B
    Rgb colour;
};

// The one statement of the three cycles, in AllCycles order.
inline constexpr std::array<CycleInfo, 3> Cycles = {{
    {'Z', 33, u"智力", 'R', Rgb{255, 0, 0}},
    {'Q', 28, u"情绪", 'Y', Rgb{255, 255, 0}},
    {'T', 23, u"体力", 'B', Rgb{0, 0, 255}},
}};

constexpr const CycleInfo &cycleInfo(CycleKind kind)
{
    return Cycles[static_cast<size_t>(kind)];
}
constexpr int period(CycleKind kind)
{
    return cycleInfo(kind).period;
}
QString cycleCaption(CycleKind kind);
// Ticks over the three cycles, in AllCycles order, as the searches choose them.
bool anyTicked(const std::array<bool, 3> &cycles);
// "智力、情绪" for the ticked ones.
QString tickedCaptions(const std::array<bool, 3> &cycles);
QString averageCaption(); // 平均

// Truncated remainder of the age in days, as the single-precision phase.
float phase(int ageDays, int period);
// Phase angle x * TwoPi / P.
double phaseAngle(int ageDays, int period);

// 0..100 triangle wave in step with the sine; nullopt for a negative phase
// (a birth after the reference date), which leaves a readout untouched.
std::optional<int> CycleIndex(CycleKind kind, int ageDays);
std::optional<int> cycleIndexForPhase(float x, int period);
// Average of the three rounded indices, halves to even.
int averageIndex(int intellectual, int emotional, int physical);

// sin(TwoPi * (u + x) / P) in double precision.
double CycleValue(CycleKind kind, int ageDays, double dayOffset);
// The chart's form: t = u * TwoPi accumulated in single precision,
// sin(t / P + a) rounded to single precision.
float chartCycleValue(float t, int period, double phaseAngle);

// A band on the ten-point scale n = 5 * (v + 1), used by every search. Both bounds are computed in double, rounded to
// single precision, and compared inclusively with v: 0.2 is high and critical at once.
struct CycleBand
{
    double lowerN;
    double upperN;

    constexpr float lowerValue() const { return static_cast<float>(lowerN / 5.0 - 1.0); }
    constexpr float upperValue() const { return static_cast<float>(upperN / 5.0 - 1.0); }
    constexpr bool contains(float v) const { return v >= lowerValue() && v <= upperValue(); }
};

enum class CycleState { High, Low, Critical };
constexpr CycleBand bandOf(CycleState state)
{
    switch (state) {
    case CycleState::High:
        return {6, 10};
    case CycleState::Low:
        return {0, 4};
    case CycleState::Critical:
        break;
    }
    return {4, 6};
}
QString stateCaption(CycleState state); // 高潮, 低潮, 临界

// The three angular steps TwoPi / period in double, in AllCycles order, as the searches use them.
const std::array<double, 3> &angularSteps();

// The value of one cycle on day offset d in the searches: sin((d + x) * w) rounded to single.
inline float searchValue(float d, float x, double w)
{
    return static_cast<float>(std::sin(static_cast<double>(d + x) * w));
}

// The state of one cycle on a day in the searches' terms: the value they test on that day
// in the band they test. The bands meet at 0.2 and -0.2, which count as critical. None
// before birth.
std::optional<CycleState> cycleStateOn(CycleKind kind, int ageDays);

// Age, phases and indices of one person for one reference date.
struct PersonReading
{
    int ageDays = 0;
    std::array<double, 3> angles{}; // by AllCycles order
    std::array<std::optional<int>, 3> indices{};
    std::optional<int> average; // only when all three indices exist
};
PersonReading readPerson(const QDate &birth, const QDate &reference);

// The curve meets the middle line at every half period. Day u covers [u, u + 1), so it is
// critical when some whole k has 2u <= kP < 2u + 2: exact in integers, and for an odd
// period the crossing at u + 0.5 belongs to day u. No day before birth is critical.
bool isCriticalDay(CycleKind kind, int ageDays);
// The cycles (AllCycles order) that meet the middle line on the reference date.
std::array<bool, 3> criticalCycles(const QDate &birth, const QDate &reference);

// How well two people's cycles match: 100 (1 + cos(2 pi d / P)) / 2 rounded, d the days
// between the births; the average as the readouts average (halves to even).
struct CycleMatch
{
    std::array<int, 3> percents{}; // by AllCycles order
    int average = 0;
};
int matchPercent(CycleKind kind, int daysApart);
CycleMatch matchBirths(const QDate &first, const QDate &second);

} // namespace revo
