// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/applog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcApp, "revo.app", QtInfoMsg)
} // namespace revo
