// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/mediadevice.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace revo {

// "AviVideo": the picture in a window of its own, sized to the video; sound only when
// the machine has an audio output.
class VideoDevice : public MediaDevice
{
public:
    VideoDevice();
    ~VideoDevice() override;

    bool open(const QString &file) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double ms) override;
    double lengthMs() override;
    double positionMs() override;
    QString mode() override;

    QVideoWidget *window() const { return m_window.get(); }

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QVideoWidget> m_window;
    bool m_stopped = true; // paused by Stop or Seek: the mode word is "stopped", the position stays
};

} // namespace revo
