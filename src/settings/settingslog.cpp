// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settingslog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcSettings, "revo.settings", QtInfoMsg)
} // namespace revo
