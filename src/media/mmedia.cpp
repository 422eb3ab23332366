// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mmedia.h"

#include "media/medialog.h"
#include "model/clock.h"

#include <QRegularExpression>

namespace revo {

QString mediaDeviceType(const QString &fileName)
{
    // The extension is compared after toUpper, so "song.Mid" maps to Sequencer; a name shorter
    // than three characters never matches.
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
    // Accepts leading blanks, a sign, a whole or fractional number and an exponent: "  -3.5e2 ms"
    // gives -350, and "ms" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString commandNumber(double value)
{
    // Whole values below 1e15 print without a fraction (3.0 gives "3"); the range check keeps the
    // cast to long long within bounds. Other values use 7 significant digits (2.5 gives "2.5").
    if (value == static_cast<double>(static_cast<long long>(value)) && qAbs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 7);
}

Mmedia::Mmedia(const Clock &clock, MediaCommands &commands) : m_clock(clock), m_commands(commands)
{}

void Mmedia::mmOpen(const QString &sTheFile)
{
    // Only one file is open at a time, so any previous one is closed first.
    if (!sAlias.isEmpty())
        mmClose();
    const QString deviceType = mediaDeviceType(sTheFile);
    if (deviceType.isEmpty()) {
        qCWarning(lcMedia, "%s is not played: only WAV, AVI and MID files are", qUtf8Printable(sTheFile));
        return;
    }
    // The alias is the last three characters plus the current minute: "song.mid" opened at 10:42
    // becomes "mid42".
    sAlias = sTheFile.right(3) + QString::number(m_clock.now().time().minute());
    // Remembered so Filename tells what is open.
    sFilename = sTheFile;
    QString file = sTheFile;
    // The command layer splits words at blanks, so a name containing a blank is quoted to stay one
    // word.
    if (file.contains(QLatin1Char(' ')))
        file = QLatin1Char('"') + file + QLatin1Char('"');
    send(QStringLiteral("Open ") + file + QStringLiteral(" ALIAS ") + sAlias + QStringLiteral(" TYPE ") + deviceType +
         QStringLiteral(" wait"));
}

void Mmedia::mmClose()
{
    if (sAlias.isEmpty())
        return;
    send(QStringLiteral("Close ") + sAlias);
    sAlias.clear();
    sFilename.clear();
}

void Mmedia::mmPause()
{
    if (!sAlias.isEmpty())
        send(QStringLiteral("Pause ") + sAlias);
}

void Mmedia::mmPlay()
{
    if (sAlias.isEmpty())
        return;
    send(QStringLiteral("Play ") + sAlias + (bWait ? QStringLiteral(" wait") : QString()));
}

void Mmedia::mmStop()
{
    if (!sAlias.isEmpty())
        send(QStringLiteral("Stop ") + sAlias);
}

void Mmedia::mmSeek(float nPosition)
{
    // With nothing open there is no alias to address; sending "Seek  to n" would be garbage.
    if (sAlias.isEmpty())
        return;
    // The position goes through commandNumber, so 1500.0 is sent as "1500".
    send(QStringLiteral("Seek ") + sAlias + QStringLiteral(" to ") + commandNumber(nPosition));
}

QString Mmedia::Filename() const
{
    return sFilename;
}

void Mmedia::setFilename(const QString &sTheFile)
{
    // Setting the file name opens it, closing whatever was open before.
    mmOpen(sTheFile);
}

bool Mmedia::Wait() const
{
    return bWait;
}

void Mmedia::setWait(bool bWaitValue)
{
    bWait = bWaitValue;
}

float Mmedia::Length()
{
    if (sAlias.isEmpty())
        return 0;
    // Only the leading number of the reply counts, so trailing text is ignored, and an empty or
    // failed reply gives 0.
    return static_cast<float>(leadingNumber(statusQuery(QStringLiteral("length"))));
}

void Mmedia::setPosition(float nPosition)
{
    mmSeek(nPosition);
}

float Mmedia::Position()
{
    if (sAlias.isEmpty())
        return 0;
    return static_cast<float>(leadingNumber(statusQuery(QStringLiteral("position"))));
}

QString Mmedia::Status()
{
    if (sAlias.isEmpty())
        return {};
    return statusQuery(QStringLiteral("mode"));
}

void Mmedia::send(const QString &command)
{
    if (const int error = m_commands.send(command, nullptr))
        qCWarning(lcMedia, "The media command \"%s\" failed with error %d", qUtf8Printable(command), error);
}

QString Mmedia::statusQuery(const QString &item)
{
    QString reply;
    // Unlogged: a query fails on every poll after a failed open, which has been logged.
    m_commands.send(QStringLiteral("Status ") + sAlias + QLatin1Char(' ') + item, &reply);
    // The reply buffer holds 255 characters with its NUL; the text ends at the first NUL.
    reply.truncate(254);
    const qsizetype nul = reply.indexOf(QChar(u'\0'));
    if (nul >= 0)
        reply.truncate(nul);
    return reply;
}

} // namespace revo
