// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/dayvalues.h"

#include "model/calendar.h"
#include "model/cycles.h"

#include <QStringList>

namespace revo {

// Each line is built in a fixed order (date, lunar, then each person in vector order) and joined
// with newlines, with no trailing newline.
QString dayValuesText(const QDate &day, const QString &lunar, const std::vector<DayPerson> &people)
{
    // The first line always exists: the long Chinese date, then " 星期" and the weekday name of the
    // same day.
    QStringList lines{longChineseDate(day) + QStringLiteral(" 星期") + weekdayName(weekdayNumber(day))};
    if (!lunar.isEmpty())
        lines << lunar;
    for (const DayPerson &person : people) {
        const PersonReading reading = readPerson(person.birth, day);
        // A reading with no average counts as not yet born: the person gets one line and no cycle
        // values or critical days.
        if (!reading.average) {
            lines << person.head + QStringLiteral("：还没有出生");
            continue;
        }
        QStringList values;
        QStringList critical;
        for (size_t i = 0; i < AllCycles.size(); ++i) {
            const CycleKind kind = AllCycles[i];
            const std::optional<CycleState> state = cycleStateOn(kind, reading.ageDays);
            // Each index is read without a check once the average exists; the state caption is
            // left empty when cycleStateOn gives none.
            values << cycleCaption(kind) + u' ' + QString::number(*reading.indices[i]) + u' ' +
                    (state ? stateCaption(*state) : QString());
            if (isCriticalDay(kind, reading.ageDays))
                critical << cycleCaption(kind);
        }
        values << averageCaption() + u' ' + QString::number(*reading.average);
        lines << person.head + QStringLiteral("：") + values.join(QStringLiteral("，"));
        // The critical line appears only when at least one cycle is critical, and starts with an
        // ideographic space to indent it under the person's line.
        if (!critical.isEmpty())
            lines << QStringLiteral("　临界日：") + critical.join(u'、');
    }
    return lines.join(u'\n');
}

} // namespace revo
