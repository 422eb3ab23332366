// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/backgroundmusic.h"

#include "app/context.h"
#include "app/settings.h"
#include "media/commandlayer.h"
#include "media/musicplayer.h"

namespace revo {

// Closing before opening means a call while a piece is open starts the settings' file again from
// its beginning. Without a player in the context it does nothing.
void playMusic(ProgramContext &context)
{
    if (!context.player)
        return;
    context.player->close();
    context.player->open(resolveMusicPath(context.folder, context.music.file));
    context.player->play();
}

void stopMusic(ProgramContext &context)
{
    if (!context.player)
        return;
    // Stopping comes before closing, and with no player it does nothing.
    context.player->stop();
    context.player->close();
}

BackgroundMusic::BackgroundMusic(ProgramContext &context, std::unique_ptr<MediaCommands> commands, QObject *parent)
    : QObject(parent), m_context(context), m_commands(std::move(commands))
{
    // Without injected commands the created layer is used. The player is built on a reference to
    // it, so m_commands must outlive m_player, which their declaration order keeps.
    if (!m_commands)
        m_commands = createMediaCommandLayer();
    m_player = std::make_unique<MusicPlayer>(context.clock, *m_commands);
    m_context.player = m_player.get();
    m_loop.setInterval(LoopIntervalMs);
    connect(&m_loop, &QTimer::timeout, this, &BackgroundMusic::restartWhenEnded);
    // Until something plays, the player reports no mode and nothing restarts.
    m_loop.start();
}

BackgroundMusic::~BackgroundMusic()
{
    shutDown();
    // Cleared only if the context still holds this player, so a pointer set by someone else is
    // left alone.
    if (m_context.player == m_player.get())
        m_context.player = nullptr;
}

void BackgroundMusic::startUp()
{
    if (m_context.music.playing)
        playMusic(m_context);
    m_loop.start();
}

void BackgroundMusic::shutDown()
{
    m_loop.stop();
    stopMusic(m_context);
}

void BackgroundMusic::restartWhenEnded()
{
    // Polled every LoopIntervalMs. Only a piece that is switched on and reports "stopped" is
    // replayed, so once music.playing is cleared nothing restarts.
    if (m_context.music.playing && m_player->status() == QLatin1String("stopped"))
        playMusic(m_context);
}

} // namespace revo
