// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/midifile.h"

#include <algorithm>
#include <map>

namespace revo {

namespace {

// Reads bytes from the half-open range [begin, end) of the buffer. Reading past the end yields 0
// and clears ok() instead of failing, so callers check ok() once after a group of reads.
class Reader
{
public:
    Reader(const QByteArray &bytes, qsizetype begin, qsizetype end)
        : m_data(reinterpret_cast<const unsigned char *>(bytes.constData())), m_at(begin), m_end(end)
    {}
    bool atEnd() const { return m_at >= m_end; }
    bool ok() const { return m_ok; }
    unsigned byte()
    {
        if (m_at >= m_end) {
            m_ok = false;
            return 0;
        }
        return m_data[m_at++];
    }
    unsigned peek() const { return m_at < m_end ? m_data[m_at] : 0; }
    // The most significant byte comes first: for width 2, the bytes 0x01 0x02 give 258.
    unsigned long bigEndian(int width)
    {
        unsigned long value = 0;
        while (width--)
            value = value << 8 | byte();
        return value;
    }
    // A variable-length quantity carries seven bits per byte, with the high bit set on every byte
    // but the last, so 0x81 0x00 gives 128. A fourth byte that still has its high bit set clears
    // ok().
    unsigned long varLen()
    {
        unsigned long value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned b = byte();
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80))
                return value;
        }
        m_ok = false;
        return value;
    }
    // A count beyond the remaining bytes moves to the end and clears ok(), so a bad chunk length
    // cannot point outside the buffer.
    void skip(unsigned long count)
    {
        if (count > static_cast<unsigned long>(m_end - m_at)) {
            m_ok = false;
            m_at = m_end;
        } else {
            m_at += static_cast<qsizetype>(count);
        }
    }
    qsizetype offset() const { return m_at; }

private:
    const unsigned char *m_data;
    qsizetype m_at;
    qsizetype m_end;
    bool m_ok = true;
};

struct TickEvent
{
    unsigned long tick;
    MidiEvent event;
};

} // namespace

