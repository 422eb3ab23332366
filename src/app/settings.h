// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"
#include "storage/textfile.h"

#include <QString>
#include <QStringList>

namespace revo {

struct SpeedSettings
{
    int speed = 1;                             // 1..10: curve step speed / 10
    int thickness = 3;                         // 1..100: pen width
    ColourScheme scheme = ColourScheme::Black; // the file's grey level: 255 black, 0 white
};

struct MusicSettings
{
    QString file;        // full path of the background music
    bool playing = true; // the file's "1"; "0" stopped
};

struct SelectionSettings
{
    int showMan = 1;
    int showWoman = 1;
};

inline const QString SpeedFile = QStringLiteral("speed.txt");
inline const QString MusicFile = QStringLiteral("music.txt");
inline const QString SelectionFile = QStringLiteral("manwoman.txt");
inline const QString DefaultMusicName = QStringLiteral("FRNDSHIP.MID");

QString defaultMusicPath(const QString &folder);

// Each reader creates a missing file with its default line. A value that is
// missing or not a number takes its default; the rest of the line is still read.
// Only a grey level of 255 is black and only a playing flag of "1" plays, as the
// chart and the music have always taken them.
SpeedSettings readOrCreateSpeed(const QString &folder, WriteResult *created = nullptr);
MusicSettings readOrCreateMusic(const QString &folder, WriteResult *created = nullptr);
SelectionSettings readOrCreateSelection(const QString &folder, WriteResult *created = nullptr);

// The same rules on a record already split into fields.
SpeedSettings speedFromRecord(const QStringList &fields);
MusicSettings musicFromRecord(const QStringList &fields, const QString &folder);
SelectionSettings selectionFromRecord(const QStringList &fields);

QString speedLine(const SpeedSettings &s);
QString musicLine(const MusicSettings &m);
QString selectionLine(const SelectionSettings &s);

WriteResult writeSpeed(const QString &folder, const SpeedSettings &s);
WriteResult writeMusic(const QString &folder, const MusicSettings &m);
WriteResult writeSelection(const QString &folder, const SelectionSettings &s);

// music.txt holds the path in double quotes, in GBK, on one line: a path
// with a double quote, a line break or a character outside GBK cannot be kept.
bool musicPathStorable(const QString &path);

// A music path written on another system (backslashes, another folder) that
// does not exist here falls back to the file of the same name in our folder.
QString resolveMusicPath(const QString &folder, const QString &stored);

} // namespace revo
