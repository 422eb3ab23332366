// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/audiosystem.h"

namespace revo {

// "Waveaudio": WAV files (PCM, float, ADPCM, a-law, mu-law) to the sound output.
class WaveDevice : public PulledAudioDevice
{
public:
    explicit WaveDevice(AudioSystem &audio) : PulledAudioDevice(audio) {}
    ~WaveDevice() override;

    bool open(const QString &file) override;
    double lengthMs() override;

private:
    void fill(Uint8 *stream, int length) override;
    bool atEnd() const override { return m_at >= m_size; }
    void moveTo(double ms) override;
    double position() const override { return bytesToMs(m_at); }
    double bytesToMs(Uint32 bytes) const;

    SDL_AudioSpec m_spec{};
    Uint8 *m_samples = nullptr;
    Uint32 m_size = 0;
    Uint32 m_at = 0;
    Uint32 m_frameBytes = 1;
};

} // namespace revo
