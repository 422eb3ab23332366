// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace revo {
Q_DECLARE_LOGGING_CATEGORY(lcRegisters) // "revo.registers"
} // namespace revo
