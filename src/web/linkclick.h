#pragma once

#include <functional>

class QWidget;

namespace revo {

// Makes a label (or any widget) act on a left click, as the link labels do.
void onClick(QWidget *widget, std::function<void()> action);

} // namespace revo
