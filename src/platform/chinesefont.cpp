// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chinesefont.h"

#include "platform/desktop.h"

#include <QFontDatabase>

namespace revo {

bool chineseFontInstalled()
{
    // Qt's font database is asked for families that support the Simplified Chinese writing system;
    // any one family counts as enough.
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

bool warnWithoutChineseFont(Desktop &desktop, QWidget *parent, const QString &title)
{
    // When a font exists, nothing is shown and false comes back, so a caller may call this without
    // checking first.
    if (chineseFontInstalled())
        return false;
    const QString package = QString::fromLatin1(ChineseFontPackage);
    // The English half is there because without the font the Chinese half shows as boxes; arg
    // fills every %1, in the sentence and in the apt command alike.
    desktop.message(
        parent, title,
        QStringLiteral("No font on this computer can show Chinese text, so the program's texts appear as "
                       "boxes. Install the package %1 (sudo apt install %1) and start the program again.\n\n"
                       "本机没有能显示中文的字体。请安装软件包 %1，然后重新启动本程序。")
            .arg(package));
    return true;
}

} // namespace revo
