// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/checked.h"
#include "model/calendar.h"
#include "model/cycles.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace revo {

// A band field read as a whole number, rounded to the nearest: "6.4" is 6.
int scaleFieldNumber(const QString &text);

// Remainders of the age at the start date by the three periods (negative before birth).
std::array<float, 3> startPhases(const QDate &birth, const QDate &start);

// angularSteps, searchValue and cycleStateOn, the searches' value and state of a day,
// live with the cycles in model/cycles.h, so the chart's drawing reads them without the engines.

// The fields' band when nothing else is chosen: high.
inline constexpr int DefaultLowerN = static_cast<int>(bandOf(CycleState::High).lowerN);
inline constexpr int DefaultUpperN = static_cast<int>(bandOf(CycleState::High).upperN);

struct SearchResult
{
    std::vector<int> offsets; // day offsets from the start date, in date order
    QString matchLabel;       // the combination or mode that found the days
};

// One person: the days start .. end - 1 on which the chosen cycles are in the band.
struct DaySearch
{
    QDate birth;
    QDate start;
    QDate end;
    int lowerN = DefaultLowerN;
    int upperN = DefaultUpperN;
    std::array<bool, 3> cycles{true, true, true}; // ticked boxes: intellectual, emotional, physical
    bool modeB = false;                           // used only when no box is ticked
    int atLeast = 2;
};
SearchResult runDaySearch(const DaySearch &search);

// The years the date range of each search window steps through.
inline constexpr YearRange DaySearchYears{1000, 2989};
inline constexpr YearRange CoupleYears{1901, 2050};

// The search as it runs, or the message of the first rule it breaks, shown before it
// runs. The windows' spinners keep everything but a register's birth date within the
// rules; typed input (the command-line calculator) meets them all here.
Checked<DaySearch> checkDaySearch(const DaySearch &search);

// A man and a woman, each with a band and ticked cycles.
struct CouplePerson
{
    QDate birth;
    int lowerN = DefaultLowerN;
    int upperN = DefaultUpperN;
    std::array<bool, 3> cycles{true, true, true};
};
struct CoupleSearch
{
    CouplePerson man;
    CouplePerson woman;
    QDate start;
    QDate end;
    bool modeB = false;
    bool modeC = false;
    int togetherAtLeast = 3; // mode B: of the six, with one of each person at least
    int eachAtLeast = 1;     // mode C
};
// A band whose two ends coincide is widened downwards by a quarter step.
CycleBand coupleBand(int lowerN, int upperN);
SearchResult runCoupleSearch(const CoupleSearch &search);
// The search as it runs, or the first rule it breaks. A person whose cycles
// play no part may have any birth date; the start date stands in for it.
Checked<CoupleSearch> checkCoupleSearch(CoupleSearch search);

// The one-line verdict on a couple found in all six cycles on k days.
QString coupleVerdict(qint64 days);

QString noMatchLabel(); // "no checked"
QString allSixLabel();  // "Z1+Q1+T1 + Z2+Q2+T2"

// "    1、2006年3月25日": the number right-aligned in five characters (wider
// numbers simply take more), the mark, the long Chinese date.
QString resultLine(qint64 number, const QDate &date);
// The same line added to text, for lists written whole.
void appendResultLine(QString &text, qint64 number, const QDate &date);
// How result lines are written as bytes: UTF-8, each ended by a line feed (the list), or
// GBK, each ended by CR LF (the window's saved file).
enum class LineBytes { Utf8, GbkCrLf };
// The lines of the days start + offset numbered from 1, handed to take a slice at a time,
// so no text of a whole long list is ever held. Stops when take returns false; says
// whether every slice was taken.
bool resultLineSlices(const QDate &start, const std::vector<int> &offsets,
                      const std::function<bool(const QByteArray &)> &take, LineBytes form = LineBytes::Utf8);
// The date after the first mark; invalid when the line holds none.
QDate dateOfResultLine(const QString &line);
// 2006年3月25日 back into a date.
QDate parseLongChineseDate(const QString &text);

} // namespace revo
