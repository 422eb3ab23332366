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
class Mmedia
{
public:
    Mmedia(const Clock &clock, MediaCommands &commands);

    void mmOpen(const QString &sTheFile);
    void mmClose();
    void mmPause();
    void mmPlay();
    void mmStop();
    void mmSeek(float nPosition);
    QString Filename() const;
    void setFilename(const QString &sTheFile);
    bool Wait() const;
    void setWait(bool bWaitValue);
    float Length();
    void setPosition(float nPosition);
    float Position();
    QString Status();

private:
    // A command whose failure goes to the log: the player itself shows none.
    void send(const QString &command);
    QString statusQuery(const QString &item);

    const Clock &m_clock;
    MediaCommands &m_commands;
    QString sAlias;
    QString sFilename;
    bool bWait = false;
    float nLength = 0;
    float nPosition = 0;
    QString sStatus;
};

// The device type for a file name by its last three characters; empty when unsupported.
QString mediaDeviceType(const QString &fileName);

// The number at the start of a reply ("12.5ms" -> 12.5); 0 when it does not start with one.
double leadingNumber(const QString &text);

// A number as command text: whole numbers without a fraction, others with 7 significant digits.
QString commandNumber(double value);

} // namespace revo
