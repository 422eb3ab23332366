// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QSizeF>

#include <array>
#include <optional>
#include <vector>

namespace revo {

// The surface is 41 day columns wide and 21 rows high; all values are in the
// surface's own units (pixels on screen).
struct ChartGeometry
{
    double width = 0;
    double height = 0;
    double d = 0; // day width
    double r = 0; // row height

    static ChartGeometry forSize(const QSizeF &size);

    double axisX() const { return 7 * d; } // the chart date lies here
    double manAxisY() const { return height - 16 * r; }
    double womanAxisY() const { return height - 5 * r; }
    double amplitude() const { return manAxisY(); } // five rows above the man's axis
    double womanOffset() const { return 11 * r; }
    double xForDayOffset(double u) const { return axisX() + u * d; }
};

// Forty day numbers and weekday numbers (Sunday = 1) from seven days before the
// chart date; item 7 is the chart date.
struct DateAxis
{
    static constexpr int Items = 40;
    std::array<int, Items> days{};
    std::array<int, Items> weekdays{};
};
DateAxis buildDateAxis(const QDate &chartDate);

// The plotted points of one redraw, in plotting order: per step one x and, per
// shown person, the intellectual, emotional, physical and average y.
struct CurveSweep
{
    std::vector<float> x;
    std::vector<std::array<float, 4>> man;   // empty when the man is not drawn
    std::vector<std::array<float, 4>> woman; // already moved into her band
    size_t steps() const { return x.size(); }
};

// Phase angles (intellectual, emotional, physical) of a person to draw.
using PhaseAngles = std::array<double, 3>;

// t runs from -10 TwoPi below 40 TwoPi in single precision, step speed / 10;
// a speed outside 1..10 is taken as its nearest limit so the loop always ends.
CurveSweep computeSweep(const ChartGeometry &geometry, int speed, const std::optional<PhaseAngles> &man,
                        const std::optional<PhaseAngles> &woman);
int sweepSpeed(int speed);

} // namespace revo
