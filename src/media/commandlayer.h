// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/musicplayer.h"

#include <QHash>

#include <memory>

namespace revo {

class AudioSystem;
class MediaDevice;
class SynthPool;

// Result codes of the command layer; 0 is success.
enum MediaError {
    MediaOk = 0,
    MediaUnknownCommand,
    MediaMissingParameter,
    MediaUnknownAlias,
    MediaAliasInUse,
    MediaUnknownType,
    MediaCannotOpen,
};

// Splits a command into words; double quotes group a word with blanks and are dropped.
QStringList commandWords(const QString &command);

// Parses the command words and drives the real devices: MIDI through the synthesiser,
// WAV to the sound output, AVI in a window of its own.
class MediaCommandLayer : public MediaCommands
{
public:
    MediaCommandLayer();
    ~MediaCommandLayer() override;

    int send(const QString &command, QString *reply) override;

    // The open device of an alias, for the windows that show it; null when there is none.
    MediaDevice *device(const QString &alias) const;

private:
    int open(const QStringList &words);
    int status(MediaDevice &device, const QString &item, QString *reply);
    void waitWhilePlaying(MediaDevice &device);

    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<SynthPool> m_synths;
    QHash<QString, MediaDevice *> m_devices; // lower-case alias -> device, owned
};

std::unique_ptr<MediaCommands> createMediaCommandLayer();

} // namespace revo
