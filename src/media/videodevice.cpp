// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/videodevice.h"

#include "media/medialog.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

namespace revo {

namespace {
// The longest the open waits for the player to leave LoadingMedia; past it the file is refused
// with "it did not load in time".
constexpr int OpenTimeoutMs = 5000;
}

VideoDevice::VideoDevice() = default;

VideoDevice::~VideoDevice()
{
    // The player is stopped and destroyed before the window and audio output it was given as
    // outputs, so it never holds pointers to freed objects.
    if (m_player)
        m_player->stop();
    m_player.reset();
    m_window.reset();
    m_audio.reset();
}

bool VideoDevice::open(const QString &file)
{
    // Missing paths and directories are refused before any player is built.
    if (!QFileInfo(file).isFile()) {
        qCWarning(lcMedia, "%s is not played: it is not a regular file", qUtf8Printable(file));
        return false;
    }
    // Each open builds a fresh player, so whatever an earlier open loaded is dropped here.
    m_player = std::make_unique<QMediaPlayer>();
    // Without an audio device Qt's backends can crash on an audio output: give none.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_audio.get());
    }
    m_window = std::make_unique<QVideoWidget>();
    m_window->setWindowTitle(QFileInfo(file).fileName());
    m_player->setVideoOutput(m_window.get());

    // The open waits until the file is loaded or refused.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Any status past LoadingMedia and NoMedia ends the wait, whether the media loaded or proved
    // invalid; an error ends it too.
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia)
            loop.quit();
    });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // The source may already be resolved inside setSource, so the loop only runs while still
    // loading; user input is held back while open blocks.
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia) {
        timeout.start(OpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // Still LoadingMedia here means the timeout fired; NoMedia means the source was never taken
    // up.
    if (m_player->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia ||
        status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia) {
        qCWarning(lcMedia, "%s is not played: %s", qUtf8Printable(file),
                  status == QMediaPlayer::LoadingMedia    ? "it did not load in time"
                      : m_player->errorString().isEmpty() ? "the media player cannot read it"
                                                          : qUtf8Printable(m_player->errorString()));
        return false;
    }
    // Without a usable resolution in the metadata the window starts at 320 by 240.
    const QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    m_window->resize(size.isValid() && !size.isEmpty() ? size : QSize(320, 240));
    return true;
}

void VideoDevice::play()
{
    // After the end of media, play starts again from the beginning.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_player->setPosition(0);
    m_stopped = false;
    m_window->show();
    m_player->play();
}

void VideoDevice::pause()
{
    // Only a playing player is paused; m_stopped is left alone, so a stopped device still reads
    // "stopped".
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void VideoDevice::stop()
{
    // QMediaPlayer::stop() would rewind; the command keeps the position.
    m_stopped = true;
    // Pausing keeps the position where QMediaPlayer::stop() would rewind; m_stopped makes mode()
    // report "stopped".
    m_player->pause();
}

void VideoDevice::seek(double ms)
{
    stop();
    // The target is clamped to [0, duration]: with a 60000 ms video, -50 goes to 0 and 70000 goes
    // to 60000.
    m_player->setPosition(static_cast<qint64>(qBound(0.0, ms, lengthMs())));
}

double VideoDevice::lengthMs()
{
    return static_cast<double>(m_player->duration());
}

double VideoDevice::positionMs()
{
    // At the end of media the full length is reported as the position.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        return lengthMs();
    return static_cast<double>(m_player->position());
}

QString VideoDevice::mode()
{
    // Loading outranks the stopped flag, which outranks the player's own playback state.
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        return QStringLiteral("not ready");
    if (m_stopped)
        return QStringLiteral("stopped");
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return QStringLiteral("playing");
    case QMediaPlayer::PausedState:
        return QStringLiteral("paused");
    // The player's own stopped state also reads "stopped".
    case QMediaPlayer::StoppedState:
        break;
    }
    return QStringLiteral("stopped");
}

} // namespace revo
