// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/site/sitelog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcSite, "revo.site", QtInfoMsg)
} // namespace revo
