// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <SDL.h>

#include <optional>

namespace revo {

// The sound output: SDL's own choice of driver, or its silent real-time "dummy" driver
// when the machine has no sound device, so playback still runs on the clock.
class AudioSystem
{
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem &) = delete;
    AudioSystem &operator=(const AudioSystem &) = delete;

    // Opens an output with exactly this format (SDL converts when the device differs),
    // paused; 0 when even the silent driver fails.
    SDL_AudioDeviceID open(const SDL_AudioSpec &wanted);
    void close(SDL_AudioDeviceID device);
    bool silent() const;

    // About 20 ms of sound a buffer: short enough that closing (which waits for one) is quick.
    static Uint16 bufferFrames(int sampleRate);

private:
    bool m_user = false; // counted among the users of the shared subsystem
};

// Holds the device lock for one scope: the callback runs on SDL's audio thread.
class AudioLock
{
public:
    explicit AudioLock(SDL_AudioDeviceID device) : m_device(device)
    {
        if (m_device)
            SDL_LockAudioDevice(m_device);
    }
    ~AudioLock()
    {
        if (m_device)
            SDL_UnlockAudioDevice(m_device);
    }
    AudioLock(const AudioLock &) = delete;
    AudioLock &operator=(const AudioLock &) = delete;

private:
    SDL_AudioDeviceID m_device;
};

} // namespace revo

#include "media/mediadevice.h"

namespace revo {

// A device whose sound the output pulls through a callback on SDL's audio thread;
// playing, pausing, stopping, seeking and the mode word work the same for every such device.
class PulledAudioDevice : public MediaDevice
{
public:
    explicit PulledAudioDevice(AudioSystem &audio) : m_audio(audio) {}
    ~PulledAudioDevice() override { closeOutput(); }

    void play() override;
    void pause() override;
    void stop() override;
    void seek(double ms) override;
    double positionMs() override;
    QString mode() override;

protected:
    // The whole file, when it is a regular file of at most maxBytes (a FIFO, a device
    // or a runaway file is no tune); what failed goes to the log.
    static std::optional<QByteArray> readTune(const QString &file, qint64 maxBytes);
    // The derived device's destructor calls closeOutput() first: the callback uses its members.
    bool openOutput(SDL_AudioSpec wanted);
    void closeOutput();

    // Called with the device locked (or from the callback itself).
    virtual void fill(Uint8 *stream, int length) = 0;
    virtual bool atEnd() const = 0;
    virtual void moveTo(double ms) = 0;
    virtual double position() const = 0;
    virtual void silence() {}

private:
    enum class Mode { Stopped, Playing, Paused };
    static void callback(void *self, Uint8 *stream, int length);
    void halt(Mode mode);

    AudioSystem &m_audio;
    SDL_AudioDeviceID m_device = 0;
    Mode m_mode = Mode::Stopped;
};

} // namespace revo
