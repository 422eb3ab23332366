// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/data/registerslog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcRegisters, "revo.registers", QtInfoMsg)
} // namespace revo
