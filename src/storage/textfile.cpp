// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/textfile.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace revo {

std::optional<QByteArray> encodeGbk(const QString &text)
{
    // A fresh encoder per text: the error flag of a used one sticks.
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

namespace {

const std::bitset<0x10000> &gb2312Characters()
{
    // Built once from the GB2312 table itself: rows A1-F7, columns A1-FE.
    static const std::bitset<0x10000> set = [] {
        // One bit per UTF-16 code unit, so only characters of the Basic Multilingual Plane can be
        // set.
        std::bitset<0x10000> s;
        QStringDecoder gb2312("GB2312", QStringDecoder::Flag::Stateless);
        for (int lead = 0xA1; lead <= 0xF7; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString c = gb2312.decode(QByteArrayView(pair, 2));
                // Positions GB2312 leaves empty decode to U+FFFD and are skipped, so the set holds
                // only assigned characters.
                if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter)
                    s.set(c.at(0).unicode());
            }
        }
        return s;
    }();
    return set;
}

int outsideGb2312(const QString &text)
{
    // Counted per UTF-16 code unit: a character outside the Basic Multilingual Plane counts as
    // two.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return !inGb2312(c); }));
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first character of a text that GBK cannot carry.
QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character so the returned text names it whole; an
        // empty result means every character encodes.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (!encodeGbk(c))
            return c;
        i += n - 1;
    }
    return {};
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Why a system call failed, in the words a user can act on; the system's
// own text only for the causes without a Chinese name.
QString failureCause(int error, const QString &path, bool writing = true)
{
    const QFileInfo target(path);
    switch (error) {
    case ENOENT:
        // A missing parent folder is named; otherwise the folder exists and only the file is
        // missing or could not be made.
        if (!QFileInfo(target.absolutePath()).isDir())
            return QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(target.absolutePath()));
        return writing ? QStringLiteral("这个文件夹里不能建立文件") : QStringLiteral("文件不存在");
    case ENOTDIR: {
        // The part of the path that is a file where a folder should be.
        QString folder = target.absolutePath();
        // Walks from the parent up to just below the root, and each existing non-folder replaces
        // the answer, so the one nearest the root wins: /a/b.txt/c/d.txt with b.txt a file names
        // /a/b.txt.
        for (QString f = folder; !QFileInfo(f).isRoot(); f = QFileInfo(f).absolutePath()) {
            if (QFileInfo(f).exists() && !QFileInfo(f).isDir())
                folder = f;
        }
        return QStringLiteral("%1 不是文件夹").arg(QDir::toNativeSeparators(folder));
    }
    case EISDIR:
        return QStringLiteral("已有同名的文件夹");
    case EACCES:
    case EPERM:
        return writing ? QStringLiteral("没有写入权限") : QStringLiteral("没有读取权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EROFS:
        return QStringLiteral("文件系统是只读的");
    case EFBIG:
        return QStringLiteral("文件超过了允许的大小");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case ENXIO:
        return QStringLiteral("没有程序在读取它");
    case EPIPE:
        return QStringLiteral("读取它的程序已经关闭");
    case ETXTBSY:
        return QStringLiteral("文件正被使用");
    case EIO:
        return QStringLiteral("输入输出错误");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString writeFailure(const QString &path, int error)
{
    return QStringLiteral("无法写入文件 %1：%2").arg(nativePath(path), failureCause(error, path));
}

// Each part the producer hands over, written whole: 0, or the errno of the
// write that failed (EIO when the producer gave up on its own).
int writeProduced(int fd, const BytesProducer &produce)
{
    int error = 0;
    // Returning false after a failed write lets the producer stop at once; error keeps that
    // write's errno.
    const bool all = produce([&](const QByteArray &part) {
        error = writeAll(fd, part);
        return error == 0;
    });
    // A write errno wins over the producer's answer; a producer that says false with every write
    // done yields EIO.
    return error != 0 ? error : (all ? 0 : EIO);
}

// A device or FIFO that exists takes the bytes as they come; renaming over it
// would replace the node itself.
WriteResult writeIntoNode(const QString &path, const BytesProducer &produce, const struct stat &node)
{
    WriteResult r;
    // A socket gets its own message instead of an open attempt.
    if (S_ISSOCK(node.st_mode)) {
        r.error = QStringLiteral("无法写入文件 %1：它不是文件").arg(nativePath(path));
        return r;
    }
    const QByteArray local = QFile::encodeName(path);
    // A FIFO without a reader would block forever.
    const int fd =
        ::open(local.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISFIFO(node.st_mode) ? O_NONBLOCK : 0));
    if (fd < 0) {
        r.error = writeFailure(path, errno);
        return r;
    }
    // The open used O_NONBLOCK, so a FIFO no program reads fails at once with ENXIO; from here it
    // blocks again, so writeAll waits for the reader instead of seeing EAGAIN.
    if (S_ISFIFO(node.st_mode))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = writeProduced(fd, produce);
    // A failed close counts only when the writes went through; EINTR from close is not treated as
    // a failure.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        r.error = writeFailure(path, error);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace

int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // An interrupted write is retried from the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing is reported as a full disk rather than retried, so the loop
        // cannot spin.
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

QString writeFailureCause(int error)
{
    return failureCause(error, QString());
}

WriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    return writeParts(path, [&](const std::function<bool(const QByteArray &)> &write) { return write(bytes); });
}

WriteResult writeParts(const QString &path, const BytesProducer &produce)
{
    WriteResult r;
    // stat follows links, so the mode and owner seen are those of the file a link points to.
    const QByteArray local = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat existing
    {};
    const bool exists = ::stat(local.constData(), &existing) == 0;
    // A stat failure other than a missing file, such as a folder without search permission, stops
    // before any temporary file exists.
    if (!exists && errno != ENOENT) {
        r.error = writeFailure(path, errno);
        return r;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        r.error = writeFailure(path, EISDIR);
        return r;
    }
    // Devices and FIFOs are written in place: no temporary file, no rename.
    if (exists && !S_ISREG(existing.st_mode))
        return writeIntoNode(path, produce, existing);
    // A file its owner made read-only is not replaced, not even by root.
    if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        r.error = QStringLiteral("无法写入文件 %1：文件是只读的").arg(nativePath(path));
        return r;
    }
    // access tests against the real user and group, so a denied write is reported before the
    // temporary file is made.
    if (exists && ::access(local.constData(), W_OK) != 0) {
        r.error = writeFailure(path, errno);
        return r;
    }
    // A link is followed: the file it points to is replaced, the link stays.
    QByteArray target = local;
    if (exists) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty())
            target = QFile::encodeName(resolved);
    }
    const int slash = target.lastIndexOf('/');
    // The temporary file sits in the target's own folder, hidden by a leading dot, so the rename
    // stays on one file system: /d/list.txt gets /d/.list.txt.XXXXXX.
    QByteArray temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    // mkostemp fills in the X's with a unique suffix and creates the file exclusively.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        r.error = writeFailure(path, errno);
        return r;
    }
    // An existing file keeps all its permission bits, set-id and sticky included; a new one gets
    // 0666 minus the umask, e.g. 0644 under 022. The umask is read by setting it, so it is
    // restored at once.
    const mode_t mode = exists ? (existing.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    // After the parts comes fsync; an EINVAL from it means the descriptor cannot be synced at all,
    // which is not counted as a failure.
    int error = writeProduced(fd, produce);
    // The disk may say it is full only when the data reaches it.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    // fchmod acts on the temporary file, whose mkostemp mode is 0600, not the mode to keep.
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    if (exists && error == 0 && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        // Only root may give a file away; the user's own copy is fine.
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // rename replaces the target in one step: a reader sees either the old file or the new one.
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    // Any failure on the way removes the temporary file; the target was never touched.
    if (error != 0) {
        ::unlink(temporary.constData());
        r.error = writeFailure(path, error);
        return r;
    }
    r.ok = true;
    return r;
}

bool inGb2312(QChar c)
{
    return c.unicode() < 0x80 || gb2312Characters().test(c.unicode());
}

QString decodeText(const QByteArray &bytes)
{
    // The three-byte UTF-8 mark is dropped, not kept as U+FEFF.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        return utf16.decode(bytes);
    }
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    const QString gbkText = gbk.decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8Text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are read as GBK, even if the GBK reading has errors of its
    // own.
    if (utf8.hasError())
        return gbkText;
    if (gbk.hasError())
        return utf8Text;
    // Example: a UTF-8 reading with 1 character outside GB2312 against a GBK reading with 3 gives
    // UTF-8; 2 against 2 gives GBK.
    return outsideGb2312(utf8Text) < outsideGb2312(gbkText) ? utf8Text : gbkText;
}

