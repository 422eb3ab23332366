// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tunegen {

// A standard MIDI file (format 1) from a note list, or the first error with its line number.
//
// The note list, one statement per line, '#' starts a comment, '|' bar lines are ignored:
//   tempo 96                       quarter notes per minute, once before the first track
//   track <name> program <0-127> velocity <1-127>
//   f4/4.  bb2/2  f3+a3+c4/1  r/8  notes: name, accidental (#, b), octave (c4 = 60), /length, dots
struct MidiResult
{
    std::vector<unsigned char> bytes;
    std::string error;
};

MidiResult midiFromNoteList(const std::string &text);

} // namespace tunegen
