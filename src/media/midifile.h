// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace revo {

// One channel message of a standard MIDI file, placed in time by the file's tempo map.
struct MidiEvent
{
    double ms = 0;
    unsigned char status = 0;
    unsigned char data1 = 0;
    unsigned char data2 = 0;
};

struct MidiSong
{
    std::vector<MidiEvent> events; // all tracks merged, in time order
    double lengthMs = 0;           // up to the last track's end
};

inline constexpr std::size_t MaxMidiEvents = 200000;
// Reads a standard MIDI file (formats 0, 1 and 2); nothing when the bytes are
// not one, when it holds more than MaxMidiEvents messages, or when it lasts no time.
std::optional<MidiSong> parseMidiFile(const QByteArray &bytes);

} // namespace revo
