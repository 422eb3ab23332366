// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/sitelog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcSite, "revo.site", QtInfoMsg)
} // namespace revo
