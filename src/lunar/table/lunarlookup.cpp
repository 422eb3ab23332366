// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/table/lunarlookup.h"

#include "lunar/table/lunartablelog.h"
#include "storage/textfile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace revo {

namespace {

QString twoDigits(const QString &field)
{
    return (QStringLiteral("00") + field.trimmed()).right(2);
}

SolarFields solarFieldsOf(const QString &line)
{
    return {line.mid(0, 4), line.mid(5, 2), line.mid(8, 2)};
}

QString lunarDateOf(const QString &line)
{
    return line.mid(12, 22);
}

// "1901-01-01" -> "1901年01月01日"
QString spelledLunarDate(const QString &date)
{
    return date.mid(0, 4) + u'年' + date.mid(5, 2) + u'月' + date.mid(8, 2) + u'日';
}

QString spelledSolarDate(const SolarFields &f)
{
    return f.year.trimmed() + u'年' + f.month.trimmed() + u'月' + f.day.trimmed() + u'日';
}

// The lines of a byte text, each without its "\n", "\r\n" or "\r".
class ByteLines
{
public:
    explicit ByteLines(QByteArrayView text) : m_text(text) {}

    // False once every line has been given.
    bool next(QByteArrayView &line)
    {
        if (m_start >= m_text.size())
            return false;
        const char *begin = m_text.data() + m_start;
        const char *stop = m_text.data() + m_text.size();
        const char *end = std::find_if(begin, stop, [](char c) { return c == '\n' || c == '\r'; });
        line = QByteArrayView(begin, end - begin);
        if (end + 1 < stop && end[0] == '\r' && end[1] == '\n')
            ++end;
        m_start = end + 1 - m_text.data();
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
};

int digitsAt(QByteArrayView line, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Solar date (1-10) and lunar date (13-22) of a table line, when it has both.
struct TableLine
{
    QDate solar;
    LunarDay lunar;
};
std::optional<TableLine> parseTableLine(QByteArrayView line)
{
    if (line.size() < 22)
        return std::nullopt;
    const QDate solar(digitsAt(line, 0, 4), digitsAt(line, 5, 2), digitsAt(line, 8, 2));
    const LunarDay lunar{digitsAt(line, 12, 4), digitsAt(line, 17, 2), digitsAt(line, 20, 2)};
    if (!solar.isValid() || lunar.year < 0 || lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    return TableLine{solar, lunar};
}

// Well beyond the shipped table (under 2 MB): a larger file is not a table.
constexpr qint64 MaxTableBytes = 8 * 1024 * 1024;

// The table's text, one byte per character; nothing when the file cannot be
// read or is damaged (cut short, random bytes, the wrong encoding): its first
// and last lines must be whole table lines.
// why, when given, says in English what was wrong.
std::optional<QByteArray> readTable(const QString &tablePath, QString *why = nullptr)
{
    const auto refuse = [why](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    BytesRead read = readFileBytes(tablePath, MaxTableBytes);
    if (!read.bytes)
        return refuse(read.cause);
    QByteArray bytes = std::move(*read.bytes);
    const auto isAscii = [](const QByteArray &b) {
        return std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; });
    };
    if (!isAscii(bytes)) {
        // A table saved with a byte-order mark still holds ASCII characters only.
        const QString text = decodeText(bytes);
        const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!plain)
            return refuse(QStringLiteral("it holds bytes that are not ASCII"));
        bytes = text.toLatin1();
    }
    // The ends only: a lookup scans the whole table anyway.
    QByteArrayView first;
    ByteLines lines(bytes);
    for (QByteArrayView line; first.isEmpty() && lines.next(line);)
        first = line.trimmed();
    qsizetype end = bytes.size();
    while (end > 0 && QChar::isSpace(uchar(bytes.at(end - 1))))
        --end;
    qsizetype begin = end;
    while (begin > 0 && bytes.at(begin - 1) != '\n' && bytes.at(begin - 1) != '\r')
        --begin;
    if (!parseTableLine(first) || !parseTableLine(QByteArrayView(bytes).sliced(begin, end - begin)))
        return refuse(QStringLiteral("its first or last line is not a table line (cut short or damaged)"));
    return bytes;
}

} // namespace

QString lunarKey(const QString &year, const QString &month, const QString &day)
{
    return year.trimmed() + u'-' + twoDigits(month) + u'-' + twoDigits(day);
}

namespace {

LunarLookup lookupIn(const QByteArray *table, const QString &key)
{
    LunarLookup r;
    if (!table)
        return r;
    r.tableRead = true;

    bool found = false;
    const auto take = [&](const SolarFields &fields) {
        (found ? r.second : r.first) = fields;
        found = true;
    };
    // Characters are bytes here: scanning the bytes keeps a lookup over the
    // whole table fast.
    const QByteArray asciiKey = key.toUtf8();
    ByteLines lines(*table);
    for (QByteArrayView line; lines.next(line);) {
        if (line.size() > 12 && line.sliced(12, std::min<qsizetype>(22, line.size() - 12)) == asciiKey)
            take(solarFieldsOf(QString::fromLatin1(line.first(std::min<qsizetype>(10, line.size())))));
    }
    return r;
}

QString rangeIn(const QByteArray *table)
{
    QString first, last;
    if (table) {
        ByteLines lines(*table);
        for (QByteArrayView line; lines.next(line);) {
            if (line.trimmed().isEmpty())
                continue;
            if (first.isEmpty())
                first = lunarDateOf(QString::fromLatin1(line));
            last = lunarDateOf(QString::fromLatin1(line));
        }
    }
    if (first.size() < 10 || last.size() < 10)
        return QStringLiteral("（农历表 %1 无法读取）").arg(QLatin1String(CalendarFileName));
    return QStringLiteral("（农历查询范围") + spelledLunarDate(first) + u'至' + spelledLunarDate(last) +
        QStringLiteral("）");
}

} // namespace

LunarLookup lookupLunarDate(const QString &tablePath, const QString &key)
{
    const std::optional<QByteArray> table = readTable(tablePath);
    return lookupIn(table ? &*table : nullptr, key);
}

LunarAnswer answerFor(const LunarLookup &lookup)
{
    LunarAnswer a;
    if (!lookup.tableRead) {
        a.line1 = QStringLiteral(" 无法读取农历表 %1").arg(QLatin1String(CalendarFileName));
        a.line2 = QStringLiteral(" 请把它放回程序所在的文件夹 ");
        a.showLine2 = true;
    } else if (lookup.first.isEmpty()) {
        a.line1 = QStringLiteral(" 然没有找到");
        a.line2 = QStringLiteral(" 是不是生日输错了？ ");
        a.showLine2 = true;
    } else if (lookup.second.isEmpty()) {
        a.line1 = QStringLiteral(" 找到了阳历：") + spelledSolarDate(lookup.first) + u' ';
    } else {
        a.line1 = QStringLiteral(" 找到两个阳历：1、") + spelledSolarDate(lookup.first) + u' ';
        a.line2 = QStringLiteral("2、") + spelledSolarDate(lookup.second);
        a.hint = QStringLiteral("如果您的农历出生月份是闰月请选择查找到第二个阳历");
        a.showLine2 = true;
        a.showHint = true;
    }
    return a;
}

std::optional<LunarDay> lunarDayOf(const QString &tablePath, const QDate &solar)
{
    const std::vector<std::optional<LunarDay>> days = lunarDaysOf(tablePath, solar, 1);
    return days.empty() ? std::nullopt : days.front();
}

namespace {

// The lunar dates of count days from first in a table's text; days not in it stay empty.
std::vector<std::optional<LunarDay>> lunarDaysIn(const QByteArray &text, const QDate &first, int count)
{
    std::vector<std::optional<LunarDay>> days(static_cast<size_t>(count));
    // ISO dates compare as their bytes do.
    const QByteArray from = first.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const QByteArray last = first.addDays(count - 1).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();

    // The last 32 lines seen, enough to reach back over one lunar month.
    constexpr int Kept = 32;
    std::array<QByteArrayView, Kept> recent;
    qsizetype seen = 0;
    ByteLines lines(text);
    for (QByteArrayView line; lines.next(line); recent[seen++ % Kept] = line) {
        const QByteArrayView solarText = line.first(std::min<qsizetype>(10, line.size()));
        if (solarText < from || solarText > last)
            continue;
        const std::optional<TableLine> here = parseTableLine(line);
        if (!here)
            continue;
        const qint64 at = first.daysTo(here->solar);
        if (at < 0 || at >= count)
            continue;
        LunarDay day = here->lunar;
        // The day before this month's first day ends the month before it.
        if (day.day <= seen) {
            const std::optional<TableLine> before = parseTableLine(recent[(seen - day.day) % Kept]);
            day.leap = before && before->solar == here->solar.addDays(-day.day) && before->lunar.year == day.year &&
                before->lunar.month == day.month;
        }
        days[static_cast<size_t>(at)] = day;
    }
    return days;
}

} // namespace

std::vector<std::optional<LunarDay>> lunarDaysOf(const QString &tablePath, const QDate &first, int count)
{
    if (!first.isValid() || count <= 0)
        return {};
    const std::optional<QByteArray> text = readTable(tablePath);
    if (!text)
        return std::vector<std::optional<LunarDay>>(static_cast<size_t>(count));
    return lunarDaysIn(*text, first, count);
}

const QByteArray *LunarTable::read(const QDateTime &changed)
{
    QString why;
    if (std::optional<QByteArray> text = readTable(m_path, &why)) {
        m_text = std::move(text);
        m_readAt = changed;
        m_failedAt.reset();
        return &*m_text;
    }
    // Logged once for each state of the file.
    if (!m_failedAt || *m_failedAt != changed)
        qCWarning(lcLunarTable, "The lunar table %s cannot be read: %s", qUtf8Printable(m_path), qUtf8Printable(why));
    m_failedAt = changed;
    return nullptr;
}

const QByteArray *LunarTable::kept()
{
    if (m_text)
        return &*m_text;
    const QDateTime changed = QFileInfo(m_path).lastModified();
    if (m_failedAt && *m_failedAt == changed)
        return nullptr;
    return read(changed);
}

const QByteArray *LunarTable::current()
{
    // A file that is gone has no time, which differs from any time it was read at.
    const QDateTime changed = QFileInfo(m_path).lastModified();
    if (m_text && changed == m_readAt)
        return &*m_text;
    if (m_failedAt && *m_failedAt == changed)
        return nullptr;
    // A failed reading leaves the kept one to the chart.
    return read(changed);
}

std::optional<LunarDay> LunarTable::dayOf(const QDate &solar)
{
    const QByteArray *text = kept();
    if (!text || !solar.isValid())
        return std::nullopt;
    return lunarDaysIn(*text, solar, 1).front();
}

LunarLookup LunarTable::lookup(const QString &key)
{
    return lookupIn(current(), key);
}

QString LunarTable::rangeLabel()
{
    return rangeIn(current());
}

QString lunarDayText(const LunarDay &d)
{
    static const char16_t stems[] = u"甲乙丙丁戊己庚辛壬癸";
    static const char16_t branches[] = u"子丑寅卯辰巳午未申酉戌亥";
    static const char16_t *const months[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                             u"七", u"八", u"九", u"十", u"冬", u"腊"};
    static const char16_t digits[] = u"一二三四五六七八九十";
    const int cycle = ((d.year - 4) % 60 + 60) % 60;
    QString text = QStringLiteral("农历");
    text += QChar(stems[cycle % 10]);
    text += QChar(branches[cycle % 12]);
    text += u'年';
    if (d.leap)
        text += u'闰';
    text += QString::fromUtf16(months[(d.month - 1) % 12]);
    text += u'月';
    // 初一..初十, 十一..十九, 二十, 廿一..廿九, 三十
    const int tens = (d.day - 1) / 10;
    const int units = d.day % 10;
    if (units == 0) {
        text += d.day == 10 ? QStringLiteral("初十") : d.day == 20 ? QStringLiteral("二十") : QStringLiteral("三十");
    } else {
        text += QChar(u"初十廿"[tens]);
        text += QChar(digits[units - 1]);
    }
    return text;
}

QString rangeLabel(const QString &tablePath)
{
    const std::optional<QByteArray> table = readTable(tablePath);
    return rangeIn(table ? &*table : nullptr);
}

} // namespace revo
