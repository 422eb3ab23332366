// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/data/registerrows.h"

#include "model/calendar.h"

namespace revo {

namespace {

QString person(int n, const QString &name)
{
    // Messages count rows from 1 and use the trimmed name.
    return QStringLiteral("第%1个人 %2").arg(n).arg(name);
}

} // namespace

std::optional<RowProblem> checkRows(const QList<Person> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const Person &r = rows.at(i);
        const int n = i + 1;
        const QString name = r.name.trimmed();
        auto fail = [&](int column, const char *title, const QString &text) {
            // The problem carries the zero-based row i so the editor can select the cell, while
            // the message texts use n.
            return RowProblem{i, column, QString::fromUtf8(title), text};
        };
        if (name.isEmpty())
            return fail(NameColumn, "姓名错误", QStringLiteral("您没有输入第%1个人的姓名").arg(n));

        if (r.year.trimmed().isEmpty())
            return fail(YearColumn, "年错误", person(n, name) + QStringLiteral(" 的年份是空"));
        // A year that is not a whole number ("1e3", "19a9") would make a date the
        // calendar rejects, so it gets the range message too.
        bool ok = false;
        const int year = wholeNumber(r.year, &ok);
        // The year must be a whole number from 1000 to 2989 inclusive: "1979" passes, "2990"
        // fails.
        if (!ok || year < 1000 || year > 2989)
            return fail(YearColumn, "年错误",
                        QStringLiteral(" ") + person(n, name) +
                            QStringLiteral(" 的年份错误，年份必须在1000和2989之间"));

        if (r.month.trimmed().isEmpty())
            return fail(MonthColumn, "月错误", person(n, name) + QStringLiteral(" 的月份是空"));
        const int month = wholeNumber(r.month, &ok);
        if (!ok || month < 1 || month > 12)
            return fail(MonthColumn, "月错误", person(n, name) + QStringLiteral(" 的月份错误，月份必须在01和12之间"));

        const QString dayText = r.day.trimmed();
        bool numeric = false;
        dayText.toDouble(&numeric);
        if (!numeric)
            return fail(DayColumn, "日错误", person(n, name) + QStringLiteral(" 的日期是空"));
        // "1.5" is numeric but names no day of the month.
        const int day = wholeNumber(dayText, &ok);
        // The upper bound comes from DaysInMonth for the year and month already checked above.
        if (!ok || day < 1 || day > DaysInMonth(year, month))
            return fail(DayColumn, "输入错误", person(n, name) + QStringLiteral(" 的生日有错误"));
    }
    return std::nullopt;
}

Person recordOf(const Person &row)
{
    Person p;
    // Fields are trimmed before padding, so a typed " 4" becomes "4 ", the same width parseLine
    // produces.
    p.name = row.name.trimmed();
    p.year = Register::fixedWidth(row.year.trimmed(), 4);
    p.month = Register::fixedWidth(row.month.trimmed(), 2);
    p.day = Register::fixedWidth(row.day.trimmed(), 2);
    // valid is recomputed from the stored fields rather than taken from the grid row.
    p.valid = p.birthDate().isValid();
    return p;
}

} // namespace revo
