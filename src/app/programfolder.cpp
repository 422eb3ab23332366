// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programfolder.h"

#include "app/applog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace revo {

namespace {
// Tests writability by creating a real temporary file in the folder, whose XXXXXX Qt fills with
// random letters; the probe file is removed when it goes out of scope, so nothing is left behind.
bool writableFolder(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".revo-probe-XXXXXX")));
    return probe.open();
}

// An installed program keeps its shipped files in share/revo beside its bin
// folder; that bin folder is no place for a user's data even where it is
// writable (/usr/bin to root, ~/.local/bin to its owner).
bool installedLayout(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    // True only when the folder is named "bin" and a share/revo directory exists beside it, e.g.
    // /usr/bin with /usr/share/revo; a bin folder without share/revo counts as a plain folder.
    return bin.dirName() == QLatin1String("bin") && QFileInfo(bin.filePath(QStringLiteral("../share/revo"))).isDir();
}
} // namespace

QStringList shippedFiles()
{
    return {QStringLiteral("FRNDSHIP.MID"), QStringLiteral("Calendar.bin"), QStringLiteral("site.txt")};
}

void copyShippedFiles(const QString &from, const QString &to)
{
    for (const QString &name : shippedFiles()) {
        const QString source = QDir(from).filePath(name);
        const QString target = QDir(to).filePath(name);
        QFile shipped(source);
        // Copies only a file that exists at the source and is absent at the target, so a user's
        // own copy is never replaced; a failed copy is logged and the other names are still tried.
        if (shipped.exists() && !QFileInfo::exists(target) && !shipped.copy(target))
            qCWarning(lcApp, "%s cannot be copied to %s: %s", qUtf8Printable(source), qUtf8Printable(to),
                      qUtf8Printable(shipped.errorString()));
    }
}

QStringList guideFolders(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    // The folder beside the executable comes first, then the installed share/revo/guide; cleanPath
    // folds the ".." away.
    return {QDir::cleanPath(bin.filePath(QStringLiteral("guide"))),
            QDir::cleanPath(bin.filePath(QStringLiteral("../share/revo/guide")))};
}

QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder)
{
    // The per-user folder comes from the platform's app data location and writability from the
    // temporary-file probe.
    return resolveProgramFolder(arguments, executableFolder,
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), writableFolder);
}

std::optional<QString> folderArgument(const QStringList &arguments)
{
    std::optional<QString> folder;
    // Starts at 1 to skip the program's own name; a later --folder overrides an earlier one, and a
    // trailing "--folder" with nothing after it yields an empty string. mid(9) drops the nine
    // characters of "--folder=".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--folder")
            folder = ++i < arguments.size() ? arguments.at(i) : QString();
        else if (a.startsWith(u"--folder="))
            folder = a.mid(9);
    }
    return folder;
}

QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder,
                             const QString &userDataFolder, const std::function<bool(const QString &)> &writable)
{
    // Makes the folder if needed, then fills in shipped files from beside the executable and from
    // share/revo; since existing targets are kept, a name found in both places comes from beside
    // the executable.
    const auto takeShippedFiles = [&](const QString &folder) {
        if (!QDir().mkpath(folder))
            qCWarning(lcApp, "The program's folder %s cannot be made", qUtf8Printable(folder));
        copyShippedFiles(executableFolder, folder);
        // The installed layout keeps shipped data in share/revo beside bin/.
        copyShippedFiles(QDir(executableFolder).filePath(QStringLiteral("../share/revo")), folder);
        return folder;
    };
    // An empty --folder value falls through to the other rules, just as a missing option does.
    if (const auto folder = folderArgument(arguments); folder && !folder->isEmpty())
        return takeShippedFiles(QDir(*folder).absolutePath());
    // The executable's own folder is returned without copying, since the shipped files already lie
    // there.
    if (!installedLayout(executableFolder) && writable(executableFolder))
        return executableFolder;
    return takeShippedFiles(userDataFolder);
}

} // namespace revo
