// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/engineslog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcEngines, "revo.engines", QtInfoMsg)
} // namespace revo
