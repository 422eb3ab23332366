// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace revo {

// Makes a label (or any widget) a link: it acts on a left click, and on
// Return, Enter or Space once Tab has brought the focus to it.
void onClick(QWidget *widget, std::function<void()> action);

} // namespace revo
