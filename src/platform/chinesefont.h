// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace revo {

class Desktop;

// The Debian package that gives the program a font for its Chinese text.
inline constexpr char ChineseFontPackage[] = "fonts-wqy-microhei";

// Whether any font on the machine can show Simplified Chinese.
bool chineseFontInstalled();

// Without such a font every text is boxes: says so once, in English as well,
// and names the package to install. True when it had to.
bool warnWithoutChineseFont(Desktop &desktop, QWidget *parent, const QString &title);

} // namespace revo
