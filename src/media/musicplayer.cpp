// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicplayer.h"

#include "media/medialog.h"
#include "model/clock.h"

#include <QRegularExpression>

namespace revo {

QString mediaDeviceType(const QString &fileName)
{
    const QString extension = fileName.right(3).toUpper();
    if (extension == QLatin1String("WAV"))
        return QStringLiteral("Waveaudio");
    if (extension == QLatin1String("AVI"))
        return QStringLiteral("AviVideo");
    if (extension == QLatin1String("MID"))
        return QStringLiteral("Sequencer");
    return {};
}

double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString commandNumber(double value)
{
    if (value == static_cast<double>(static_cast<long long>(value)) && qAbs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 7);
}

MusicPlayer::MusicPlayer(const Clock &clock, MediaCommands &commands) : m_clock(clock), m_commands(commands)
{}

// Opening replaces any open file, because the player addresses a single alias.
void MusicPlayer::open(const QString &file)
{
    if (!m_alias.isEmpty())
        close();
    const QString deviceType = mediaDeviceType(file);
    if (deviceType.isEmpty()) {
        qCWarning(lcMedia, "%s is not played: only WAV, AVI and MID files are", qUtf8Printable(file));
        return;
    }
    // The alias joins the last three characters of the name to the current minute, so "tune.wav"
    // opened at 9:05 becomes "wav5".
    m_alias = file.right(3) + QString::number(m_clock.now().time().minute());
    // Remembered so fileName() tells what is open.
    m_fileName = file;
    QString quoted = file;
    // A name containing a blank is quoted, because the command layer would otherwise split it into
    // several words.
    if (quoted.contains(QLatin1Char(' ')))
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    send(QStringLiteral("Open ") + quoted + QStringLiteral(" ALIAS ") + m_alias + QStringLiteral(" TYPE ") + deviceType +
         QStringLiteral(" wait"));
}

void MusicPlayer::close()
{
    if (m_alias.isEmpty())
        return;
    send(QStringLiteral("Close ") + m_alias);
    m_alias.clear();
    m_fileName.clear();
}

void MusicPlayer::pause()
{
    if (!m_alias.isEmpty())
        send(QStringLiteral("Pause ") + m_alias);
}

void MusicPlayer::play()
{
    if (m_alias.isEmpty())
        return;
    // The wait word is added only when setWaits(true) was called.
    send(QStringLiteral("Play ") + m_alias + (m_waits ? QStringLiteral(" wait") : QString()));
}

void MusicPlayer::stop()
{
    if (!m_alias.isEmpty())
        send(QStringLiteral("Stop ") + m_alias);
}

void MusicPlayer::seek(float position)
{
    // With nothing open there is no alias to address; sending "Seek  to n" would be garbage.
    if (m_alias.isEmpty())
        return;
    // commandNumber writes whole positions without a fraction, so 250.0 goes out as "250" and
    // 12.75 as "12.75".
    send(QStringLiteral("Seek ") + m_alias + QStringLiteral(" to ") + commandNumber(position));
}

QString MusicPlayer::fileName() const
{
    return m_fileName;
}

void MusicPlayer::setFileName(const QString &file)
{
    // Assigning a file name is the same as opening it, including closing the previous file.
    open(file);
}

bool MusicPlayer::waits() const
{
    return m_waits;
}

void MusicPlayer::setWaits(bool waits)
{
    m_waits = waits;
}

float MusicPlayer::length()
{
    if (m_alias.isEmpty())
        return 0;
    // The reply is read for its leading number, so "3000" and "3000 ms" both give 3000; an empty
    // or failed reply gives 0.
    return static_cast<float>(leadingNumber(statusQuery(QStringLiteral("length"))));
}

void MusicPlayer::setPosition(float position)
{
    seek(position);
}

float MusicPlayer::position()
{
    if (m_alias.isEmpty())
        return 0;
    // The same parsing as length(): with nothing open, 0 is returned without querying.
    return static_cast<float>(leadingNumber(statusQuery(QStringLiteral("position"))));
}

QString MusicPlayer::status()
{
    if (m_alias.isEmpty())
        return {};
    // The mode reply is returned as text; with nothing open, the result is empty.
    return statusQuery(QStringLiteral("mode"));
}

void MusicPlayer::send(const QString &command)
{
    if (const int error = m_commands.send(command, nullptr))
        qCWarning(lcMedia, "The media command \"%s\" failed with error %d", qUtf8Printable(command), error);
}

QString MusicPlayer::statusQuery(const QString &item)
{
    QString reply;
    // Unlogged: a query fails on every poll after a failed open, which has been logged.
    m_commands.send(QStringLiteral("Status ") + m_alias + QLatin1Char(' ') + item, &reply);
    // The reply buffer holds 255 characters with its NUL; the text ends at the first NUL.
    reply.truncate(254);
    const qsizetype nul = reply.indexOf(QChar(u'\0'));
    if (nul >= 0)
        reply.truncate(nul);
    return reply;
}

} // namespace revo
