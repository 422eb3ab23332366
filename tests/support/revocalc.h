// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// revo-calc run as a user runs it, from the build's program folder: its exit
// code (-1 when it did not end normally), its answer and its messages.
struct Calc
{
    int code = -1;
    QByteArray out;
    QString err;
    QStringList lines() const
    {
        QStringList l = QString::fromUtf8(out).split(u'\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

inline Calc calc(const QStringList &arguments)
{
    QProcess p;
    p.start(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo-calc"), arguments);
    Calc c;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return c;
    c.code = p.exitCode();
    c.out = p.readAllStandardOutput();
    c.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return c;
}
