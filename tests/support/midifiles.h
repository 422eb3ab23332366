// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notelist.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QString>

// MIDI files for the tests, all written from note lists (tools/tunegen).
inline QByteArray midiBytes(const char *noteList)
{
    const tunegen::MidiResult midi = tunegen::midiFromNoteList(noteList);
    if (!midi.error.empty())
        qWarning("note list: %s", midi.error.c_str());
    return QByteArray(reinterpret_cast<const char *>(midi.bytes.data()), static_cast<qsizetype>(midi.bytes.size()));
}

// A one-note tune lasting `milliseconds`, for music that ends soon: one whole
// note, its tempo chosen so that it lasts exactly that long.
inline bool writeShortMidi(const QString &path, int milliseconds)
{
    const QByteArray bytes = midiBytes(QStringLiteral("tempo %1\ntrack piano program 0 velocity 100\nc4/1\n")
                                           .arg(240000 / milliseconds)
                                           .toLatin1()
                                           .constData());
    return !bytes.isEmpty() && writeBytes(path, bytes);
}
