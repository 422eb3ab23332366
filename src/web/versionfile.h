// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "web/paneltable.h"

#include <QList>
#include <QString>

namespace revo {

inline const QString VersionFilePath = QStringLiteral("/cn/cyclora/version/version220.txt");
inline const QString VersionBeginMarker = QStringLiteral("198964ChinaBeiJingBegin");
inline const QString VersionEndMarker = QStringLiteral("198964ChinaBeiJingEnd");
// A reply larger than this is not a version file.
inline constexpr qint64 VersionFileMaxBytes = 1024 * 1024;
// The rotation timers take at most this many milliseconds.
inline constexpr int LongestRotationInterval = 65535;
// Panels are laid out for screens up to 3840 pixels either way (a 4K
// screen, landscape or portrait) at 96 dpi: no size beyond that, no position
// further than that off the window. The engine's memory grows with a panel's
// area (999999 twips took it past 20 GB), so a line beyond them is faulty.
inline constexpr int LargestPanelTwips = 3840 * 15;

struct VersionFile
{
    enum Status {
        NoRecord,   // a marker is missing or out of order
        BadVersion, // the version field is not a number
        Newer,      // a newer version is published; panels not read
        Panels,     // rows holds the panel lines read before any faulty one
    };
    Status status = NoRecord;
    double published = 0;
    QList<PanelRow> rows; // rows[0] is window 1
    bool complete() const { return status == Panels && rows.size() == LastPanelWindow; }
};

// The record between the markers of the text, with its fixed positions and
// CRLF line breaks counted as two characters each.
VersionFile parseVersionFile(const QString &text, int runningVersion);

} // namespace revo
