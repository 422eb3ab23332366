#include "media/audiosystem.h"

namespace revo {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    if (m_initialised)
        SDL_AudioQuit();
}

SDL_AudioDeviceID AudioSystem::open(const SDL_AudioSpec &wanted)
{
    if (!m_initialised) {
        m_initialised = SDL_AudioInit(nullptr) == 0;
        if (!m_initialised) {
            m_initialised = SDL_AudioInit("dummy") == 0;
            m_silent = true;
        }
        if (!m_initialised)
            return 0;
    }
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0 && !m_silent && m_openCount == 0) {
        // No usable sound device: from now on play silently in real time.
        SDL_AudioQuit();
        m_initialised = SDL_AudioInit("dummy") == 0;
        m_silent = true;
        if (m_initialised)
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device)
        ++m_openCount;
    return device;
}

void AudioSystem::close(SDL_AudioDeviceID device)
{
    if (!device)
        return;
    SDL_CloseAudioDevice(device);
    --m_openCount;
}

} // namespace revo

namespace revo {

bool PulledAudioDevice::openOutput(SDL_AudioSpec spec)
{
    spec.callback = &PulledAudioDevice::callback;
    spec.userdata = this;
    m_device = m_audio.open(spec);
    return m_device != 0;
}

void PulledAudioDevice::closeOutput()
{
    // Closing waits for a running callback to return.
    m_audio.close(m_device);
    m_device = 0;
}

void PulledAudioDevice::callback(void *self, Uint8 *stream, int length)
{
    static_cast<PulledAudioDevice *>(self)->fill(stream, length);
}

void PulledAudioDevice::play()
{
    {
        AudioLock lock(m_device);
        if (atEnd())
            moveTo(0);
        m_mode = Mode::Playing;
    }
    SDL_PauseAudioDevice(m_device, 0);
}

void PulledAudioDevice::halt(Mode mode)
{
    SDL_PauseAudioDevice(m_device, 1);
    AudioLock lock(m_device);
    silence();
    m_mode = mode;
}

void PulledAudioDevice::pause()
{
    if (m_mode == Mode::Playing)
        halt(Mode::Paused);
}

void PulledAudioDevice::stop()
{
    halt(Mode::Stopped);
}

void PulledAudioDevice::seek(double ms)
{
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
