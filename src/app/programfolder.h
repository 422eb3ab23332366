// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace revo {

// The folder that holds the program's data: --folder DIR when given, else the
// executable's folder when writable and not an installed program's bin folder
// (one with share/revo beside it), else the per-user data folder. A folder
// other than the executable's gets the shipped files it lacks copied in.
QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder);
// The value of "--folder DIR" or "--folder=DIR" (the last one given), nullopt
// without the option; empty when it has no value.
std::optional<QString> folderArgument(const QStringList &arguments);
// The same rule with the per-user folder and the writability test given.
QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder,
                             const QString &userDataFolder, const std::function<bool(const QString &)> &writable);

// Files shipped beside the executable that a per-user folder needs too.
QStringList shippedFiles();
void copyShippedFiles(const QString &from, const QString &to);

// Where the user guide (index.html) may be: beside the executable while
// developing, in share/revo/guide when installed.
QStringList guideFolders(const QString &executableFolder);

} // namespace revo
