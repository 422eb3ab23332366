#include "storage/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
bool looksLikeUtf8Text(const QByteArray &bytes)
{
    bool nonAscii = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (!nonAscii)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    // GBK read as UTF-8 comes out as Latin and Cyrillic letters, not as CJK.
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80)
            continue;
        const bool cjk = (u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x9FFF)
                         || (u >= 0xFF00 && u <= 0xFFEF) || u == 0xFEFF;
        if (!cjk)
            return false;
    }
    return true;
}
} // namespace

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (looksLikeUtf8Text(bytes))
        return QString::fromUtf8(bytes);
    QStringDecoder gbk("GBK");
    return gbk.decode(bytes);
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
    r.lines = splitLines(decodeText(bytes));
    r.ok = true;
    return r;
}

WriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    WriteResult r;
    QSaveFile f(path);
    const QString failed = QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path));
    if (!f.open(QIODevice::WriteOnly)) {
        r.error = failed;
        return r;
    }
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        r.error = failed;
        return r;
    }
    if (!f.commit()) {
        r.error = failed;
        return r;
    }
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
            r.error = QStringLiteral("第%1行含有无法保存的字符").arg(i + 1);
            return r;
        }
    }
    r.error = QStringLiteral("含有无法保存的字符");
    return r;
}

WriteResult writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    const WriteResult encoded = encodeTextLines(lines, bytes);
    if (!encoded.ok)
        return encoded;
    return writeBytes(path, bytes);
}

bool existsExactCase(const QString &folder, const QString &fileName)
{
    const QStringList listed = QDir(folder).entryList({fileName}, QDir::Files | QDir::Hidden | QDir::System);
    return listed.contains(fileName, Qt::CaseSensitive);
}

} // namespace revo
