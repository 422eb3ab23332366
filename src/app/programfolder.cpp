#include "app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace revo {

namespace {
bool writableFolder(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".revo-probe-XXXXXX")));
    return probe.open();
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
        if (QFileInfo::exists(source) && !QFileInfo::exists(target))
            QFile::copy(source, target);
    }
}

QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--folder"));
    if (at >= 0 && at + 1 < arguments.size()) {
        const QString folder = QDir(arguments.at(at + 1)).absolutePath();
        QDir().mkpath(folder);
        return folder;
    }
    if (writableFolder(executableFolder))
        return executableFolder;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    copyShippedFiles(executableFolder, data);
    // The installed layout keeps shipped data in share/revo beside bin/.
    copyShippedFiles(QDir(executableFolder).filePath(QStringLiteral("../share/revo")), data);
    return data;
}

} // namespace revo