// Traced: "a\r\nb\n" gives "a","b"; "a\n\nb" gives "a","","b"; a final line end adds no empty
// line, and an empty text gives no lines.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

namespace {
// Why a file is not read, for the user (Chinese) and for the log (English).
struct Refusal
{
    QString message;
    QString cause;
};
std::optional<Refusal> refusalOf(const QString &path, qint64 maxBytes)
{
    const QByteArray local = QFile::encodeName(path);
    const QString shown = QDir::toNativeSeparators(path);
    struct stat node
    {};
    if (::stat(local.constData(), &node) != 0) {
        const int error = errno;
        return Refusal{QStringLiteral("无法读取文件 %1：%2").arg(shown, failureCause(error, path, false)),
                       QString::fromLocal8Bit(std::strerror(error))};
    }
    // Devices and FIFOs are refused here, before any open could block.
    if (!S_ISREG(node.st_mode))
        return Refusal{QStringLiteral("无法读取文件 %1：它不是普通文件").arg(shown),
                       QStringLiteral("not a regular file")};
    if (node.st_size > maxBytes)
        return Refusal{
            // Megabytes are rounded down by integer division: the default 64 MiB limit shows as
            // 64.
            QStringLiteral("无法读取文件 %1：文件太大（超过%2 MB）").arg(shown).arg(maxBytes / (1024 * 1024)),
            QStringLiteral("larger than %1 bytes").arg(maxBytes)};
    return std::nullopt;
}
} // namespace

