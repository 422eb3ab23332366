// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/commandlayer.h"

#include "media/audiosystem.h"
#include "media/sequencer.h"
#include "media/videodevice.h"
#include "media/wavedevice.h"

#include <QCoreApplication>
#include <QThread>

namespace revo {

namespace {

bool is(const QString &word, const char *keyword)
{
    // Keywords match regardless of case: "PLAY", "play" and "Play" are the same.
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

// Quotes toggle grouping and are dropped. `open "my song.mid" alias a` gives open, my song.mid,
// alias, a. `""` gives one empty word. An unclosed quote runs to the end.
QStringList commandWords(const QString &command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : command) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

MediaCommandLayer::MediaCommandLayer()
    : m_audio(std::make_unique<AudioSystem>()), m_synths(std::make_unique<SynthPool>())
{}

// Devices are deleted while `m_audio` and `m_synths`, which they use, still exist.
MediaCommandLayer::~MediaCommandLayer()
{
    // Devices first: they close their outputs and hand their synthesisers back.
    qDeleteAll(m_devices);
    m_devices.clear();
}

MediaDevice *MediaCommandLayer::device(const QString &alias) const
{
    // Aliases are stored and looked up lower-cased, so "Tune" and "tune" are the same device.
    return m_devices.value(alias.toLower());
}

int MediaCommandLayer::send(const QString &command, QString *reply)
{
    if (reply)
        reply->clear();
    const QStringList words = commandWords(command);
    // An empty or all-blank command has no verb.
    if (words.isEmpty())
        return MediaUnknownCommand;
    const QString &verb = words.first();
    // `open` is checked before the two-word rule because it checks its own words.
    if (is(verb, "open"))
        return open(words);
    if (words.size() < 2)
        return MediaMissingParameter;

    // Handled before the alias lookup, so "close all" always closes every device, whatever aliases
    // exist.
    if (is(verb, "close") && is(words.at(1), "all")) {
        qDeleteAll(m_devices);
        m_devices.clear();
        return MediaOk;
    }
    MediaDevice *target = device(words.at(1));
    if (!target)
        return MediaUnknownAlias;

    if (is(verb, "play")) {
        target->play();
        // Waits only when a third word or more follows and the last one is "wait".
        if (words.size() > 2 && is(words.last(), "wait"))
            waitWhilePlaying(*target);
        return MediaOk;
    }
    if (is(verb, "pause")) {
        target->pause();
        return MediaOk;
    }
    if (is(verb, "stop")) {
        target->stop();
        return MediaOk;
    }
    if (is(verb, "seek")) {
        if (words.size() < 4 || !is(words.at(2), "to"))
            return MediaMissingParameter;
        const QString &where = words.at(3);
        bool number = false;
        // "start" and "end" are tested before the number, and anything else that is not a number
        // is rejected.
        const double ms = where.toDouble(&number);
        if (is(where, "start"))
            target->seek(0);
        else if (is(where, "end"))
            target->seek(target->lengthMs());
        else if (number)
            target->seek(ms);
        else
            return MediaMissingParameter;
        return MediaOk;
    }
    if (is(verb, "status")) {
        if (words.size() < 3)
            return MediaMissingParameter;
        return status(*target, words.at(2), reply);
    }
    if (is(verb, "close")) {
        // The alias is known to exist from the lookup above; `take` removes it from the map and
        // returns it for deletion.
        delete m_devices.take(words.at(1).toLower());
        return MediaOk;
    }
    return MediaUnknownCommand;
}

int MediaCommandLayer::open(const QStringList &words)
{
    // Open <file> ALIAS <alias> TYPE <type> [wait]: the open always completes before returning.
    if (words.size() < 2)
        return MediaMissingParameter;
    const QString &file = words.at(1);
    QString alias;
    QString type;
    // Words are read in keyword-value pairs. A keyword with nothing after it is ignored, and a
    // repeated keyword keeps its last value.
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (is(words.at(i), "alias") && i + 1 < words.size())
            alias = words.at(++i);
        else if (is(words.at(i), "type") && i + 1 < words.size())
            type = words.at(++i);
    }
    if (alias.isEmpty())
        return MediaMissingParameter;
    // Checked before the file is opened, so a taken alias never loads anything.
    if (m_devices.contains(alias.toLower()))
        return MediaAliasInUse;
    if (type.isEmpty())
        type = mediaDeviceType(file);

    std::unique_ptr<MediaDevice> opened;
    if (is(type, "sequencer"))
        opened = std::make_unique<SequencerDevice>(*m_audio, *m_synths);
    else if (is(type, "waveaudio"))
        opened = std::make_unique<WaveDevice>(*m_audio);
    else if (is(type, "avivideo"))
        opened = std::make_unique<VideoDevice>();
    else
        return MediaUnknownType;
    // On failure `opened` is destroyed here, and nothing is added.
    if (!opened->open(file))
        return MediaCannotOpen;
    // The map owns the raw pointer from here on. Close, close all and the destructor delete it.
    m_devices.insert(alias.toLower(), opened.release());
    return MediaOk;
}

int MediaCommandLayer::status(MediaDevice &device, const QString &item, QString *reply)
{
    QString text;
    // Milliseconds are rounded to whole numbers, so 1234.6 is reported as "1235".
    if (is(item, "length"))
        text = QString::number(qRound64(device.lengthMs()));
    else if (is(item, "position"))
        text = QString::number(qRound64(device.positionMs()));
    else if (is(item, "mode"))
        text = device.mode();
    else
        return MediaMissingParameter;
    if (reply)
        *reply = text;
    return MediaOk;
}

void MediaCommandLayer::waitWhilePlaying(MediaDevice &device)
{
    // Play ... wait returns when the piece ends or is stopped; windows keep painting meanwhile.
    while (device.mode() == QLatin1String("playing")) {
        // Repaints run, but clicks and keys are held back, so no new command can arrive during the
        // wait. The sleep keeps the poll from spinning.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

std::unique_ptr<MediaCommands> createMediaCommandLayer()
{
    // Callers see only the `MediaCommands` interface.
    return std::make_unique<MediaCommandLayer>();
}

} // namespace revo
