// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printlog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcPrint, "revo.print", QtInfoMsg)
} // namespace revo
