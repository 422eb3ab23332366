// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartlog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcChart, "revo.chart", QtInfoMsg)
} // namespace revo
