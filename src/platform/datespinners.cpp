// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/datespinners.h"

#include "model/calendar.h"
#include "platform/spinner.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace revo {

namespace {
// Text that wholeNumber cannot read as a whole number counts as 0.
int fieldNumber(const QLineEdit *field)
{
    bool ok = false;
    const int n = wholeNumber(field->text(), &ok);
    return ok ? n : 0;
}
} // namespace

DateSpinners::DateSpinners(QLineEdit *year_, QLineEdit *month_, QLineEdit *day_, Spinner *yearSpinner_,
                           Spinner *monthSpinner_, Spinner *daySpinner_, int firstYear, int lastYear, QObject *parent)
    : QObject(parent), year(year_), month(month_), day(day_), yearSpinner(yearSpinner_), monthSpinner(monthSpinner_),
      daySpinner(daySpinner_)
{
    // The day starts on the full 1..31 range; yearOrMonthChanged narrows it once a spinner moves
    // the year or month.
    yearSpinner->setSpinRange(firstYear, lastYear);
    monthSpinner->setSpinRange(1, 12);
    daySpinner->setSpinRange(1, 31);
    yearSpinner->drive(year);
    monthSpinner->drive(month);
    daySpinner->drive(day);
    // Each handler writes its field before yearOrMonthChanged reads the fields back, so the month
    // length comes from the new value; the day handler skips that step because the day does not
    // change the month length.
    connect(yearSpinner, &Spinner::spinChanged, this, [this](int v) {
        year->setText(QString::number(v));
        yearOrMonthChanged();
        emit changed();
    });
    connect(monthSpinner, &Spinner::spinChanged, this, [this](int v) {
        month->setText(QString::number(v));
        yearOrMonthChanged();
        emit changed();
    });
    connect(daySpinner, &Spinner::spinChanged, this, [this](int v) {
        day->setText(QString::number(v));
        emit changed();
    });
}

void DateSpinners::yearOrMonthChanged()
{
    const int length = DaysInMonth(fieldNumber(year), fieldNumber(month));
    // A length of zero or less leaves the day spinner's range and the day field untouched.
    if (length <= 0)
        return;
    // setSpinRange and setSpinValue may move the day spinner's value; without the blocker its
    // spinChanged would rerun the day handler and emit changed a second time. Example: for a
    // length of 28, a day of 31 drops to 28 in both the field and the spinner.
    const QSignalBlocker quiet(daySpinner);
    daySpinner->setSpinRange(1, length);
    if (fieldNumber(day) > length) {
        day->setText(QString::number(length));
        daySpinner->setSpinValue(length);
    }
}

void DateSpinners::setDate(int y, int m, int d)
{
    // Only this object's changed is silenced: the spinners still emit spinChanged, so their
    // handlers write the fields and adjust the day range as the values move.
    const QSignalBlocker quiet(this);
    yearSpinner->setSpinValue(y);
    monthSpinner->setSpinValue(m);
    daySpinner->setSpinValue(d);
    // The explicit writes cover a value that did not move and so reached no handler; reading
    // spinValue back gives the clamped value, e.g. month 13 on 1..12 shows as 12.
    year->setText(QString::number(yearSpinner->spinValue()));
    month->setText(QString::number(monthSpinner->spinValue()));
    day->setText(QString::number(daySpinner->spinValue()));
    // The day range is computed again from the fields as they were finally written.
    yearOrMonthChanged();
}

void DateSpinners::takeFieldValues()
{
    // All three spinners are blocked, so taking the values neither writes the fields nor emits
    // changed.
    const QSignalBlocker quietYear(yearSpinner);
    const QSignalBlocker quietMonth(monthSpinner);
    const QSignalBlocker quietDay(daySpinner);
    yearSpinner->setSpinValue(fieldNumber(year));
    monthSpinner->setSpinValue(fieldNumber(month));
    const int length = DaysInMonth(fieldNumber(year), fieldNumber(month));
    // With no positive month length the day keeps the whole 1..31 range.
    daySpinner->setSpinRange(1, length > 0 ? length : 31);
    // The day is set after its range, so it is clamped to the month: 31 in a month of 30 days
    // gives the spinner 30, while the field still reads 31.
    daySpinner->setSpinValue(fieldNumber(day));
}

void DateSpinners::setAccessibleNames(const QString &prefix)
{
    yearSpinner->setAccessibleNames(prefix + u'年');
    monthSpinner->setAccessibleNames(prefix + u'月');
    daySpinner->setAccessibleNames(prefix + u'日');
}

QDate DateSpinners::date() const
{
    return dateFromFields(year->text(), month->text(), day->text());
}

} // namespace revo
