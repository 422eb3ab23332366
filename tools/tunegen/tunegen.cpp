// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a standard MIDI file from a note list: tunegen <notes-file> <output.mid>
#include "notelist.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tunegen <notes-file> <output.mid>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "tunegen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const tunegen::MidiResult midi = tunegen::midiFromNoteList(text.str());
    if (!midi.error.empty()) {
        std::fprintf(stderr, "%s:%s\n", argv[1], midi.error.c_str());
        return 1;
    }
    // Written to a temporary name first so a failed write never leaves half a file behind.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(midi.bytes.data()), static_cast<std::streamsize>(midi.bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "tunegen: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "tunegen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
