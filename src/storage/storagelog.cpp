// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/storagelog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcStorage, "revo.storage", QtInfoMsg)
} // namespace revo
