// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// cups-pdf writes each job into the printing user's PDF folder, or the spool's
// anonymous one.
inline QStringList printedPdfs(const QString &pattern)
{
    QStringList found;
    for (const QString &folder : {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")})
        for (const QFileInfo &f : QDir(folder).entryInfoList({pattern}, QDir::Files))
            found << f.absoluteFilePath();
    return found;
}

// The first PDF named by pattern that is not among before, once cups-pdf has
// finished it: the file may stand still for a while as the converter works, so
// only its closing %%EOF, unchanged since the last look, counts.
inline QString waitForPrintedPdf(const QString &pattern, const QStringList &before, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    qint64 lastSize = -1;
    while (t.elapsed() < timeoutMs) {
        for (const QString &path : printedPdfs(pattern)) {
            if (before.contains(path))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                break;
            const qint64 size = f.size();
            f.seek(qMax<qint64>(0, size - 32));
            if (size > 0 && size == lastSize && f.readAll().contains("%%EOF"))
                return path;
            lastSize = size;
            break;
        }
        QTest::qWait(200);
    }
    return {};
}
