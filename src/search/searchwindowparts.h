// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "engines/icalendar.h"
#include "engines/resultexport.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace revo {

class AdPanels;
class DateSpinners;
class ResultListModel;
class Spinner;

// A date row of the search windows: three read-only fields and their
// spinners, named as given (year first); screen readers hear accessiblePrefix + "年", "月", "日".
DateSpinners *dateRow(QWidget *parent, const QStringList &fieldNames, const QStringList &spinnerNames, int firstYear,
                      int lastYear, const QString &accessiblePrefix);
// What a result file says about a date row.
DateFields fieldsOf(const DateSpinners &date);

// The size of a spinner in a row of controls.
inline constexpr QSize RowSpinnerSize(17, 24);

// Read-only field of the given name, as the search windows show numbers.
QLineEdit *readOnlyField(QWidget *parent, const QString &name, int widthChars);
QLabel *plainLabel(QWidget *parent, const QString &text);
// The result list: a view on the model with uniform rows, so it stays quick
// with hundreds of thousands of lines.
QListView *resultView(QWidget *parent, ResultListModel *model);
// Selects or clears an option button of an exclusive group without running
// its handler (the program, not the user, changes it).
void setOption(QAbstractButton *button, bool on);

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

// What the one-person and the couple search windows share: the commands, the
// status, the result list and its click, the save, the web panels, and
// handing the chosen date back when closing.
class SearchWindow : public QWidget
{
    Q_OBJECT

public:
    ResultListModel *results() const { return m_results; }

    // The clicked result line's date, which the chart gets back on closing.
    void chooseResult(int row);

protected:
    SearchWindow(ProgramContext &context, ToolWindow tool, const QString &title);

    // The window's part of opening, once its controls are laid out.
    void loadCommon(int panelWindow);
    // A person chosen in a name list: remembered as the chart's, birth fields shown.
    int selectPerson(Sex sex, const QComboBox *names, QLineEdit *year, QLineEdit *month, QLineEdit *day);
    void fillNames(QComboBox *men, QComboBox *women);
    // The save, with the window's description around the result lines, or
    // the calendar file of the listed dates.
    void saveResults(const std::function<QStringList(const QStringList &results)> &layout,
                     const std::function<CalendarFile()> &calendar);
    // The people the chart gets back on closing.
    virtual void handBackPeople() = 0;

    static QHBoxLayout *controlRow(std::initializer_list<QWidget *> widgets);
    // The window's steps on the left, room for the web panels on the right.
    void layOutBesidePanels(QLayout *steps);
    QLabel *heading(const QString &text);

    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    QPushButton *m_searchButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_returnButton = nullptr;
    QLineEdit *m_statusLine = nullptr;
    QListView *m_resultList = nullptr;
    QLineEdit *m_chosenDate = nullptr; // kept out of sight
    QLineEdit *m_savePath = nullptr;   // the save's chosen path, kept out of sight

    ProgramContext &m_context;
    ResultListModel *m_results;

private:
    AdPanels *m_panels = nullptr;
    bool m_unloaded = false;
};

} // namespace revo
