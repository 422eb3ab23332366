// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace revo {

// GBK bytes of a text, or nullopt when a character has no GBK form
// (writing '?' instead would silently corrupt the file).
std::optional<QByteArray> encodeGbk(const QString &text);
// Text files are GBK. A file is read as UTF-8 only when it starts with a
// UTF-8 byte-order mark, or when its bytes are valid UTF-8 and its UTF-8
// reading holds fewer characters outside GB2312 than its GBK reading (bytes
// that are no valid GBK count as such). A tie goes to GBK: a GBK name can
// happen to be valid UTF-8, and then reads as rare characters.
// A file with a UTF-16 byte-order mark is read as UTF-16.
QString decodeText(const QByteArray &bytes);
// Characters of GB2312 (the common Simplified-Chinese set) and ASCII.
bool inGb2312(QChar c);

struct ReadResult
{
    bool ok = false;   // false: missing or unreadable
    QStringList lines; // without line ends; CRLF, LF and CR each end a line
    QString error;
    QString cause; // the same failure in English, for the log
    // Some bytes had no reading and became U+FFFD; writing the lines back
    // would lose them.
    bool replaced = false;
};
// Files the program reads are small; anything else (a device, a FIFO, a
// runaway file) is refused before it is opened, so reading never hangs.
inline constexpr qint64 MaxTextFileBytes = 64 * 1024 * 1024;
ReadResult readTextLines(const QString &path, qint64 maxBytes = MaxTextFileBytes);
// Why a file cannot be read at all (not a regular file, larger than maxBytes,
// missing), or nullopt.
std::optional<QString> readRefusal(const QString &path, qint64 maxBytes);
// The whole file, refused as above when it is no regular file or larger than
// maxBytes; error and cause as in ReadResult when it is not read.
struct BytesRead
{
    std::optional<QByteArray> bytes;
    QString error;
    QString cause;
};
BytesRead readFileBytes(const QString &path, qint64 maxBytes);
QStringList splitLines(const QString &text);

struct WriteResult
{
    bool ok = false;
    QString error;    // Chinese, ready for a message box: the file and the cause
    int badLine = -1; // the line that GBK cannot carry, counted from 0
};
// The bytes of a text file: GBK, every line ended by CRLF. Fails, naming the
// line, when GBK cannot carry a character.
WriteResult encodeTextLines(const QStringList &lines, QByteArray &bytes);
// Every file the program writes goes through here. A regular or new file is
// replaced atomically (flushed to the disk first, its permissions kept); a
// device or FIFO is written into, never renamed over. On any failure the old
// file stays as it was, no partial file is left, and error names the cause.
WriteResult writeTextLines(const QString &path, const QStringList &lines);
WriteResult writeBytes(const QString &path, const QByteArray &bytes);
// A file too long to hold whole, written as writeBytes writes: produce hands each part to
// the function it is given (false: the part was not written) and says whether all went.
using BytesProducer = std::function<bool(const std::function<bool(const QByteArray &)> &)>;
WriteResult writeParts(const QString &path, const BytesProducer &produce);
// All of the bytes into an open descriptor: 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes);
// An errno as the cause a user reads after "无法写入…：".
QString writeFailureCause(int error);
// Copies a file to the same name + ".bak" beside it (replacing an older copy).
WriteResult keepBackup(const QString &path);
QString backupPath(const QString &path);

// True when the folder lists a file of exactly this name, letter case included.
bool existsExactCase(const QString &folder, const QString &fileName);

} // namespace revo
