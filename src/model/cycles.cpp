// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cycles.h"

#include "model/calendar.h"

#include <QStringList>

#include <cmath>

namespace revo {

namespace {
// Rounding to nearest with halves to even, as the readouts always did.
int roundHalfEven(double v)
{
    // nearbyint follows the current rounding mode, to nearest with ties to even by default: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

QString cycleCaption(CycleKind kind)
{
    return QString::fromUtf16(cycleInfo(kind).caption);
}

bool anyTicked(const std::array<bool, 3> &cycles)
{
    return cycles[0] || cycles[1] || cycles[2];
}

QString tickedCaptions(const std::array<bool, 3> &cycles)
{
    QStringList names;
    // Captions come out in AllCycles order whatever order the ticks were set in.
    for (std::size_t k = 0; k < AllCycles.size(); ++k) {
        if (cycles[k])
            names << cycleCaption(AllCycles[k]);
    }
    return names.join(u'、');
}

QString averageCaption()
{
    return QStringLiteral("平均");
}

float phase(int ageDays, int period)
{
    // % truncates toward zero, so a negative age gives a negative phase (-5 % 23 is -5), which
    // cycleIndexForPhase turns into nullopt.
    return static_cast<float>(ageDays % period);
}

double phaseAngle(int ageDays, int period)
{
    return static_cast<double>(phase(ageDays, period)) * TwoPi / period;
}

std::optional<int> cycleIndexForPhase(float x, int period)
{
    const double p = period;
    const double q = p / 4.0;
    const double xd = x;
    double raw;
    // The period is split into quarters q; with period 28 and q = 7, phase 0 gives 50, 7 gives
    // 100, 14 gives 50, 21 gives 0, then it climbs back toward 50.
    if (xd >= 0 && xd < q)
        raw = (xd + q) * 2 * 100 / p;
    else if (xd >= q && xd < 2 * q)
        raw = (2 * q - xd + q) * 2 * 100 / p;
    else if (xd >= 2 * q && xd < 3 * q)
        raw = (3 * q - xd) * 2 * 100 / p;
    else if (xd >= 3 * q && xd < p)
        raw = (xd - 3 * q) * 2 * 100 / p;
    else
        return std::nullopt;
    // Period 33 at phase 1: q = 8.25 and raw = 9.25 * 200 / 33 = 56.06, which reads 56.
    return roundHalfEven(raw);
}

std::optional<int> CycleIndex(CycleKind kind, int ageDays)
{
    const int p = period(kind);
    return cycleIndexForPhase(phase(ageDays, p), p);
}

int averageIndex(int intellectual, int emotional, int physical)
{
    // Indices 50, 50 and 51 sum to 151; 151 / 3 = 50.33 reads 50.
    return roundHalfEven((intellectual + emotional + physical) / 3.0);
}

double CycleValue(CycleKind kind, int ageDays, double dayOffset)
{
    const int p = period(kind);
    // The phase angle carries the truncated remainder, so sin(TwoPi * (dayOffset + ageDays % P) /
    // P) with the model's literal TwoPi.
    return std::sin(dayOffset * TwoPi / p + phaseAngle(ageDays, p));
}

float chartCycleValue(float t, int period, double angle)
{
    // The division happens in single precision and only the angle is added in double.
    const float term = t / static_cast<float>(period);
    return static_cast<float>(std::sin(static_cast<double>(term) + angle));
}

QString stateCaption(CycleState state)
{
    switch (state) {
    case CycleState::High:
        return QStringLiteral("高潮");
    case CycleState::Low:
        return QStringLiteral("低潮");
    case CycleState::Critical:
        break;
    }
    return QStringLiteral("临界");
}

const std::array<double, 3> &angularSteps()
{
    // Built once on the first call and shared by every later one.
    static const std::array<double, 3> steps{TwoPi / period(AllCycles[0]), TwoPi / period(AllCycles[1]),
                                             TwoPi / period(AllCycles[2])};
    return steps;
}

std::optional<CycleState> cycleStateOn(CycleKind kind, int ageDays)
{
    if (ageDays < 0)
        return std::nullopt;
    const size_t k = static_cast<size_t>(kind);
    // Day offset 0 tests the day itself; Critical is tried first, so the shared edges 0.2 and -0.2
    // read as critical.
    const float v = searchValue(0.0f, static_cast<float>(ageDays % period(kind)), angularSteps()[k]);
    for (const CycleState state : {CycleState::Critical, CycleState::High, CycleState::Low}) {
        if (bandOf(state).contains(v))
            return state;
    }
    return std::nullopt;
}

PersonReading readPerson(const QDate &birth, const QDate &reference)
{
    PersonReading r;
    // Negative when the birth is after the reference date; the indices are then nullopt and the
    // average stays empty.
    r.ageDays = DayCount(birth, reference);
    for (size_t i = 0; i < AllCycles.size(); ++i) {
        const int p = period(AllCycles[i]);
        r.angles[i] = phaseAngle(r.ageDays, p);
        r.indices[i] = CycleIndex(AllCycles[i], r.ageDays);
    }
    if (r.indices[0] && r.indices[1] && r.indices[2])
        r.average = averageIndex(*r.indices[0], *r.indices[1], *r.indices[2]);
    return r;
}

bool isCriticalDay(CycleKind kind, int ageDays)
{
    if (ageDays < 0)
        return false;
    const long long p = period(kind);
    const long long twice = 2LL * ageDays;
    // Ceiling of 2u / P. With P 23: day 0 gives k 0 and 0 < 2, critical; day 11 gives k 1 and 23 <
    // 24, critical; day 12 gives k 2 and 46 < 26 fails.
    const long long k = (twice + p - 1) / p; // first crossing at or after the day's start
    return k * p < twice + 2;
}

std::array<bool, 3> criticalCycles(const QDate &birth, const QDate &reference)
{
    const int age = DayCount(birth, reference);
    std::array<bool, 3> crossing{};
    for (size_t i = 0; i < AllCycles.size(); ++i)
        crossing[i] = isCriticalDay(AllCycles[i], age);
    return crossing;
}

int matchPercent(CycleKind kind, int daysApart)
{
    const int p = period(kind);
    // Reduce first so a century apart loses no precision in the angle.
    const int d = std::abs(daysApart) % p;
    // lround rounds halves away from zero, unlike the halves to even of averageIndex.
    return static_cast<int>(std::lround(100.0 * (1.0 + std::cos(d * TwoPi / p)) / 2.0));
}

CycleMatch matchBirths(const QDate &first, const QDate &second)
{
    CycleMatch m;
    // The sign of the distance does not matter, so the births may come in either order.
    const int apart = DayCount(first, second);
    for (size_t i = 0; i < AllCycles.size(); ++i)
        m.percents[i] = matchPercent(AllCycles[i], apart);
    m.average = averageIndex(m.percents[0], m.percents[1], m.percents[2]);
    return m;
}

} // namespace revo
