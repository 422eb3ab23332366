// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTest>

// Files as bytes: what the tests compare against fixtures.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline void putBytes(const QString &path, const QByteArray &bytes)
{
    QVERIFY2(writeBytes(path, bytes), qPrintable(path));
}

// Where a written file parts from its golden file, line by line and decoded from GBK, so a
// failure reads as a diff rather than two long byte strings.
inline QByteArray goldenDiff(const QByteArray &expected, const QByteArray &actual)
{
    const auto lines = [](const QByteArray &bytes) {
        QStringDecoder gbk("GBK");
        return QString(gbk(bytes)).split(u'\n');
    };
    const QStringList want = lines(expected), got = lines(actual);
    QByteArray out = "file differs from its golden file:";
    int shown = 0;
    for (qsizetype i = 0; i < qMax(want.size(), got.size()) && shown < 5; ++i) {
        const QString w = want.value(i, QStringLiteral("<none>")), g = got.value(i, QStringLiteral("<none>"));
        if (w == g)
            continue;
        out += "\n  line " + QByteArray::number(i + 1) + "\n  - " + w.toUtf8() + "\n  + " + g.toUtf8();
        ++shown;
    }
    if (shown == 0)
        out += "\n  (the lines agree; the bytes differ in line ends or encoding)";
    return out;
}

#define REVO_COMPARE_GOLDEN(actual, expected)                                                                          \
    do {                                                                                                               \
        const QByteArray revoActual_ = (actual), revoExpected_ = (expected);                                           \
        QVERIFY2(revoActual_ == revoExpected_, goldenDiff(revoExpected_, revoActual_).constData());                    \
    } while (false)
