// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

namespace revo {

// Teaches Qt's accessibility layer about the program's own controls: the
// spinner reports its real value and range as a spin button, and a widget
// marked as a link is one (with a press action). Safe to call more than once.
void installAccessibility();

// A widget acting as a link: a screen reader hears a link, and pressing it
// sends the widget Return, which the link's own handler takes.
void markAsLink(QWidget *widget);

// Buttons of one group (option buttons without a frame around them, the
// check boxes of one step) tell a screen reader which group they belong to.
void describeGroup(const QString &group, std::initializer_list<QWidget *> members);

// Tab visits the widgets in the given order.
void setTabChain(std::initializer_list<QWidget *> widgets);

} // namespace revo
