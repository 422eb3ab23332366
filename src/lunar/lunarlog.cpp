// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/lunarlog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcLunar, "revo.lunar", QtInfoMsg)
} // namespace revo
