// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "engines/icalendar.h"
#include "engines/resultexport.h"
#include "engines/searchengine.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace revo {

class AdPanels;
class DateSpinners;
class ResultListModel;
class Spinner;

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

// The message of input a search refuses, in a box over window; true when there was one.
bool refuseInput(ProgramContext &context, QWidget *window, const QString *error);

// The save of a search window's results: the search's description (its export)
// around the result lines, or the calendar file of the listed dates; the
// chosen path goes to savePath.
void saveSearchResults(ProgramContext &context, QWidget *window, const ResultListModel &results, QLineEdit *savePath,
                       const std::function<QStringList(const QStringList &results)> &layout,
                       const std::function<CalendarFile()> &calendar);
template<typename Export>
void saveSearchResults(ProgramContext &context, QWidget *window, const ResultListModel &results, QLineEdit *savePath,
                       const Export &search,
                       QStringList (*layout)(const Export &, const QStringList &, const ResultFooter &),
                       CalendarFile (*calendar)(const Export &, const QDateTime &))
{
    saveSearchResults(
        context, window, results, savePath,
        [&](const QStringList &lines) { return layout(search, lines, resultFooter(context)); },
        [&] { return calendar(search, context.clock.now()); });
}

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

// What the one-person and the couple search windows share: the name lists,
// the searched range, the commands, the status, the result list and its
// click, the save, the web panels, and handing the chosen date back when
// closing.
class SearchWindow : public QWidget
{
    Q_OBJECT

public:
    ResultListModel *results() const { return m_results; }

    // The searched range: its first and its last day.
    DateSpinners *startDate() const { return m_startDate; }
    DateSpinners *endDate() const { return m_endDate; }

    // The clicked result line's date, which the chart gets back on closing.
    void chooseResult(int row);

protected:
    SearchWindow(ProgramContext &context, ToolWindow tool, const QString &title);

    // Made where the window's steps put them, so Tab meets them in reading order.
    void makeNameLists();
    void makeRange(YearRange years);
    // The range's two rows, "从" and "到".
    void addRangeRows(QVBoxLayout *steps);

    // The shared part of opening, once the window's own defaults are set:
    // the range from today, the registers' names, the chart's people chosen.
    void loadCommon(int panelWindow);
    // Shows the people the lists start on as the ones searched.
    virtual void chooseListedPeople() = 0;
    // Buttons off, busy pointer and status, the list emptied, until it goes out of scope.
    [[nodiscard]] std::unique_ptr<SearchBusy> beginSearch();
    // A person chosen in a name list: remembered as the chart's, birth fields shown.
    int selectPerson(Sex sex, QLineEdit *year, QLineEdit *month, QLineEdit *day);
    // The save of the search described by the window's export.
    template<typename Export>
    void saveDescribed(const Export &search,
                       QStringList (*layout)(const Export &, const QStringList &, const ResultFooter &),
                       CalendarFile (*calendar)(const Export &, const QDateTime &))
    {
        saveSearchResults(m_context, this, *m_results, m_savePath, search, layout, calendar);
    }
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
    QComboBox *m_manList = nullptr;
    QComboBox *m_womanList = nullptr;
    DateSpinners *m_startDate = nullptr;
    DateSpinners *m_endDate = nullptr;

    ProgramContext &m_context;
    ResultListModel *m_results;

private:
    AdPanels *m_panels = nullptr;
    bool m_unloaded = false;
};

} // namespace revo
