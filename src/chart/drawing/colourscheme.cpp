// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/colourscheme.h"

namespace revo {

namespace {
ChartScheme scheme(ColourScheme kind, const QPalette &system)
{
    const bool black = kind == ColourScheme::Black;
    ChartScheme s;
    s.kind = kind;
    s.background = black ? QColor(0, 0, 0) : QColor(255, 255, 255);
    s.ink = QColor(255 - s.background.red(), 255 - s.background.green(), 255 - s.background.blue());
    // Grey level 255 on black, 0 on white: the ink.
    s.average = s.ink;
    // The strip takes the system's window colours, swapped on the black chart.
    const QColor window = system.color(QPalette::Active, QPalette::Window);
    const QColor text = system.color(QPalette::Active, QPalette::WindowText);
    s.stripBackground = black ? text : window;
    s.stripText = black ? window : text;
    return s;
}
} // namespace

ChartScheme blackScheme(const QPalette &system)
{
    return scheme(ColourScheme::Black, system);
}

ChartScheme whiteScheme(const QPalette &system)
{
    return scheme(ColourScheme::White, system);
}

ChartScheme chartScheme(ColourScheme kind, const QPalette &system)
{
    return scheme(kind, system);
}

} // namespace revo
