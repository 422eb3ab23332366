#include "storage/textfile.h"

#include <algorithm>
#include <bitset>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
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
        std::bitset<0x10000> s;
        QStringDecoder gb2312("GB2312", QStringDecoder::Flag::Stateless);
        for (int lead = 0xA1; lead <= 0xF7; ++lead) {
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString c = gb2312.decode(QByteArrayView(pair, 2));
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

// Why a write failed, in the words a user can act on; the system's own text
// when none of the usual causes applies.
QString writeFailureCause(const QString &path, qsizetype size, const QString &systemText)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 不是文件夹").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (target.isDir())
        return QStringLiteral("已有同名的文件夹");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("没有写入权限");
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size + 4096)
        return QStringLiteral("磁盘空间不足");
    return systemText;
}

} // namespace

bool inGb2312(QChar c)
{
    return c.unicode() < 0x80 || gb2312Characters().test(c.unicode());
}

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    const QString gbkText = gbk.decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8Text = utf8.decode(bytes);
    if (utf8.hasError())
        return gbkText;
    if (gbk.hasError())
        return utf8Text;
    return outsideGb2312(utf8Text) < outsideGb2312(gbkText) ? utf8Text : gbkText;
}

QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    return lines;
}

ReadResult readTextLines(const QString &path)
{
    ReadResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("无法读取文件 %1").arg(QDir::toNativeSeparators(path));
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("无法读取文件 %1").arg(QDir::toNativeSeparators(path));
        return r;
    }
    const QString text = decodeText(bytes);
    r.replaced = text.contains(QChar::ReplacementCharacter);
    r.lines = splitLines(text);
    r.ok = true;
    return r;
}

WriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    return writeParts(path, [&](const std::function<bool(const QByteArray &)> &write) { return write(bytes); });
}

WriteResult writeParts(const QString &path, const BytesProducer &produce)
{
    WriteResult r;
    QSaveFile f(path);
    qsizetype size = 0;
    const auto failed = [&] {
        r.error =
            QStringLiteral("无法写入文件 %1：%2").arg(nativePath(path), writeFailureCause(path, size, f.errorString()));
        return r;
    };
    if (!f.open(QIODevice::WriteOnly))
        return failed();
    const bool written = produce([&](const QByteArray &part) {
        size += part.size();
        return f.write(part) == part.size();
    });
    // commit() does not see a failure of the buffer's last flush (a full
    // disk): it would put the truncated file in place, so flush first.
    if (!written || !f.flush()) {
        f.cancelWriting();
        return failed();
    }
    if (!f.commit())
        return failed();
    r.ok = true;
    return r;
}

WriteResult encodeTextLines(const QStringList &lines, QByteArray &bytes)
{
    WriteResult r;
    bytes.clear();
    if (lines.isEmpty()) {
        r.ok = true;
        return r;
    }
    // GBK keeps no state from one character to the next, so the whole text
    // encodes to the bytes of its lines one by one; only a failure needs them
    // one by one, to name the line.
    if (const auto all = encodeGbk(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"))) {
        bytes = *all;
        r.ok = true;
        return r;
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (!encodeGbk(lines.at(i))) {
            r.badLine = i;
            r.error = QStringLiteral("第%1行含有无法保存的字符“%2”").arg(i + 1).arg(firstUnencodable(lines.at(i)));
            return r;
        }
    }
    r.error = QStringLiteral("含有无法保存的字符");
    return r;
}

WriteResult writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    WriteResult encoded = encodeTextLines(lines, bytes);
    if (!encoded.ok) {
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
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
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
    return listed.contains(fileName, Qt::CaseSensitive);
}

} // namespace revo
