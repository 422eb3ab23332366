// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/wavedevice.h"

#include "media/medialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace revo {

WaveDevice::~WaveDevice()
{
    // The output is closed before the samples are freed, since fill() reads from m_samples.
    closeOutput();
    if (m_samples)
        SDL_FreeWAV(m_samples);
}

bool WaveDevice::open(const QString &file)
{
    // Read whole into memory: a FIFO, a device or a runaway file is no tune.
    constexpr qint64 MaxWaveBytes = 512 * 1024 * 1024;
    const std::optional<QByteArray> bytes = readTune(file, MaxWaveBytes);
    if (!bytes)
        return false;
    SDL_RWops *stream = SDL_RWFromConstMem(bytes->constData(), static_cast<int>(bytes->size()));
    // SDL frees the stream itself (freesrc 1) whether or not the load succeeds; bytes outlives the
    // call.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &m_spec, &m_samples, &m_size)) {
        qCWarning(lcMedia, "%s is not played: %s", qUtf8Printable(file), SDL_GetError());
        return false;
    }
    // Bytes per frame is bits / 8 times channels, at least 1: 16-bit stereo gives 4, and a
    // 1003-byte buffer is cut to 1000.
    m_frameBytes = std::max(1, SDL_AUDIO_BITSIZE(m_spec.format) / 8 * m_spec.channels);
    m_size -= m_size % m_frameBytes;
    // A sound that lasts no time would only be opened again and again.
    if (m_spec.freq <= 0 || m_size == 0) {
        qCWarning(lcMedia, "%s is not played: it lasts no time", qUtf8Printable(file));
        return false;
    }
    m_spec.samples = AudioSystem::bufferFrames(m_spec.freq);
    return openOutput(m_spec);
}

void WaveDevice::fill(Uint8 *stream, int length)
{
    // At most the remaining bytes are copied and the rest is padded with the format's silence
    // byte; past the end the whole buffer is silence.
    const Uint32 count = std::min<Uint32>(static_cast<Uint32>(length), m_size - m_at);
    std::memcpy(stream, m_samples + m_at, count);
    std::memset(stream + count, m_spec.silence, static_cast<size_t>(length) - count);
    m_at += count;
}

double WaveDevice::bytesToMs(Uint32 bytes) const
{
    // Whole frames only: 176400 bytes at 4 bytes a frame and 44100 Hz give 1000 ms.
    return bytes / m_frameBytes * 1000.0 / m_spec.freq;
}

void WaveDevice::moveTo(double ms)
{
    // Negative times start at 0 and times past the end stop at m_size; floor keeps m_at on a frame
    // boundary.
    const double frame = std::floor(std::max(0.0, ms) * m_spec.freq / 1000.0);
    m_at = static_cast<Uint32>(std::min<double>(frame * m_frameBytes, m_size));
}

double WaveDevice::lengthMs()
{
    return bytesToMs(m_size);
}

} // namespace revo
