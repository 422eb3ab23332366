// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/sequencer.h"

#include "media/medialog.h"

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace revo {

QString defaultSoundFont()
{
    // This path is fixed: every synthesiser loads this SoundFont, and loading fails when the file
    // is missing.
    return QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
}

SoundFontSynth::SoundFontSynth()
{
    // Null handlers switch off the warning and information messages of FluidSynth.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    m_settings = new_fluid_settings();
    if (!m_settings)
        return;
    fluid_settings_setnum(m_settings, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(m_settings, "synth.gain", 0.5);
    // Samples load when a program selects them: opening does not wait for the whole SoundFont.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    // The synthesiser is driven from one audio thread at a time; its own locking is not needed.
    fluid_settings_setint(m_settings, "synth.threadsafe-api", 0);
    m_synth = new_fluid_synth(m_settings);
    if (m_synth)
        m_soundFont = fluid_synth_sfload(m_synth, QFile::encodeName(defaultSoundFont()).constData(), 1);
}

SoundFontSynth::~SoundFontSynth()
{
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

MidiRenderer::MidiRenderer(MidiSong song, fluid_synth_t *synth, int sampleRate)
    : m_song(std::move(song)), m_synth(synth), m_sampleRate(sampleRate)
{
    // Event times are converted to frame numbers once, with rounding: at 48000 Hz, an event at 250
    // ms falls on frame 12000.
    m_eventFrames.reserve(m_song.events.size());
    for (const MidiEvent &event : m_song.events)
        m_eventFrames.push_back(std::llround(event.ms * sampleRate / 1000.0));
    m_endFrame = std::llround(m_song.lengthMs * sampleRate / 1000.0);
    // A synthesiser may come from the pool still holding notes and controllers of an earlier song,
    // so it starts from a reset.
    fluid_synth_system_reset(m_synth);
}

void MidiRenderer::dispatch(const MidiEvent &event)
{
    const int channel = event.status & 0x0f;
    switch (event.status & 0xf0) {
    case 0x80:
        fluid_synth_noteoff(m_synth, channel, event.data1);
        break;
    case 0x90:
        // By the MIDI standard, a note-on with velocity 0 acts as a note-off.
        if (event.data2)
            fluid_synth_noteon(m_synth, channel, event.data1, event.data2);
        else
            fluid_synth_noteoff(m_synth, channel, event.data1);
        break;
    case 0xa0:
        fluid_synth_key_pressure(m_synth, channel, event.data1, event.data2);
        break;
    case 0xb0:
        fluid_synth_cc(m_synth, channel, event.data1, event.data2);
        break;
    case 0xc0:
        fluid_synth_program_change(m_synth, channel, event.data1);
        break;
    case 0xd0:
        fluid_synth_channel_pressure(m_synth, channel, event.data1);
        break;
    case 0xe0:
        // The seven low bits come from data1 and the seven high bits from data2: data1 0 with
        // data2 64 gives 8192, the centre.
        fluid_synth_pitch_bend(m_synth, channel, event.data1 | event.data2 << 7);
        break;
    }
}

// Writes interleaved stereo floats and splits the request at event frames, so each event sounds at
// its exact frame. With 512 frames asked and the next event 100 frames ahead, 100 frames are
// rendered, the event is dispatched, and 412 follow.
void MidiRenderer::render(float *out, int frames)
{
    while (frames > 0) {
        while (m_next < m_eventFrames.size() && m_eventFrames[m_next] <= m_frame)
            dispatch(m_song.events[m_next++]);
        long long chunk = frames;
        if (m_next < m_eventFrames.size())
            chunk = std::min(chunk, m_eventFrames[m_next] - m_frame);
        // Left and right share one buffer, at offsets 0 and 1 with a stride of 2.
        fluid_synth_write_float(m_synth, static_cast<int>(chunk), out, 0, 2, out, 1, 2);
        out += 2 * chunk;
        frames -= static_cast<int>(chunk);
        m_frame += chunk;
    }
}

void MidiRenderer::seek(double ms)
{
    // The target is clamped to the song, so a seek past the end lands at the end and a negative
    // seek lands at the start.
    const long long target = std::clamp<long long>(std::llround(ms * m_sampleRate / 1000.0), 0, m_endFrame);
    fluid_synth_system_reset(m_synth);
    m_next = 0;
    // Programs, controllers and bends before the new position still apply; notes do not.
    for (; m_next < m_eventFrames.size() && m_eventFrames[m_next] < target; ++m_next) {
        const unsigned kind = m_song.events[m_next].status & 0xf0;
        // Note-off, note-on and key pressure are skipped, so no note from before the target starts
        // or hangs.
        if (kind != 0x80 && kind != 0x90 && kind != 0xa0)
            dispatch(m_song.events[m_next]);
    }
    m_frame = target;
}

void MidiRenderer::silence()
{
    fluid_synth_all_sounds_off(m_synth, -1);
}

double MidiRenderer::positionMs() const
{
    // Rendering may run past the song, but the reported position stops at its length.
    return std::min(m_frame, m_endFrame) * 1000.0 / m_sampleRate;
}

std::unique_ptr<SoundFontSynth> SynthPool::take()
{
    // At most one spare is kept. A new synthesiser is made only when there is no spare, and one
    // whose setup failed comes back as null.
    if (m_spare)
        return std::move(m_spare);
    auto synth = std::make_unique<SoundFontSynth>();
    return synth->ok() ? std::move(synth) : nullptr;
}

void SynthPool::giveBack(std::unique_ptr<SoundFontSynth> synth)
{
    // A null synthesiser leaves the current spare in place.
    if (synth)
        m_spare = std::move(synth);
}

SequencerDevice::~SequencerDevice()
{
    // The output is closed before the renderer goes, since fill renders through it. The renderer
    // is destroyed before its synthesiser is handed back to the pool.
    closeOutput();
    m_renderer.reset();
    m_synths.giveBack(std::move(m_synth));
}

bool SequencerDevice::open(const QString &file)
{
    // A FIFO or device would never end; a tune is far smaller than this.
    constexpr qint64 MaxMidiBytes = 16 * 1024 * 1024;
    const std::optional<QByteArray> bytes = readTune(file, MaxMidiBytes);
    if (!bytes)
        return false;
    std::optional<MidiSong> song = parseMidiFile(*bytes);
    if (!song) {
        qCWarning(lcMedia, "%s is not played: no standard MIDI file, too many notes or no length",
                  qUtf8Printable(file));
        return false;
    }
    m_synth = m_synths.take();
    if (!m_synth) {
        qCWarning(lcMedia, "%s is not played: the SoundFont %s cannot be loaded", qUtf8Printable(file),
                  qUtf8Printable(defaultSoundFont()));
        return false;
    }
    // The renderer holds the synthesiser as a raw pointer, while m_synth keeps ownership and
    // outlives it.
    m_renderer = std::make_unique<MidiRenderer>(std::move(*song), m_synth->synth(), SoundFontSynth::SampleRate);
    SDL_AudioSpec wanted{};
    wanted.freq = SoundFontSynth::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // The output format is stereo 32-bit floats at the synthesiser's rate, matching what render
    // writes.
    wanted.samples = AudioSystem::bufferFrames(wanted.freq);
    return openOutput(wanted);
}

void SequencerDevice::fill(Uint8 *stream, int length)
{
    // The byte count becomes frames of two floats each: 4096 bytes are 512 frames.
    m_renderer->render(reinterpret_cast<float *>(stream), length / static_cast<int>(2 * sizeof(float)));
}

} // namespace revo
