// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace revo {
Q_DECLARE_LOGGING_CATEGORY(lcSite) // "revo.site"
} // namespace revo
