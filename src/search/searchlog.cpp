// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchlog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcSearch, "revo.search", QtInfoMsg)
} // namespace revo
