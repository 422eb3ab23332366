// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace revo {

// The table file beside the program: one line per solar day,
// "yyyy-MM-dd  yyyy-MM-dd", solar date first, lunar date from position 13.
inline constexpr auto CalendarFileName = "Calendar.bin";

// Lunar date as the table spells it: the year as typed, month and day cut
// to two digits with leading zeros ("9" -> "09", "" -> "00").
QString lunarKey(const QString &year, const QString &month, const QString &day);

struct SolarFields
{
    QString year, month, day;
    bool isEmpty() const { return year.trimmed().isEmpty(); }
};

struct LunarLookup
{
    bool tableRead = false;
    SolarFields first;  // the first line that matches
    SolarFields second; // the last of any later matches (a leap month's day)
};

// Scans the whole table for lines whose lunar date equals the key.
LunarLookup lookupLunarDate(const QString &tablePath, const QString &key);

// The message lines and the hint that a lookup's outcome shows.
struct LunarAnswer
{
    QString line1, line2, hint;
    bool showLine2 = false;
    bool showHint = false;
};
LunarAnswer answerFor(const LunarLookup &lookup);

// "（农历查询范围1901年01月01日至2099年12月30日）" from the table's first and
// last lines; a note that the table cannot be read otherwise.
QString rangeLabel(const QString &tablePath);

// The lunar date of a solar day, by the same table. The table writes a leap
// month's days with the number of the month before it, so a month whose
// previous month bears the same number is the leap one.
struct LunarDay
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;
    bool operator==(const LunarDay &) const = default;
};
// Nothing outside the table (or without one).
std::optional<LunarDay> lunarDayOf(const QString &tablePath, const QDate &solar);
// The lunar dates of count days from first, by one reading of the table.
std::vector<std::optional<LunarDay>> lunarDaysOf(const QString &tablePath, const QDate &first, int count);
// The table read once and kept for the whole program: the chart's tooltips ask at every
// rest of the pointer and the converter at every lookup, and the whole file read each
// time would stall them.
class LunarTable
{
public:
    explicit LunarTable(QString path) : m_path(std::move(path)) {}
    // Nothing outside the table. The table is read at the first question and then kept,
    // even when the file goes; one that cannot be read is tried again once the file has
    // changed (put back, replaced).
    std::optional<LunarDay> dayOf(const QDate &solar);
    // The converter's lookup, of the file as it is now: read again when its time has
    // changed, so that a table taken away or damaged is said at once.
    LunarLookup lookup(const QString &key);
    // The converter's rangeLabel, by the file as it is now.
    QString rangeLabel();

private:
    const QByteArray *kept();
    const QByteArray *current();
    const QByteArray *read(const QDateTime &changed);

    QString m_path;
    std::optional<QByteArray> m_text;
    QDateTime m_readAt;                  // the file's time when m_text was read
    std::optional<QDateTime> m_failedAt; // the file's time when it could not be read
};
// "农历甲子年闰十月初一": the year by its sexagenary name, months 正月 to 腊月,
// days 初一 to 三十.
QString lunarDayText(const LunarDay &day);

} // namespace revo
