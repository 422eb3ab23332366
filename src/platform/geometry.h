// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace revo {

// Design positions are in twips: 15 twips per pixel at 96 dpi, scaled by the
// screen's logical dpi.
double twipsPerPixel(const QWidget *widget = nullptr);
int twipsToPixels(double twips, const QWidget *widget = nullptr);
double pixelsToTwips(int pixels, const QWidget *widget = nullptr);
QRect twipsRect(double left, double top, double width, double height, const QWidget *widget = nullptr);
void placeTwips(QWidget *widget, double left, double top, double width, double height);

} // namespace revo
