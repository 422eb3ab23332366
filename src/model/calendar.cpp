// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calendar.h"

#include <charconv>

namespace revo {

// A month outside 1..12 gives 0 days.
int DaysInMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

// The year and month are moved in place and the new month's length is returned: 2023/12 becomes
// 2024/1 and gives 31.
int NextMonth(int &year, int &month)
{
    if (month == 12) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    return DaysInMonth(year, month);
}

// The same two months on: 2023/11 becomes 2024/1, and 2023/12 becomes 2024/2 and gives 29.
int MonthAfterNext(int &year, int &month)
{
    if (month == 11) {
        month = 1;
        ++year;
    } else if (month == 12) {
        month = 2;
        ++year;
    } else {
        month += 2;
    }
    return DaysInMonth(year, month);
}

int DayCount(const QDate &from, const QDate &to)
{
    // Negative when to is before from.
    return static_cast<int>(from.daysTo(to));
}

QDate AddDays(const QDate &date, int days)
{
    return date.addDays(days);
}

int wholeNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    bool good = !t.isEmpty();
    // Only digits with one optional leading sign pass, so "1.5", "0x10" and a lone "-" fail; toInt
    // then refuses values beyond int.
    for (qsizetype i = 0; good && i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+') && t.size() > 1;
        good = sign || (c >= u'0' && c <= u'9');
    }
    int value = good ? t.toInt(&good) : 0;
    if (ok)
        *ok = good;
    // Every failure gives 0 as well as ok false.
    return good ? value : 0;
}

QDate dateFromFields(const QString &year, const QString &month, const QString &day)
{
    bool okY = false, okM = false, okD = false;
    const int y = wholeNumber(year, &okY);
    const int m = wholeNumber(month, &okM);
    const int d = wholeNumber(day, &okD);
    // A field that is not a whole number makes the whole date invalid.
    if (!okY || !okM || !okD)
        return {};
    return dateFromFields(y, m, d);
}

QDate dateFromFields(int year, int month, int day)
{
    // QDate would read year 0 as invalid anyway; negative years are not ours to chart.
    if (year < 1)
        return {};
    // QDate is itself invalid for dates that do not exist, such as 2023-02-29 or month 13.
    return QDate(year, month, day);
}

int weekdayNumber(const QDate &date)
{
    // QDate counts Monday 1 to Sunday 7; % 7 + 1 turns Sunday 7 into 1, Monday into 2 and Saturday
    // 6 into 7.
    return date.dayOfWeek() % 7 + 1;
}

QString weekdayName(int weekday)
{
    static const char16_t *const names[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    if (weekday < 1 || weekday > 7)
        return {};
    return QString::fromUtf16(names[weekday - 1]);
}

void appendNumber(QString &text, qint64 number)
{
    // 24 characters hold any qint64 with its sign; to_chars writes no terminator, so the length
    // comes from end.ptr.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    text.append(QLatin1StringView(digits, end.ptr - digits));
}

void appendLongChineseDate(QString &text, const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    appendNumber(text, year);
    text += u'年';
    appendNumber(text, month);
    text += u'月';
    appendNumber(text, day);
    text += u'日';
}

QString longChineseDate(const QDate &date)
{
    QString text;
    // 11 characters fit a four-digit year, two-digit month and day and the three suffix
    // characters.
    text.reserve(11);
    appendLongChineseDate(text, date);
    return text;
}

} // namespace revo
