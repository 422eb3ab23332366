// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace revo {

// At 96 dpi this gives 1440 / 96 = 15 twips per pixel; at 120 dpi it gives 12.
double twipsPerPixel(const QWidget *widget)
{
    double dpi = 96.0;
    // The widget's own logical dpi comes first, then the primary screen's; with neither, 96 stays.
    if (widget)
        dpi = widget->logicalDpiY();
    else if (const QScreen *s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInchY();
    // A zero or negative dpi falls back to 96 so that the division below always has a positive
    // divisor.
    if (dpi <= 0)
        dpi = 96.0;
    return 1440.0 / dpi;
}

int twipsToPixels(double twips, const QWidget *widget)
{
    // lround rounds half away from zero: 1000 twips at 15 per pixel is 66.67, giving 67 pixels.
    return static_cast<int>(std::lround(twips / twipsPerPixel(widget)));
}

double pixelsToTwips(int pixels, const QWidget *widget)
{
    return pixels * twipsPerPixel(widget);
}

QRect twipsRect(double left, double top, double width, double height, const QWidget *widget)
{
    return QRect(twipsToPixels(left, widget), twipsToPixels(top, widget), twipsToPixels(width, widget),
                 twipsToPixels(height, widget));
}

void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    // The widget's own logicalDpiY sizes the box.
    widget->setGeometry(twipsRect(left, top, width, height, widget));
}

void placeTwips(QWidget *widget, const TwipsBox &box)
{
    placeTwips(widget, box.left, box.top, box.width, box.height);
}

void placeTwips(std::initializer_list<std::pair<QWidget *, TwipsBox>> layout)
{
    for (const auto &[widget, box] : layout)
        placeTwips(widget, box);
}

} // namespace revo
