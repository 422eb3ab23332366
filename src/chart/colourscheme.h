#pragma once

#include <QColor>
#include <QPalette>

namespace revo {

// Black (grey level 255) or white (grey level 0) chart; the cycle colours are
// the same in both.
struct ChartScheme
{
    int greyLevel = 255;
    QColor background;      // the chart background
    QColor ink;             // axes, arrow strokes, axis letters
    QColor stripBackground; // day numbers, weekday names, scale digits
    QColor stripText;
    QColor average;         // the average curves
    QColor averageReadout;  // "平均" and the two average readouts of the panel

    bool isBlack() const { return greyLevel == 255; }
};

ChartScheme blackScheme(const QPalette &system = QPalette());
ChartScheme whiteScheme(const QPalette &system = QPalette());
// 255 selects black; any other level selects white (which stores 0).
ChartScheme schemeForGreyLevel(int greyLevel, const QPalette &system = QPalette());

} // namespace revo
