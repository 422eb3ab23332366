// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop.h"

#include <QDir>
#include <QFileInfo>

namespace revo {

bool mayReplace(Desktop &desktop, QWidget *parent, const QString &title, const QString &path)
{
    // A path that does not exist needs no question, so no box appears.
    if (!QFileInfo::exists(path))
        return true;
    const QString question = QStringLiteral("%1 已经存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path));
    // defaultYes is false, so Enter answers No and the existing file stays.
    return desktop.question(parent, title, question, false, QuestionIcon::Warning);
}

} // namespace revo
