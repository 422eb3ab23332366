// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace revo {

// The Gregorian month length: February has 29 days in years divisible by 4,
// except century years not divisible by 400 (1900, 2100, 1100 have 28), so the
// day spinners and the register editors offer only days that exist.
int DaysInMonth(int year, int month);
int NextMonth(int &year, int &month);
int MonthAfterNext(int &year, int &month);

// The years a date field may step through; typed input is held to the same.
struct YearRange
{
    int first;
    int last;
    constexpr bool contains(int year) const { return year >= first && year <= last; }
};
// The chart panel's birth dates and chart date.
inline constexpr YearRange PanelBirthYears{1000, 2989};
inline constexpr YearRange PanelChartYears{1901, 2050};

// Day counts and shifts follow the true Gregorian calendar.
int DayCount(const QDate &from, const QDate &to);
QDate AddDays(const QDate &date, int days);

// A date from its three text fields, each trimmed ("4 " names April).
// Invalid when a field is not a whole number or the date does not exist.
QDate dateFromFields(const QString &year, const QString &month, const QString &day);
QDate dateFromFields(int year, int month, int day);

// Weekday with Sunday = 1 ... Saturday = 7.
int weekdayNumber(const QDate &date);
// "日" "一" ... "六", indexed by weekdayNumber.
QString weekdayName(int weekday);

// A whole number from a trimmed text field; nullopt-like: ok is false otherwise.
int wholeNumber(const QString &text, bool *ok);

// 2006年3月25日, whatever the system locale.
QString longChineseDate(const QDate &date);
// The same added to text: lists of hundreds of thousands of dates are written this way.
void appendLongChineseDate(QString &text, const QDate &date);
// The decimal digits of a number added to text.
void appendNumber(QString &text, qint64 number);

} // namespace revo
