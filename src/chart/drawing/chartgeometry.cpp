// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartgeometry.h"

#include "model/calendar.h"
#include "model/cycles.h"

#include <algorithm>

namespace revo {

ChartGeometry ChartGeometry::forSize(const QSizeF &size)
{
    ChartGeometry g;
    g.width = size.width();
    g.height = size.height();
    // The surface splits into 41 columns and 21 rows, so 820 x 420 gives d = 20 and r = 20.
    g.d = g.width / 41.0;
    g.r = g.height / 21.0;
    return g;
}

DateAxis buildDateAxis(const QDate &chartDate)
{
    DateAxis axis;
    const QDate first = AddDays(chartDate, -7);
    // If the start date is not valid, the axis stays all zeros, and chartLabels draws no day or
    // weekday label for zero entries.
    if (!first.isValid())
        return axis;
    int k = 0;
    const int l1 = DaysInMonth(first.year(), first.month());
    // The days run from the start date to the end of its month, then 1..l2 and 1..l3. Every loop
    // stops once k reaches 40, so later months fill only what is left.
    for (int day = first.day(); day <= l1 && k < DateAxis::Items; ++day)
        axis.days[k++] = day;
    int year = first.year();
    int month = first.month();
    const int l2 = NextMonth(year, month);
    for (int day = 1; day <= l2 && k < DateAxis::Items; ++day)
        axis.days[k++] = day;
    // year and month are taken afresh from first before the second call, so both calls start from
    // the start date's month.
    year = first.year();
    month = first.month();
    const int l3 = MonthAfterNext(year, month);
    for (int day = 1; day <= l3 && k < DateAxis::Items; ++day)
        axis.days[k++] = day;
    int w = weekdayNumber(first);
    for (int i = 0; i < DateAxis::Items; ++i) {
        axis.weekdays[i] = w;
        // Weekday numbers run 1..7 and wrap from 7 back to 1, one per axis item.
        w = w == 7 ? 1 : w + 1;
    }
    return axis;
}

int sweepSpeed(int speed)
{
    return std::clamp(speed, 1, 10);
}

CurveSweep computeSweep(const ChartGeometry &g, int speed, const std::optional<PhaseAngles> &man,
                        const std::optional<PhaseAngles> &woman)
{
    CurveSweep sweep;
    // The step is speed / 10 after clamping: speed 5 gives 0.5, and speed 0 is clamped to 1,
    // giving 0.1.
    const float step = static_cast<float>(sweepSpeed(speed) / 10.0);
    const float end = static_cast<float>(TwoPi * 40);
    // One TwoPi of t spans one day column, and t = 0 lands on axisX, the chart date.
    const double k = g.d / TwoPi;
    const double y0 = g.manAxisY();
    const double a = g.amplitude();
    // The span of t is 50 TwoPi (about 314.16). At step 0.1 that is 3141 points, and the reserve
    // adds 2 for float rounding of the loop count.
    const size_t expected = static_cast<size_t>((TwoPi * 50) / step) + 2;
    sweep.x.reserve(expected);
    if (man)
        sweep.man.reserve(expected);
    if (woman)
        sweep.woman.reserve(expected);

    auto values = [&](float t, const PhaseAngles &angles, double offset) {
        const float z = chartCycleValue(t, period(CycleKind::Intellectual), angles[0]);
        const float q = chartCycleValue(t, period(CycleKind::Emotional), angles[1]);
        const float p = chartCycleValue(t, period(CycleKind::Physical), angles[2]);
        const float m = (q + z + p) / 3.0f;
        // Since y grows downward, larger cycle values plot higher above the man's axis, scaled by
        // the amplitude.
        return std::array<float, 4>{static_cast<float>(y0 - z * a + offset), static_cast<float>(y0 - q * a + offset),
                                    static_cast<float>(y0 - p * a + offset), static_cast<float>(y0 - m * a + offset)};
    };

    // t is a float accumulating step, so the exact number of points depends on rounding; all
    // vectors grow together, one entry per step.
    for (float t = -static_cast<float>(TwoPi * 10); t < end; t += step) {
        sweep.x.push_back(static_cast<float>(t * k + g.axisX()));
        if (man)
            sweep.man.push_back(values(t, *man, 0));
        if (woman)
            sweep.woman.push_back(values(t, *woman, g.womanOffset()));
    }
    return sweep;
}

} // namespace revo
