/*
 * Turns a lunar birthday typed as year, month and day into a key and scans the calendar table for
 * lines whose lunar part equals it, keeping up to two solar dates. `answerFor` turns that outcome
 * into the message lines and hint to show. `rangeLabel` reads the table's first and last non-blank
 * lines to name the lunar range it covers. Calls go in order: `lunarKey`, then `lookupLunarDate`,
 * then `answerFor`. No state is kept between calls.
 */
#include "lunar/lunarlookup.h"

#include "storage/textfile.h"

#include <QFile>

#include <algorithm>

namespace revo {

namespace {

QString twoDigits(const QString &field)
{
    // Pads, then keeps the last two characters: "9" becomes "009" and then "09", "" becomes "00",
    // and "123" becomes "23".
    return (QStringLiteral("00") + field.trimmed()).right(2);
}

SolarFields solarFieldsOf(const QString &line)
{
    // Columns 0-3, 5-6 and 8-9 of "yyyy-MM-dd". `mid` past the end of a short line gives empty
    // strings rather than failing.
    return {line.mid(0, 4), line.mid(5, 2), line.mid(8, 2)};
}

QString lunarDateOf(const QString &line)
{
    // Everything from position 12 (up to 22 characters) is compared, so a line matches only when
    // its whole rest equals the key.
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

} // namespace

QString lunarKey(const QString &year, const QString &month, const QString &day)
{
    // For example " 1990", "8", "15" gives "1990-08-15".
    return year.trimmed() + u'-' + twoDigits(month) + u'-' + twoDigits(day);
}

LunarLookup lookupLunarDate(const QString &tablePath, const QString &key)
{
    LunarLookup r;
    QFile file(tablePath);
    // `tableRead` stays false, which `answerFor` reports as an unreadable table.
    if (!file.open(QIODevice::ReadOnly))
        return r;
    const QByteArray bytes = file.readAll();
    // An empty table would find nothing for every date: say so instead.
    if (file.error() != QFileDevice::NoError || bytes.trimmed().isEmpty())
        return r;
    r.tableRead = true;

    bool found = false;
    // The first match fills `first`. Each later match overwrites `second`, so with three matches
    // `second` holds the third.
    const auto take = [&](const SolarFields &fields) {
        (found ? r.second : r.first) = fields;
        found = true;
    };
    // The shipped table is plain ASCII, where characters are bytes: scanning
    // the bytes keeps a lookup over the whole table fast. Anything else is
    // decoded first so positions still count characters.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        // Decoded lines count characters, so positions 0 and 12 still land on the two dates.
        for (const QString &line : splitLines(decodeText(bytes))) {
            if (lunarDateOf(line) == key)
                take(solarFieldsOf(line));
        }
        return r;
    }
    const QByteArray asciiKey = key.toUtf8();
    const QByteArrayView all(bytes);
    for (qsizetype start = 0; start < all.size();) {
        // A last line with no newline ends at the end of the data. Setting `start` to `end + 1`
        // then stops the loop.
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(start, end - start);
        // Drops the `\r` of CRLF endings so it cannot join the compared lunar date.
        if (line.endsWith('\r'))
            line.chop(1);
        // The length check keeps `sliced(12, …)` in range. The slice is clamped to 22 bytes, like
        // `lunarDateOf`.
        if (line.size() > 12 && line.sliced(12, std::min<qsizetype>(22, line.size() - 12)) == asciiKey)
            take(solarFieldsOf(QString::fromLatin1(line.first(std::min<qsizetype>(10, line.size())))));
        start = end + 1;
    }
    return r;
}

LunarAnswer answerFor(const LunarLookup &lookup)
{
    LunarAnswer a;
    // The checks run in this order: unreadable table, no match, one match, two matches.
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

QString rangeLabel(const QString &tablePath)
{
    // An unreadable file gives no lines, so `first` stays empty and the note below is shown.
    const ReadResult table = readTextLines(tablePath);
    QString first, last;
    for (const QString &line : table.lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (first.isEmpty())
            first = lunarDateOf(line);
        last = lunarDateOf(line);
    }
    // `spelledLunarDate` reads positions 0-9, so anything shorter than a full "yyyy-MM-dd" is
    // treated as no table.
    if (first.size() < 10 || last.size() < 10)
        return QStringLiteral("（农历表 %1 无法读取）").arg(QLatin1String(CalendarFileName));
    return QStringLiteral("（农历查询范围") + spelledLunarDate(first) + u'至' + spelledLunarDate(last) + QStringLiteral("）");
}

} // namespace revo
