// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/partnersearch.h"
#include "engines/resultexport.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace revo {

// What every event of one search's calendar file says.
struct CalendarFile
{
    QString summary;       // the person or couple and the search
    QString description;   // the search's conditions, one per line
    QString search;        // "okdate3", "baby4" or "friends5": keeps UIDs of different searches apart
    QDateTime stamp;       // when the file was made (DTSTAMP, written in UTC)
    QString identity = {}; // the conditions without the searched range: part of every UID
    // A display alarm this many days before each event (0 to 30); none without it.
    std::optional<int> remindDays = {};
    // When given, one per date: what that day's event says in place of summary.
    std::vector<QString> eventSummaries = {};
};

// An iCalendar file (RFC 5545): UTF-8, CRLF, lines folded at 75 octets, one
// all-day event per date. The UID follows from the search, the person, the
// conditions and the date but not the range, so a calendar importing a file
// again, or a longer search, updates its events instead of doubling them.
QByteArray icsBytes(const CalendarFile &file, const std::vector<QDate> &dates);

// A content line folded at 75 octets, never inside a UTF-8 character; CRLF ends it.
QByteArray foldedLine(const QByteArray &line);
// Backslash, semicolon, comma and line breaks escaped as a TEXT value needs.
QString escapedText(const QString &text);

// The calendar files of the three searches, described as their result files are.
CalendarFile dayCalendarFile(const DayExport &e, const QDateTime &stamp);
CalendarFile coupleCalendarFile(const CoupleExport &e, const QDateTime &stamp);
CalendarFile partnerCalendarFile(const PartnerExport &e, const QDateTime &stamp);

} // namespace revo
