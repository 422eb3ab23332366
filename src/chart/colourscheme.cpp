/*
 * Builds the chart's colour scheme from a grey level and the system palette. Level 255 gives the
 * black chart and any other level the white one. The ink is the background's complement, the
 * average curves take the grey level itself, and the strip uses the window colours, swapped on the
 * black chart. schemeForGreyLevel maps every level other than 255 to whiteScheme, which stores 0.
 */
#include "chart/colourscheme.h"

namespace revo {

namespace {
ChartScheme scheme(int grey, const QPalette &system)
{
    ChartScheme s;
    s.greyLevel = grey;
    s.background = grey == 255 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // Each channel is inverted, so the black background (0,0,0) gives white ink (255,255,255) and
    // the white background gives black ink.
    s.ink = QColor(255 - s.background.red(), 255 - s.background.green(), 255 - s.background.blue());
    s.average = QColor(grey, grey, grey);
    s.averageReadout = s.ink;
    // The strip takes the system's window colours, swapped on the black chart.
    const QColor window = system.color(QPalette::Active, QPalette::Window);
    const QColor text = system.color(QPalette::Active, QPalette::WindowText);
    s.stripBackground = grey == 255 ? text : window;
    s.stripText = grey == 255 ? window : text;
    return s;
}
} // namespace

ChartScheme blackScheme(const QPalette &system)
{
    return scheme(255, system);
}

ChartScheme whiteScheme(const QPalette &system)
{
    return scheme(0, system);
}

ChartScheme schemeForGreyLevel(int greyLevel, const QPalette &system)
{
    return greyLevel == 255 ? blackScheme(system) : whiteScheme(system);
}

} // namespace revo
