// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/table/lunartablelog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcLunarTable, "revo.lunar_table", QtInfoMsg)
} // namespace revo
