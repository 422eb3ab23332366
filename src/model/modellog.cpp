// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/modellog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcModel, "revo.model", QtInfoMsg)
} // namespace revo
