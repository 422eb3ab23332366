// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace revo {

// A person whose curves the chart shows: the row head ("男 张三") and the birth date.
struct DayPerson
{
    QString head;
    QDate birth;
};

// What resting the pointer on a day of the chart tells, one line each: the date
// with its weekday, the lunar date (left out when empty), then per person the
// three indices with their states and the average, and the cycles for which the
// day is critical.
QString dayValuesText(const QDate &day, const QString &lunar, const std::vector<DayPerson> &people);

} // namespace revo
