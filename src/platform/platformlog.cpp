// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platformlog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcPlatform, "revo.platform", QtInfoMsg)
} // namespace revo
