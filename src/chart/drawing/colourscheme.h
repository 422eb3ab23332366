// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"

#include <QColor>
#include <QPalette>

namespace revo {

// The colours of a black or white chart; the cycle colours are the same in both.
struct ChartScheme
{
    ColourScheme kind = ColourScheme::Black;
    QColor background;      // the chart background
    QColor ink;             // axes, arrow strokes, axis letters
    QColor stripBackground; // day numbers, weekday names, scale digits
    QColor stripText;
    QColor average; // the average curves
};

ChartScheme blackScheme(const QPalette &system = QPalette());
ChartScheme whiteScheme(const QPalette &system = QPalette());
ChartScheme chartScheme(ColourScheme kind, const QPalette &system = QPalette());

} // namespace revo
