// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "model/clock.h"
#include "storage/textfile.h"
#include "support/scripteddesktop.h"
#include "web/paneltable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A program context in a fresh folder, optionally with a site.txt.
struct WebFixture
{
    // A null siteRecord writes no file, while an empty one writes a site.txt holding an empty
    // line; the file is in place before ProgramContext is built.
    explicit WebFixture(const QString &siteRecord = QString())
    {
        if (!siteRecord.isNull())
            revo::writeTextLines(dir.filePath(QStringLiteral("site.txt")), {siteRecord});
        context = std::make_unique<revo::ProgramContext>(dir.path(), clock, desktop);
    }

    // Removed with its contents when the fixture is destroyed; declared before context, as are
    // clock and desktop, so all three exist when context is made and outlive it.
    QTemporaryDir dir;
    // A pinned time so dates seen in the tests do not depend on the day they run.
    revo::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    revo::ScriptedDesktop desktop;
    std::unique_ptr<revo::ProgramContext> context;
};

// The published layout of the version file: the record between the markers,
// every line ended by CRLF.
inline QString panelLineA(const revo::PanelRow &r, const QString &modeField = QString(),
                          const QString &secondsField = QString())
{
    // Right-aligns to six characters without cutting longer numbers, so 999999 still fits but
    // anything wider shifts the rest of the line.
    auto n = [](int v) { return QStringLiteral("%1").arg(v, 6); };
    // Line A: two spaces, mode, a space, the interval in whole seconds in four characters, six
    // spaces, then the New and Def browser rectangles; sample window 1 gives mode 3 and seconds
    // 10.
    QString s = QStringLiteral("  ") + (modeField.isNull() ? QString::number(r.mode) : modeField) + u' ' +
        (secondsField.isNull() ? QStringLiteral("%1").arg(r.interval / 1000, 4) : secondsField) + QString(6, u' ');
    s += n(r.browserNew.left) + "  " + n(r.browserNew.top) + "  " + n(r.browserNew.width) + "  " +
        n(r.browserNew.height);
    s += QString(6, u' ');
    s += n(r.browserDef.left) + "  " + n(r.browserDef.top) + "  " + n(r.browserDef.width) + "  " +
        n(r.browserDef.height);
    return s;
}

inline QString panelLineB(const revo::PanelRow &r)
{
    auto n = [](int v) { return QStringLiteral("%1").arg(v, 6); };
    // Line B holds the New and Def frame rectangles after seven spaces.
    QString s = QString(7, u' ');
    s += n(r.frameNew.left) + "  " + n(r.frameNew.top) + "  " + n(r.frameNew.width) + "  " + n(r.frameNew.height);
    s += QString(6, u' ');
    s += n(r.frameDef.left) + "  " + n(r.frameDef.top) + "  " + n(r.frameDef.width) + "  " + n(r.frameDef.height);
    return s;
}

// lineA overrides the line A of a window (1..5) when given.
inline QString versionFileText(const QString &versionField, const QList<revo::PanelRow> &rows,
                               const QHash<int, QString> &lineA = {})
{
    QStringList a, b;
    for (int t = 1; t <= 5; ++t) {
        a << lineA.value(t, panelLineA(rows.at(t - 1)));
        b << panelLineB(rows.at(t - 1));
    }
    // The record is V and the version field, the five A lines, a ----- line and the five B lines,
    // wrapped by a first line and the begin and end markers.
    const QString record = u'V' + versionField + "\r\n" + a.join("\r\n") + "\r\n-----\r\n" + b.join("\r\n");
    return "version file\r\n198964ChinaBeiJingBegin\r\n" + record + "\r\n198964ChinaBeiJingEnd\r\n";
}

inline QList<revo::PanelRow> sampleRows()
{
    QList<revo::PanelRow> rows;
    for (int t = 1; t <= 5; ++t) {
        revo::PanelRow r;
        // Every value depends on t so a shifted or swapped window shows; intervals are whole
        // seconds so they survive line A's division by 1000, and browserDef.left is negative.
        r.mode = t + 2;
        r.interval = t * 10000;
        r.browserNew = {t, 20 + t, 3000 + t, 1500 + t};
        r.browserDef = {-t, 40 + t, 2000 + t, 1400 + t};
        r.frameNew = {100 + t, 200 + t, 3100 + t, 1600 + t};
        r.frameDef = {300 + t, 400 + t, 2100 + t, 1700 + t};
        rows << r;
    }
    return rows;
}
