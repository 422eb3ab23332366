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
    const Clock &m_clock;
    MediaCommands &m_commands;
    QString sAlias;
    QString sFilename;
    bool bWait = false;
    float nLength = 0;
    float nPosition = 0;
    QString sStatus;
};

} // namespace revo
