// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "app/applog.h"
#include "model/calendar.h"
#include "storage/records.h"

#include <QDir>
#include <QFileInfo>

namespace revo {

namespace {
// exists reports only whether the name is present with this exact case, so it stays true even when
// reading fails; a missing, unreadable or empty file all give an empty record, and only the first
// line is parsed.
QStringList readFirstRecord(const QString &folder, const QString &file, bool *exists)
{
    *exists = existsExactCase(folder, file);
    if (!*exists)
        return {};
    const QString path = QDir(folder).filePath(file);
    const ReadResult r = readTextLines(path);
    if (!r.ok)
        qCWarning(lcApp, "%s cannot be read, so its defaults are used: %s", qUtf8Printable(path),
                  qUtf8Printable(r.cause));
    if (!r.ok || r.lines.isEmpty())
        return {};
    return parseRecord(r.lines.first());
}

// The fallback covers both an index past the record's end and text that wholeNumber rejects.
int numberOr(const QStringList &fields, int index, int fallback)
{
    if (index >= fields.size())
        return fallback;
    bool ok = false;
    const int v = wholeNumber(fields.at(index), &ok);
    return ok ? v : fallback;
}

// The two values' texts in the files.
constexpr int BlackGreyLevel = 255;
constexpr int WhiteGreyLevel = 0;
const QString PlayingText = QStringLiteral("1");
const QString StoppedText = QStringLiteral("0");

// Callers may pass null for the result they do not want; then the write result is dropped.
void report(WriteResult *out, const WriteResult &w)
{
    if (out)
        *out = w;
}
} // namespace

QString defaultMusicPath(const QString &folder)
{
    return QDir(folder).filePath(DefaultMusicName);
}

SpeedSettings speedFromRecord(const QStringList &f)
{
    SpeedSettings s;
    // Example: the record "5,abc" gives speed 5, thickness 3 (the default) and, with no third
    // field, the fallback 255 and so Black; any other number there, such as 128, gives White.
    s.speed = numberOr(f, 0, s.speed);
    s.thickness = numberOr(f, 1, s.thickness);
    s.scheme = numberOr(f, 2, BlackGreyLevel) == BlackGreyLevel ? ColourScheme::Black : ColourScheme::White;
    return s;
}

MusicSettings musicFromRecord(const QStringList &f, const QString &folder)
{
    MusicSettings m;
    m.file = defaultMusicPath(folder);
    // An empty first field keeps the default tune in the folder.
    if (!f.isEmpty() && !f.at(0).isEmpty())
        m.file = f.at(0);
    // A bare name is a file in the program's folder.
    if (!m.file.contains(u'/') && !m.file.contains(u'\\'))
        m.file = QDir(folder).filePath(m.file);
    // A missing second field keeps playing on; any text but exactly "1", such as "2", stops it.
    if (f.size() > 1)
        m.playing = f.at(1) == PlayingText;
    return m;
}

SelectionSettings selectionFromRecord(const QStringList &f)
{
    SelectionSettings s;
    s.showMan = numberOr(f, 0, s.showMan);
    s.showWoman = numberOr(f, 1, s.showWoman);
    return s;
}

QString speedLine(const SpeedSettings &s)
{
    const int grey = s.scheme == ColourScheme::Black ? BlackGreyLevel : WhiteGreyLevel;
    // Example: the defaults give "1,3,255".
    return QStringLiteral("%1,%2,%3").arg(s.speed).arg(s.thickness).arg(grey);
}

QString musicLine(const MusicSettings &m)
{
    return quoted(m.file) + u',' + quoted(m.playing ? PlayingText : StoppedText);
}

QString selectionLine(const SelectionSettings &s)
{
    return QStringLiteral("%1,%2").arg(s.showMan).arg(s.showWoman);
}

WriteResult writeSpeed(const QString &folder, const SpeedSettings &s)
{
    return writeTextLines(QDir(folder).filePath(SpeedFile), {speedLine(s)});
}

WriteResult writeMusic(const QString &folder, const MusicSettings &m)
{
    // A tune in the program's folder whose full path the file cannot hold (the
    // folder's name has a quote, or letters outside GBK) is stored by its bare
    // name, which the reader finds in the folder again.
    MusicSettings stored = m;
    const QFileInfo file(m.file);
    // The bare name is kept only for an unstorable path that is absolute and lies directly in the
    // program's folder; any other path is written as it is.
    if (!musicPathStorable(m.file) && file.isAbsolute() && QDir(file.absolutePath()) == QDir(folder))
        stored.file = file.fileName();
    return writeTextLines(QDir(folder).filePath(MusicFile), {musicLine(stored)});
}

WriteResult writeSelection(const QString &folder, const SelectionSettings &s)
{
    return writeTextLines(QDir(folder).filePath(SelectionFile), {selectionLine(s)});
}

SpeedSettings readOrCreateSpeed(const QString &folder, WriteResult *created)
{
    bool exists = false;
    const QStringList f = readFirstRecord(folder, SpeedFile, &exists);
    // A missing file is created with the defaults and the defaults are returned whatever the write
    // gives; created receives that write's result.
    if (!exists) {
        report(created, writeSpeed(folder, SpeedSettings{}));
        return {};
    }
    return speedFromRecord(f);
}

MusicSettings readOrCreateMusic(const QString &folder, WriteResult *created)
{
    bool exists = false;
    const QStringList f = readFirstRecord(folder, MusicFile, &exists);
    if (!exists) {
        // An empty record gives the default tune in the folder with playing on, and that is both
        // written and returned.
        const MusicSettings m = musicFromRecord({}, folder);
        report(created, writeMusic(folder, m));
        return m;
    }
    return musicFromRecord(f, folder);
}

SelectionSettings readOrCreateSelection(const QString &folder, WriteResult *created)
{
    bool exists = false;
    const QStringList f = readFirstRecord(folder, SelectionFile, &exists);
    if (!exists) {
        report(created, writeSelection(folder, SelectionSettings{}));
        return {};
    }
    return selectionFromRecord(f);
}

bool musicPathStorable(const QString &path)
{
    // All four must hold: the quoting rule accepts the path, it has no line break of either kind,
    // and every character encodes in GBK.
    return quotable(path) && !path.contains(u'\n') && !path.contains(u'\r') && encodeGbk(path).has_value();
}

QString resolveMusicPath(const QString &folder, const QString &stored)
{
    // An existing path is kept as it is; otherwise the last component after turning backslashes
    // into slashes is tried in the folder, e.g. "C:\Music\a.mid" becomes folder/a.mid when that
    // file exists, else the stored text comes back unchanged.
    if (QFileInfo::exists(stored))
        return stored;
    QString name = stored;
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    const QString local = QDir(folder).filePath(name);
    if (!name.isEmpty() && QFileInfo::exists(local))
        return local;
    return stored;
}

} // namespace revo
