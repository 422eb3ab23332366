// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace revo {

// Version 221 is shown as "2.21"; the main frame's caption, the printed chart
// and every result file name the program as "revO" + that text.
inline constexpr int VersionNumber = 221;
QString versionText(int versionNumber = VersionNumber);
QString programCaption();

} // namespace revo
