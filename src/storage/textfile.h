#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace revo {

// GBK bytes of a text, or nullopt when a character has no GBK form
// (writing '?' instead would silently corrupt the file).
std::optional<QByteArray> encodeGbk(const QString &text);
// Text files are GBK; a file that is clearly UTF-8 (BOM, or only CJK and
// ASCII when read as UTF-8) is read as such, so a re-saved file is not garbled.
QString decodeText(const QByteArray &bytes);

struct ReadResult
{
    bool ok = false;        // false: missing or unreadable
    QStringList lines;      // without line ends; CRLF and LF both end a line
    QString error;
};
ReadResult readTextLines(const QString &path);
QStringList splitLines(const QString &text);

struct WriteResult
{
    bool ok = false;
    QString error;          // Chinese, ready for a message box
    int badLine = -1;       // the line that GBK cannot carry, counted from 0
};
// The bytes of a text file: GBK, every line ended by CRLF. Fails, naming the
// line, when GBK cannot carry a character.
WriteResult encodeTextLines(const QStringList &lines, QByteArray &bytes);
// Those bytes written through QSaveFile: on any failure the old file stays as it was.
WriteResult writeTextLines(const QString &path, const QStringList &lines);
WriteResult writeBytes(const QString &path, const QByteArray &bytes);

// True when the folder lists a file of exactly this name, letter case included.
bool existsExactCase(const QString &folder, const QString &fileName);

} // namespace revo
