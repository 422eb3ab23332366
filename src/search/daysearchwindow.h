// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/resultexport.h"
#include "engines/searchchoice.h"
#include "search/searchwindowparts.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace revo {

class Spinner;

// "查询综合指数较高的日期": the days of a range on which chosen cycles of one
// person are in a chosen state.
class DaySearchWindow : public SearchWindow
{
    Q_OBJECT

public:
    explicit DaySearchWindow(ProgramContext &context);
    ~DaySearchWindow() override;

    // The person chosen in the men's or the women's list becomes the one searched.
    void chooseMan();
    void chooseWoman();
    void search();

    // What a save writes about the search.
    DayExport exportDescription() const;

protected:
    void chooseListedPeople() override;
    void handBackPeople() override;

private:
    void buildControls();
    void load();
    void showMen();
    void showWomen();
    void chooseModeA();
    void chooseModeB();
    void stateClick(QRadioButton *button);
    void cycleBoxClicked();
    void countChanged();
    void save();

    DaySearchChoice choice() const;
    void showChoice(const DaySearchChoice &choice);
    template<typename Step>
    void follow(Step step)
    {
        DaySearchChoice c = choice();
        step(c);
        showChoice(c);
    }
    // Mode A's row of state buttons or mode B's, in CycleState order.
    std::array<QRadioButton *, 3> stateRow(bool rowB) const;

    // Step 1: the person.
    QRadioButton *m_manOption;
    QRadioButton *m_womanOption;
    QLineEdit *m_birthYearEdit;
    QLineEdit *m_birthMonthEdit;
    QLineEdit *m_birthDayEdit;
    // Step 2: the mode, the cycles and the state.
    QRadioButton *m_modeAOption;
    QCheckBox *m_intellectualCheck;
    QCheckBox *m_emotionalCheck;
    QCheckBox *m_physicalCheck;
    QRadioButton *m_modeAHighOption;
    QRadioButton *m_modeALowOption;
    QRadioButton *m_modeACriticalOption;
    QRadioButton *m_modeBOption;
    QLabel *m_countLabel; // 有N
    Spinner *m_countSpinner;
    QRadioButton *m_modeBHighOption;
    QRadioButton *m_modeBLowOption;
    QRadioButton *m_modeBCriticalOption;
    QLineEdit *m_lowerCountEdit;
    QLineEdit *m_upperCountEdit;

    QButtonGroup *m_states;
    QButtonGroup *m_modes;
};

} // namespace revo
