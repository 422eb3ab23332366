// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/audiosystem.h"
#include "media/midifile.h"

#include <memory>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace revo {

// The General MIDI SoundFont from the system's sound fonts.
QString defaultSoundFont();

// A FluidSynth synthesiser with the General MIDI SoundFont loaded.
class SoundFontSynth
{
public:
    static constexpr int SampleRate = 44100;

    SoundFontSynth();
    ~SoundFontSynth();
    SoundFontSynth(const SoundFontSynth &) = delete;
    SoundFontSynth &operator=(const SoundFontSynth &) = delete;

    bool ok() const { return m_soundFont >= 0; }
    fluid_synth_t *synth() const { return m_synth; }

private:
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    int m_soundFont = -1;
};

// Plays a song into a synthesiser, sample-exact, without any output: the caller pulls samples.
class MidiRenderer
{
public:
    MidiRenderer(MidiSong song, fluid_synth_t *synth, int sampleRate);

    void render(float *interleavedStereo, int frames);
    void seek(double ms); // silences, then restores programs and controllers up to there
    void silence();
    double lengthMs() const { return m_song.lengthMs; }
    double positionMs() const;
    bool atEnd() const { return m_frame >= m_endFrame; }

private:
    void dispatch(const MidiEvent &event);

    MidiSong m_song;
    std::vector<long long> m_eventFrames;
    fluid_synth_t *m_synth;
    int m_sampleRate;
    long long m_frame = 0;
    long long m_endFrame = 0;
    size_t m_next = 0;
};

// Keeps one loaded synthesiser between songs, so opening the next song does not reload the SoundFont.
class SynthPool
{
public:
    std::unique_ptr<SoundFontSynth> take();
    void giveBack(std::unique_ptr<SoundFontSynth> synth);

private:
    std::unique_ptr<SoundFontSynth> m_spare;
};

// "Sequencer": MIDI files through FluidSynth to the sound output.
class SequencerDevice : public PulledAudioDevice
{
public:
    SequencerDevice(AudioSystem &audio, SynthPool &synths) : PulledAudioDevice(audio), m_synths(synths) {}
    ~SequencerDevice() override;

    bool open(const QString &file) override;
    double lengthMs() override { return m_renderer->lengthMs(); }

private:
    void fill(Uint8 *stream, int length) override;
    bool atEnd() const override { return m_renderer->atEnd(); }
    void moveTo(double ms) override { m_renderer->seek(ms); }
    double position() const override { return m_renderer->positionMs(); }
    void silence() override { m_renderer->silence(); }

    SynthPool &m_synths;
    std::unique_ptr<SoundFontSynth> m_synth;
    std::unique_ptr<MidiRenderer> m_renderer;
};

} // namespace revo
