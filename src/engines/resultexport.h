// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace revo {

// Date fields exactly as the window's boxes hold them.
struct DateFields
{
    QString year, month, day;
};
// "2006年3月1日至2050年12月31日"
QString dateRangeText(const DateFields &start, const DateFields &end);

// The closing lines every result file shares.
struct ResultFooter
{
    QString caption; // the main frame's caption
    QString author;  // empty: no author line is written
    QString site;    // the maker's page; empty: the label stands alone
    bool withAuthor = true;
};
QStringList footerLines(const ResultFooter &footer);
// A layout's lines above its footer (the description and the result lines).
QStringList withoutFooter(QStringList layout, const ResultFooter &footer);

// The one-person search window's description rows.
struct DayExport
{
    QString name;
    DateFields birth;
    DateFields start;
    DateFields end;
    bool modeB = false;
    int atLeast = 2;                 // mode B: N of the three
    std::array<bool, 3> cycles{};    // ticked boxes
    std::optional<CycleState> state; // the selected state button, either row
};
QStringList dayExportLayout(const DayExport &e, const QStringList &results, const ResultFooter &footer);

// The couple search window's description rows.
struct CoupleExport
{
    bool manBox = true;
    bool womanBox = true;
    QString manName;
    QString womanName;
    DateFields start;
    DateFields end;
    bool modeB = false;
    bool modeC = false;
    int together = 3; // mode B: N of the six, "两人共有N"
    int each = 1;     // mode C: N of each person's three, "两人各有N"
    std::array<bool, 3> manCycles{};
    std::array<bool, 3> womanCycles{};
    std::optional<CycleState> manState;
    std::optional<CycleState> womanState;
};
QStringList coupleExportLayout(const CoupleExport &e, const QStringList &results, const ResultFooter &footer);

// The file a dialog answer names: trimmed, nothing for 4 characters or
// fewer (a cancelled dialog), ".txt" added unless it ends in ".TXT" or ".txt".
// A relative name lands in the folder the dialog started in.
std::optional<QString> resultFilePath(const QString &dialogAnswer, const QString &folder);
// The same for a calendar file: ".ics" added unless it ends so, in any letter case.
std::optional<QString> calendarFilePath(const QString &dialogAnswer, const QString &folder);

// The save dialog's two types; the text type comes first and is the default.
inline const QString TextFileFilter = QStringLiteral("TXT Files (*.TXT)");
inline const QString CalendarFileFilter = QStringLiteral("iCalendar 文件 (*.ics)");

} // namespace revo
