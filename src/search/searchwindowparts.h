#pragma once

#include "app/context.h"
#include "search/resultexport.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QWidget;

namespace revo {

class ResultListModel;
class Spinner;

// A date as three read-only fields, each stepped by its spinner; the day's
// top end follows the month length whenever the year or month changes.
class DateSpinners
{
public:
    // names: the three fields and the three spinners, year first.
    DateSpinners(QWidget *parent, const QStringList &fieldNames, const QStringList &spinnerNames, int firstYear,
                 int lastYear);

    QLineEdit *year;
    QLineEdit *month;
    QLineEdit *day;
    Spinner *yearSpinner;
    Spinner *monthSpinner;
    Spinner *daySpinner;

    void setDate(int y, int m, int d);
    DateFields fields() const;
    QDate date() const;

private:
    void yearOrMonthChanged();
};

// Read-only field of the given name, as the search windows show numbers.
QLineEdit *readOnlyField(QWidget *parent, const QString &name, int widthChars);
QLabel *plainLabel(QWidget *parent, const QString &text);
// The result list: a view on the model with uniform rows, so it stays quick
// with hundreds of thousands of lines.
QListView *resultView(QWidget *parent, ResultListModel *model);
// Selects or clears an option button of an exclusive group without running
// its handler (the program, not the user, changes it).
void setOption(QAbstractButton *button, bool on);

// The main frame, whose top-left corner a search window takes.
QWidget *mainFrame(const QWidget *self);

// The closing lines of a result file: caption, the maker's author and site.
ResultFooter resultFooter(ProgramContext &context);

// The date text of a result line, or today's when the line has none.
QDate chosenDate(const QString &text, const QDate &today);

// Busy pointer and the two buttons off while a search runs.
class SearchBusy
{
public:
    SearchBusy(QList<QAbstractButton *> buttons);
    ~SearchBusy();
    SearchBusy(const SearchBusy &) = delete;
    SearchBusy &operator=(const SearchBusy &) = delete;

private:
    QList<QPointer<QAbstractButton>> m_buttons;
};

} // namespace revo
