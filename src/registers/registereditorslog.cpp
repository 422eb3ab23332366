// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/registereditorslog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcRegisterEditors, "revo.register_editors", QtInfoMsg)
} // namespace revo
