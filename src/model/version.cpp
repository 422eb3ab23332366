// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/version.h"

namespace revo {

QString versionText(int versionNumber)
{
    // 221 / 100 gives "2.21"; 220 gives "2.2", padded with zeros to four characters as "2.20".
    QString text = QString::number(versionNumber / 100.0).trimmed();
    while (text.size() < 4)
        text += u'0';
    return text;
}

QString programCaption()
{
    return QStringLiteral("revO") + versionText();
}

} // namespace revo
