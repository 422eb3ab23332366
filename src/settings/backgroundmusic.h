// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/musicplayer.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace revo {

class ProgramContext;

// Plays the music file of the settings from the start (whatever was open is closed).
void playMusic(ProgramContext &context);
// Stops and closes whatever the player has open.
void stopMusic(ProgramContext &context);

// The background music over the program's life: owns the one player and
// hands it to the context, starts it when it is switched on, and plays the piece
// again each time it has run to its end while it is still switched on.
class BackgroundMusic : public QObject
{
    Q_OBJECT

public:
    static constexpr int LoopIntervalMs = 1000;

    // Without a command layer the real one is created. Looping starts at once.
    explicit BackgroundMusic(ProgramContext &context, std::unique_ptr<MediaCommands> commands = {},
                             QObject *parent = nullptr);
    ~BackgroundMusic() override;

    // End of start-up: plays when switched on (looping again after a shutDown).
    void startUp();
    // Quit and close: stops and closes the player; no more looping.
    void shutDown();

    MusicPlayer &player() { return *m_player; }

private:
    void restartWhenEnded();

    ProgramContext &m_context;
    std::unique_ptr<MediaCommands> m_commands;
    std::unique_ptr<MusicPlayer> m_player;
    QTimer m_loop;
};

} // namespace revo
