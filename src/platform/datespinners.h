// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>

class QLineEdit;

namespace revo {

class Spinner;

// A date as three read-only fields, each stepped by its spinner. Whenever the
// year or month changes, the day spinner's top becomes the month length and a
// day beyond it comes down to it. The fields and spinners are the window's own
// controls, created and placed by it; each field takes the focus and steps
// by its spinner's keys.
class DateSpinners : public QObject
{
    Q_OBJECT

public:
    DateSpinners(QLineEdit *year, QLineEdit *month, QLineEdit *day, Spinner *yearSpinner, Spinner *monthSpinner,
                 Spinner *daySpinner, int firstYear, int lastYear, QObject *parent);

    QLineEdit *const year;
    QLineEdit *const month;
    QLineEdit *const day;
    Spinner *const yearSpinner;
    Spinner *const monthSpinner;
    Spinner *const daySpinner;

    // Fields and spinners take the date (each part kept within its range); nothing is emitted.
    void setDate(int y, int m, int d);
    // The spinners take the numbers the fields show, which were written
    // elsewhere; the fields keep their text as it is.
    void takeFieldValues();
    // The date the fields show; invalid when they show none.
    QDate date() const;
    // Screen readers call the parts prefix + "年", "月", "日".
    void setAccessibleNames(const QString &prefix);

signals:
    // A spinner moved: the fields show the new date.
    void changed();

private:
    void yearOrMonthChanged();
};

} // namespace revo
