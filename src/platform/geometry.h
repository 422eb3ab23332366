// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace revo {

// Design positions are in twips: 15 twips per pixel at 96 dpi, scaled by the
// screen's logical dpi.
double twipsPerPixel(const QWidget *widget = nullptr);
int twipsToPixels(double twips, const QWidget *widget = nullptr);
double pixelsToTwips(int pixels, const QWidget *widget = nullptr);
QRect twipsRect(double left, double top, double width, double height, const QWidget *widget = nullptr);
void placeTwips(QWidget *widget, double left, double top, double width, double height);

// A control's design position in twips.
struct TwipsBox
{
    double left, top, width, height;
};

void placeTwips(QWidget *widget, const TwipsBox &box);
// A window's design layout as one table, each control beside its box.
void placeTwips(std::initializer_list<std::pair<QWidget *, TwipsBox>> layout);

// A window's control under its objectName, the stable id tests and screen
// readers address it by; a caption, when given, is its text or title.
template<typename T>
T *makeControl(QWidget *parent, QAnyStringView name, const QString &caption = {})
{
    auto *control = new T(parent);
    control->setObjectName(name);
    if constexpr (requires { control->setText(caption); }) {
        if (!caption.isEmpty())
            control->setText(caption);
    } else if constexpr (requires { control->setTitle(caption); }) {
        if (!caption.isEmpty())
            control->setTitle(caption);
    }
    return control;
}

// The same, placed at its design position.
template<typename T>
T *makeControl(QWidget *parent, QAnyStringView name, const TwipsBox &at, const QString &caption = {})
{
    T *control = makeControl<T>(parent, name, caption);
    placeTwips(control, at);
    return control;
}

} // namespace revo
