// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace revo {

class Clock;

// One command string in, one reply out: the multimedia command layer.
// Returns 0 on success, non-zero on error; reply gets the text up to its first NUL.
class MediaCommands
{
public:
    virtual ~MediaCommands() = default;
    virtual int send(const QString &command, QString *reply) = 0;
};

// Plays one sound or video file at a time through command strings.
class MusicPlayer
{
public:
    MusicPlayer(const Clock &clock, MediaCommands &commands);

    void open(const QString &file);
    void close();
    void pause();
    void play();
    void stop();
    void seek(float position);
    QString fileName() const;
    void setFileName(const QString &file);
    bool waits() const;
    void setWaits(bool waits);
    float length();
    void setPosition(float position);
    float position();
    QString status();

private:
    // A command whose failure goes to the log: the player itself shows none.
    void send(const QString &command);
    QString statusQuery(const QString &item);

    const Clock &m_clock;
    MediaCommands &m_commands;
    QString m_alias;
    QString m_fileName;
    bool m_waits = false;
};

// The device type for a file name by its last three characters; empty when unsupported.
QString mediaDeviceType(const QString &fileName);

// The number at the start of a reply ("12.5ms" -> 12.5); 0 when it does not start with one.
double leadingNumber(const QString &text);

// A number as command text: whole numbers without a fraction, others with 7 significant digits.
QString commandNumber(double value);

} // namespace revo
