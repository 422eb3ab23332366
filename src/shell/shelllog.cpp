// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shelllog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcShell, "revo.shell", QtInfoMsg)
} // namespace revo
