// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/webenginelog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcWebEngine, "revo.webengine", QtInfoMsg)
} // namespace revo
