// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/medialog.h"

namespace revo {
Q_LOGGING_CATEGORY(lcMedia, "revo.media", QtInfoMsg)
} // namespace revo