std::optional<QString> readRefusal(const QString &path, qint64 maxBytes)
{
    const std::optional<Refusal> refused = refusalOf(path, maxBytes);
    return refused ? std::optional<QString>(refused->message) : std::nullopt;
}

BytesRead readFileBytes(const QString &path, qint64 maxBytes)
{
    BytesRead r;
    if (const auto refused = refusalOf(path, maxBytes)) {
        r.error = refused->message;
        r.cause = refused->cause;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("无法读取文件 %1").arg(QDir::toNativeSeparators(path));
        r.cause = f.errorString();
        return r;
    }
    // The limit again: the file may have grown since it was looked at.
    QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > maxBytes) {
        r.error = QStringLiteral("无法读取文件 %1").arg(QDir::toNativeSeparators(path));
        r.cause = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("it grew while being read");
        return r;
    }
    r.bytes = std::move(bytes);
    return r;
}

ReadResult readTextLines(const QString &path, qint64 maxBytes)
{
    ReadResult r;
    const BytesRead read = readFileBytes(path, maxBytes);
    if (!read.bytes) {
        r.error = read.error;
        r.cause = read.cause;
        return r;
    }
    const QString text = decodeText(*read.bytes);
    r.replaced = text.contains(QChar::ReplacementCharacter);
    r.lines = splitLines(text);
    r.ok = true;
    return r;
}

WriteResult encodeTextLines(const QStringList &lines, QByteArray &bytes)
{
    WriteResult r;
    // Cleared first and filled only on success, so a failure leaves the array empty.
    bytes.clear();
    // No lines give zero bytes, not a lone CRLF.
    if (lines.isEmpty()) {
        r.ok = true;
        return r;
    }
    // GBK keeps no state from one character to the next, so the whole text
    // encodes to the bytes of its lines one by one; only a failure needs them
    // one by one, to name the line.
    if (const auto all = encodeGbk(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"))) {
        // Every line gets CRLF, the last included: "a","b" gives a\r\nb\r\n.
        bytes = *all;
        r.ok = true;
        return r;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (!encodeGbk(lines.at(i))) {
            // badLine counts from 0, the message from 1: the third line gives badLine 2 and "第3行".
            r.badLine = i;
            r.error = QStringLiteral("第%1行含有无法保存的字符“%2”").arg(i + 1).arg(firstUnencodable(lines.at(i)));
            return r;
        }
    }
    // Reached only when each line encodes alone but the joined text did not.
    r.error = QStringLiteral("含有无法保存的字符");
    return r;
}

WriteResult writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    WriteResult encoded = encodeTextLines(lines, bytes);
    if (!encoded.ok) {
        // Encoding errors lack the path, so it is added here; writeBytes errors carry it already.
        encoded.error = QStringLiteral("无法写入文件 %1：%2").arg(nativePath(path), encoded.error);
        return encoded;
    }
    return writeBytes(path, bytes);
}

QString backupPath(const QString &path)
{
    return path + QStringLiteral(".bak");
}

WriteResult keepBackup(const QString &path)
{
    QFile f(path);
    QByteArray bytes;
    // The refusal check runs before opening, so a device or oversized file is never read whole.
    const bool readable = !readRefusal(path, MaxTextFileBytes);
    if (readable && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Any read failure leaves an existing backup as it was.
    if (!readable || !f.isOpen() || f.error() != QFileDevice::NoError) {
        WriteResult r;
        r.error = QStringLiteral("无法读取文件 %1，不能先把它另存为 %2")
                      .arg(nativePath(path), QFileInfo(backupPath(path)).fileName());
        return r;
    }
    return writeBytes(backupPath(path), bytes);
}

bool existsExactCase(const QString &folder, const QString &fileName)
{
    const QStringList listed = QDir(folder).entryList({fileName}, QDir::Files | QDir::Hidden | QDir::System);
    // The name filter matches without regard to case unless QDir::CaseSensitive is set, so the
    // listing may hold "List.txt" for "list.txt"; this check keeps only the exact name.
    return listed.contains(fileName, Qt::CaseSensitive);
}

} // namespace revo
