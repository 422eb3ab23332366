// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/audiosystem.h"

#include "media/medialog.h"
#include "storage/textfile.h"

#include <alsa/asoundlib.h>

namespace revo {

namespace {

// SDL's audio subsystem is one per process; every AudioSystem shares it, so one layer
// going away never closes another layer's outputs.
struct SharedAudio
{
    // The number of `AudioSystem` objects that have opened an output at least once.
    int users = 0;
    // Outputs open now, across every instance. It is used to decide whether restarting the
    // subsystem is allowed.
    int openDevices = 0;
    bool initialised = false;
    // Set once SDL runs on the "dummy" driver. Every later `open` then goes straight to it.
    bool silent = false;
};

SharedAudio &shared()
{
    // One function-local static, built at first use and shared by all instances.
    static SharedAudio state;
    return state;
}

// Probing for a sound card that is not there is normal here, not worth lines on stderr.
void ignoreAlsaMessage(const char *, int, const char *, int, const char *, ...)
{}

} // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    // An instance that never opened anything was never counted, so it must not decrement.
    if (!m_user)
        return;
    SharedAudio &audio = shared();
    // The last user shuts SDL audio down and resets the state, so a later `open` probes the real
    // drivers again.
    if (--audio.users == 0 && audio.initialised) {
        SDL_AudioQuit();
        audio = SharedAudio();
    }
}

bool AudioSystem::silent() const
{
    return shared().silent;
}

SDL_AudioDeviceID AudioSystem::open(const SDL_AudioSpec &wanted)
{
    SharedAudio &audio = shared();
    if (!m_user) {
        m_user = true;
        ++audio.users;
    }
    if (!audio.initialised) {
        // Installed before `SDL_AudioInit` so the probe's ALSA complaints are swallowed.
        snd_lib_error_set_handler(&ignoreAlsaMessage);
        audio.initialised = SDL_AudioInit(nullptr) == 0;
        // Falls back to SDL's silent "dummy" driver and marks playback as silent.
        if (!audio.initialised) {
            qCWarning(lcMedia, "No sound driver starts (%s); music plays silently", SDL_GetError());
            audio.initialised = SDL_AudioInit("dummy") == 0;
            audio.silent = true;
        }
        if (!audio.initialised) {
            qCWarning(lcMedia, "Not even the silent sound driver starts: %s", SDL_GetError());
            return 0;
        }
    }
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // Switching drivers runs `SDL_AudioQuit`, which would close every open output. It is therefore
    // done only when this is the first output, and otherwise 0 is returned.
    if (device == 0 && !audio.silent && audio.openDevices == 0) {
        // No usable sound device: from now on play silently in real time.
        qCWarning(lcMedia, "No sound device opens (%s); music plays silently", SDL_GetError());
        SDL_AudioQuit();
        audio.initialised = SDL_AudioInit("dummy") == 0;
        audio.silent = true;
        if (audio.initialised)
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device)
        ++audio.openDevices;
    else
        qCWarning(lcMedia, "No sound output opens: %s", SDL_GetError());
    return device;
}

Uint16 AudioSystem::bufferFrames(int sampleRate)
{
    Uint16 frames = 256;
    // For example 44100 / 50 = 882 gives 256, 512, 1024, stopping at 1024. 8000 Hz stays at 256.
    // The result is capped at 4096.
    while (frames < 4096 && frames < sampleRate / 50)
        frames *= 2;
    return frames;
}

void AudioSystem::close(SDL_AudioDeviceID device)
{
    // A failed open returned 0, which was never counted, so it is neither closed nor decremented.
    if (!device)
        return;
    SDL_CloseAudioDevice(device);
    --shared().openDevices;
}

} // namespace revo

namespace revo {

std::optional<QByteArray> PulledAudioDevice::readTune(const QString &file, qint64 maxBytes)
{
    BytesRead read = readFileBytes(file, maxBytes);
    if (!read.bytes)
        qCWarning(lcMedia, "%s is not played: %s", qUtf8Printable(file), qUtf8Printable(read.cause));
    return std::move(read.bytes);
}

bool PulledAudioDevice::openOutput(SDL_AudioSpec wanted)
{
    // SDL calls back with `this`, which forwards to the derived class's `fill`.
    wanted.callback = &PulledAudioDevice::callback;
    wanted.userdata = this;
    m_device = m_audio.open(wanted);
    return m_device != 0;
}

void PulledAudioDevice::closeOutput()
{
    // Closing waits for a running callback to return.
    m_audio.close(m_device);
    // Later locks and closes see 0 and do nothing.
    m_device = 0;
}

void PulledAudioDevice::callback(void *self, Uint8 *stream, int length)
{
    static_cast<PulledAudioDevice *>(self)->fill(stream, length);
}

void PulledAudioDevice::play()
{
    {
        // `atEnd` and `moveTo` run under the lock because the callback reads the same position.
        // Unpausing waits until the lock is released.
        AudioLock lock(m_device);
        if (atEnd())
            moveTo(0);
        m_mode = Mode::Playing;
    }
    SDL_PauseAudioDevice(m_device, 0);
}

void PulledAudioDevice::halt(Mode mode)
{
    // Pausing first stops further callbacks. `silence` then runs under the lock.
    SDL_PauseAudioDevice(m_device, 1);
    AudioLock lock(m_device);
    silence();
    m_mode = mode;
}

void PulledAudioDevice::pause()
{
    // Only playing goes to paused, so a stopped device never shows "paused".
    if (m_mode == Mode::Playing)
        halt(Mode::Paused);
}

void PulledAudioDevice::stop()
{
    halt(Mode::Stopped);
}

void PulledAudioDevice::seek(double ms)
{
    // A seek always leaves the device stopped, even while playing. `play` must be called again.
    halt(Mode::Stopped);
    AudioLock lock(m_device);
    moveTo(ms);
}

double PulledAudioDevice::positionMs()
{
    AudioLock lock(m_device);
    return position();
}

QString PulledAudioDevice::mode()
{
    bool ended = false;
    {
        AudioLock lock(m_device);
        // The end is noticed under the lock, but `halt` takes the lock itself, so this scope
        // closes first.
        ended = m_mode == Mode::Playing && atEnd();
    }
    if (ended)
        halt(Mode::Stopped);
    switch (m_mode) {
    case Mode::Playing:
        return QStringLiteral("playing");
    case Mode::Paused:
        return QStringLiteral("paused");
    case Mode::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

} // namespace revo
