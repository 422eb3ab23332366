// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "registers/data/register.h"

#include <QList>
#include <QString>

#include <optional>

namespace revo {

// The editors' grid columns.
enum RegisterColumn { NameColumn = 0, YearColumn = 1, MonthColumn = 2, DayColumn = 3 };

// The first row that cannot be saved, with the cell to make current and the
// message box to show.
struct RowProblem
{
    int row = 0;
    int column = 0;
    QString title;
    QString text;
};

// Checks the grid rows (cell texts as typed) top to bottom and stops at the
// first failure.
std::optional<RowProblem> checkRows(const QList<Person> &rows);

// A grid row as the register file holds it: trimmed, date fields fixed-width.
Person recordOf(const Person &row);

} // namespace revo
