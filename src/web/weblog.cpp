// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/weblog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcWeb, "revo.web", QtInfoMsg)
} // namespace revo
