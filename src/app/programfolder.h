#pragma once

#include <QString>
#include <QStringList>

namespace revo {

// The folder that holds the program's data: --folder DIR when given, else the
// executable's folder when writable, else the per-user data folder, into which
// the shipped files are copied on first start.
QString resolveProgramFolder(const QStringList &arguments, const QString &executableFolder);

// Files shipped beside the executable that a per-user folder needs too.
QStringList shippedFiles();
void copyShippedFiles(const QString &from, const QString &to);

} // namespace revo
