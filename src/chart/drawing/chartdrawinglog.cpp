// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartdrawinglog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcChartDrawing, "revo.chart_drawing", QtInfoMsg)
} // namespace revo