std::optional<MidiSong> parseMidiFile(const QByteArray &bytes)
{
    Reader file(bytes, 0, bytes.size());
    if (file.bigEndian(4) != 0x4d546864) // "MThd"
        return std::nullopt;
    const unsigned long headerLength = file.bigEndian(4);
    const unsigned long format = file.bigEndian(2);
    const unsigned long trackCount = file.bigEndian(2);
    const unsigned long division = file.bigEndian(2);
    // A division of 0 would divide by zero in the tick conversion below.
    if (!file.ok() || headerLength < 6 || format > 2 || division == 0)
        return std::nullopt;
    // Header bytes beyond the six read are skipped, so longer headers are accepted.
    file.skip(headerLength - 6);

    std::vector<TickEvent> events;
    std::map<unsigned long, double> tempos; // tick -> microseconds per quarter note
    unsigned long lastTick = 0;
    unsigned long tracksRead = 0;
    // Stops after trackCount MTrk chunks or at the end of the file, whichever comes first. A file
    // declaring more tracks than it holds still yields the tracks it has.
    while (!file.atEnd() && tracksRead < trackCount) {
        const unsigned long tag = file.bigEndian(4);
        const unsigned long length = file.bigEndian(4);
        if (!file.ok())
            return std::nullopt;
        const qsizetype begin = file.offset();
        // The outer reader moves past the whole chunk before the track is parsed, so a track that
        // stops early does not shift the position of the next chunk.
        file.skip(length);
        if (tag != 0x4d54726b) // chunks other than "MTrk" are skipped
            continue;
        ++tracksRead;
        // A track cut short by the end of the file is read as far as it goes.
        Reader track(bytes, begin, std::min<qsizetype>(begin + static_cast<qsizetype>(length), bytes.size()));
        unsigned long tick = 0;
        unsigned runningStatus = 0;
        // Under running status, a data byte in status position reuses the last channel status.
        // With none yet, the rest of the track is abandoned and the events already read are kept.
        while (!track.atEnd()) {
            tick += track.varLen();
            unsigned status = track.peek();
            if (status & 0x80)
                track.byte();
            else if (runningStatus)
                status = runningStatus;
            else
                break;
            if (status == 0xff) {
                const unsigned type = track.byte();
                const unsigned long size = track.varLen();
                // A set-tempo meta event holds three bytes of microseconds per quarter note. Meta
                // and system messages leave runningStatus unchanged.
                if (type == 0x51 && size == 3)
                    tempos[tick] = static_cast<double>(track.bigEndian(3));
                else
                    track.skip(size);
                // End of track stops this track even when its chunk holds more bytes.
                if (type == 0x2f)
                    break;
            } else if (status == 0xf0 || status == 0xf7) {
                track.skip(track.varLen());
            } else if (status >= 0x80 && status < 0xf0) {
                runningStatus = status;
                MidiEvent event;
                event.status = static_cast<unsigned char>(status);
                event.data1 = static_cast<unsigned char>(track.byte() & 0x7f);
                const unsigned kind = status & 0xf0;
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                if (kind != 0xc0 && kind != 0xd0)
                    event.data2 = static_cast<unsigned char>(track.byte() & 0x7f);
                if (!track.ok())
                    break;
                // Far more than any tune holds: parsing and queueing them would
                // hold up the window that opens the file.
                if (events.size() >= MaxMidiEvents)
                    return std::nullopt;
                events.push_back({tick, event});
            } else {
                break; // system real-time bytes do not belong in a file
            }
            if (!track.ok())
                break;
        }
        // The longest track sets the song length, trailing delta times included.
        lastTick = std::max(lastTick, tick);
    }
    // A piece that lasts no time would only be opened again and again.
    if (tracksRead == 0 || lastTick == 0)
        return std::nullopt;

    // The sort is stable, so events on the same tick keep their track and file order, for example
    // a program change before a note-on at tick 0.
    std::stable_sort(events.begin(), events.end(),
                     [](const TickEvent &a, const TickEvent &b) { return a.tick < b.tick; });

    // Ticks to milliseconds through the tempo map (or the SMPTE frame rate).
    struct Segment
    {
        unsigned long tick;
        double ms;
        double tempo;
    };
    // Before any tempo event, 500000 microseconds per quarter note applies. With division 480,
    // tick 960 is 960 × 500000 / 1000 / 480 = 1000 ms.
    std::vector<Segment> segments{{0, 0.0, 500000.0}};
    for (const auto &[tick, tempo] : tempos) {
        const Segment &last = segments.back();
        // Each tempo change starts a segment whose start time adds the duration of the previous
        // segment, so time grows linearly within a segment.
        segments.push_back({tick, last.ms + (tick - last.tick) * last.tempo / 1000.0 / division, tempo});
    }
    auto toMs = [&](unsigned long tick) {
        // With the top bit set, the high byte is a negative frame rate and the low byte is ticks
        // per frame. For example, 25 frames of 40 ticks give 1000 ticks a second, so tick 500 is
        // 500 ms; 29 is taken as 29.97 frames.
        if (division & 0x8000) {
            const int framesPerSecond = -static_cast<signed char>(division >> 8);
            const double ticksPerSecond = (framesPerSecond == 29 ? 29.97 : framesPerSecond) * (division & 0xff);
            return ticksPerSecond > 0 ? tick * 1000.0 / ticksPerSecond : 0.0;
        }
        // Finds the last segment starting at or before the tick. The segment at tick 0 ensures one
        // exists, and a tempo event at tick 0 replaces the default because upper_bound lands after
        // both segments.
        const auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                            [](unsigned long t, const Segment &s) { return t < s.tick; });
        const Segment &segment = *(after - 1);
        return segment.ms + (tick - segment.tick) * segment.tempo / 1000.0 / division;
    };

    MidiSong song;
    song.events.reserve(events.size());
    for (TickEvent &tickEvent : events) {
        tickEvent.event.ms = toMs(tickEvent.tick);
        song.events.push_back(tickEvent.event);
    }
    song.lengthMs = toMs(lastTick);
    return song;
}

} // namespace revo
