// SPDX-License-Identifier: GPL-3.0-or-later
#include "notelist.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tunegen {

namespace {

// A whole note is Division * 4 = 1920 ticks, which lengthTicks divides.
constexpr int Division = 480; // ticks per quarter note

// An event at an absolute tick; the delta time is written only when the track is serialized.
struct TrackEvent
{
    long tick;
    // The name meta event uses -1, note-offs and the program change use 0, and note-ons use 1, so
    // a note ending at a tick is released before the same pitch sounds again there.
    int order; // note-offs before note-ons at the same tick
    std::vector<unsigned char> data;
};

struct Track
{
    std::string name;
    int channel = 0;
    int program = 0;
    int velocity = 90;
    // Running position where the next note or rest starts.
    long tick = 0;
    std::vector<TrackEvent> events;
};

// MIDI variable-length quantity: seven bits per byte, most significant group first, the top bit
// set on every byte except the last; 200 becomes 0x81 0x48.
void putVarLen(std::vector<unsigned char> &out, unsigned long value)
{
    unsigned char bytes[5];
    int count = 0;
    do {
        bytes[count++] = value & 0x7f;
        value >>= 7;
    } while (value);
    while (count > 1)
        out.push_back(bytes[--count] | 0x80);
    out.push_back(bytes[0]);
}

// Writes the low `width` bytes of value, most significant first; higher bits are dropped.
void putBigEndian(std::vector<unsigned char> &out, unsigned long value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out.push_back((value >> shift) & 0xff);
}

// A chunk is its four-character tag, a four-byte big-endian body length, then the body.
void putChunk(std::vector<unsigned char> &out, const char *tag, const std::vector<unsigned char> &body)
{
    out.insert(out.end(), tag, tag + 4);
    putBigEndian(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// Events are taken by value so sorting leaves the caller's list alone; the stable sort keeps chord
// notes with equal tick and order in written order.
std::vector<unsigned char> trackChunkBody(std::vector<TrackEvent> events, long endTick)
{
    std::stable_sort(events.begin(), events.end(), [](const TrackEvent &a, const TrackEvent &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<unsigned char> body;
    long tick = 0;
    for (const TrackEvent &event : events) {
        putVarLen(body, event.tick - tick);
        tick = event.tick;
        body.insert(body.end(), event.data.begin(), event.data.end());
    }
    // Every track gets its end-of-track event at the common endTick, so all tracks last equally
    // long.
    putVarLen(body, endTick - tick);
    body.insert(body.end(), {0xff, 0x2f, 0x00});
    return body;
}

// "f#4" -> 66; -1 when the text is not a note name.
int noteNumber(const std::string &name)
{
    // Semitones above C for each letter, indexed from 'a'.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (name.empty() || name[0] < 'a' || name[0] > 'g')
        return -1;
    int note = semitones[name[0] - 'a'];
    size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        note += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        return -1;
    // The octave is a single digit: c4 gives 12 * 5 + 0 = 60 and f#4 gives 66; g#9 would be 128
    // and is refused.
    const int midi = 12 * (name[at] - '0' + 1) + note;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

// "4." -> ticks of a dotted quarter; -1 when invalid.
long lengthTicks(const std::string &text)
{
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    // At most four digits, which keeps stoi in range.
    if (digits == 0 || digits > 4)
        return -1;
    const int denominator = std::stoi(text.substr(0, digits));
    // The denominator must divide 1920 evenly: 3 gives 640 ticks, 7 is refused.
    if (denominator <= 0 || (Division * 4) % denominator != 0)
        return -1;
    long ticks = Division * 4 / denominator;
    long added = ticks;
    // Each dot adds half of the previous addition: "4." is 480 + 240 = 720; "64" is 30, "64." is
    // 45, and "64.." is refused because 15 has no whole half.
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] != '.' || added % 2)
            return -1;
        added /= 2;
        ticks += added;
    }
    return ticks;
}

} // namespace

MidiResult midiFromNoteList(const std::string &text)
{
    MidiResult result;
    std::vector<Track> tracks;
    // 500000 microseconds per quarter note is 120 beats per minute, used when no tempo line
    // appears.
    long microsecondsPerQuarter = 500000;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // Clears any bytes already written so a failed result carries only the error.
    auto fail = [&](const std::string &message) {
        result.error = "line " + std::to_string(lineNumber) + ": " + message;
        result.bytes.clear();
        return result;
    };

    while (std::getline(lines, line)) {
        ++lineNumber;
        // '#' is also the sharp sign: only a '#' that starts a word opens a comment.
        for (size_t i = 0; i < line.size(); ++i) {
            // A '#' right after a letter, as in "f#4", is a sharp and stays.
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.resize(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word.empty())
            continue;
        if (word == "tempo") {
            int bpm = 0;
            // Only one tempo is stored for the whole file, so it must come before any track.
            if (!(words >> bpm) || bpm <= 0 || !tracks.empty())
                return fail("tempo needs a positive number before the first track");
            // 96 beats per minute gives 60000000 / 96 = 625000.
            microsecondsPerQuarter = 60000000L / bpm;
            continue;
        }
        if (word == "track") {
            Track track;
            std::string key;
            int value = 0;
            if (!(words >> track.name))
                return fail("track needs a name");
            while (words >> key >> value) {
                if (key == "program" && value >= 0 && value <= 127)
                    track.program = value;
                else if (key == "velocity" && value >= 1 && value <= 127)
                    track.velocity = value;
                else
                    return fail("unknown track setting " + key);
            }
            // Channel 9 (the tenth) is skipped, so tracks take channels 0 to 8 and 10 to 15,
            // allowing at most 15 tracks.
            track.channel = static_cast<int>(tracks.size()) >= 9 ? static_cast<int>(tracks.size()) + 1
                                                                 : static_cast<int>(tracks.size());
            if (track.channel > 15)
                return fail("too many tracks");
            // Program change at tick 0, ordered after the track name.
            track.events.push_back(
                {0, 0, {static_cast<unsigned char>(0xc0 | track.channel), static_cast<unsigned char>(track.program)}});
            tracks.push_back(track);
            continue;
        }
        if (tracks.empty())
            return fail("notes before the first track");
        // Note lines belong to the latest track and continue from where its previous line ended.
        Track &track = tracks.back();
        // A do-while because the first word was already read; "continue" on a bar line still reads
        // the next word.
        do {
            if (word == "|")
                continue;
            const size_t slash = word.find('/');
            if (slash == std::string::npos)
                return fail("note without a length: " + word);
            const long ticks = lengthTicks(word.substr(slash + 1));
            if (ticks < 0)
                return fail("bad length: " + word);
            const std::string pitches = word.substr(0, slash);
            if (pitches != "r") {
                std::istringstream chord(pitches);
                std::string name;
                // Each '+'-separated pitch of a chord gets the same start and end tick.
                while (std::getline(chord, name, '+')) {
                    const int note = noteNumber(name);
                    if (note < 0)
                        return fail("bad note: " + name);
                    const auto status = static_cast<unsigned char>(track.channel);
                    track.events.push_back(
                        {track.tick,
                         1,
                         {static_cast<unsigned char>(0x90 | status), static_cast<unsigned char>(note),
                          static_cast<unsigned char>(track.velocity)}});
                    track.events.push_back(
                        {track.tick + ticks,
                         0,
                         {static_cast<unsigned char>(0x80 | status), static_cast<unsigned char>(note), 0}});
                }
            }
            // A rest "r" only advances time here.
            track.tick += ticks;
        } while (words >> word);
    }
    if (tracks.empty())
        return fail("no tracks");

    // The longest track sets where every track ends.
    long endTick = 0;
    for (const Track &track : tracks)
        endTick = std::max(endTick, track.tick);

    std::vector<unsigned char> &out = result.bytes;
    // Header chunk: tag, length 6, format 1, followed by track count and division.
    out.insert(out.end(), {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1});
    // The count includes the conductor track written first.
    putBigEndian(out, tracks.size() + 1, 2);
    putBigEndian(out, Division, 2);

    std::vector<TrackEvent> conductor;
    // Tempo meta event: three bytes of microseconds per quarter note, big-endian.
    conductor.push_back({0,
                         0,
                         {0xff, 0x51, 0x03, static_cast<unsigned char>(microsecondsPerQuarter >> 16),
                          static_cast<unsigned char>(microsecondsPerQuarter >> 8),
                          static_cast<unsigned char>(microsecondsPerQuarter)}});
    // Time signature 4/4, the denominator given as a power of two, with 24 MIDI clocks per click
    // and 8 thirty-second notes per quarter.
    conductor.push_back({0, 0, {0xff, 0x58, 0x04, 4, 2, 24, 8}});
    putChunk(out, "MTrk", trackChunkBody(conductor, endTick));
    for (const Track &track : tracks) {
        std::vector<TrackEvent> events = track.events;
        std::vector<unsigned char> name = {0xff, 0x03};
        putVarLen(name, track.name.size());
        name.insert(name.end(), track.name.begin(), track.name.end());
        // Order -1 puts the track name before the program change at tick 0.
        events.insert(events.begin(), {0, -1, name});
        putChunk(out, "MTrk", trackChunkBody(events, endTick));
    }
    return result;
}

} // namespace tunegen
