// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/resultexport.h"
#include "engines/searchchoice.h"
#include "search/searchwindowparts.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace revo {

class Spinner;

// "查询综合指数较高的日期": the days of a range on which chosen cycles of one
// person are in a chosen state.
class okdate3 : public SearchWindow
{
    Q_OBJECT

public:
    explicit okdate3(ProgramContext &context);
    ~okdate3() override;

    // Step 1: the person.
    QRadioButton *Option9;  // 男
    QRadioButton *Option10; // 女
    QComboBox *Combo1;
    QComboBox *Combo2;
    QLineEdit *Text7;
    QLineEdit *Text8;
    QLineEdit *Text9;
    // Step 2: the mode, the cycles and the state.
    QRadioButton *Option8; // A方式
    QCheckBox *Check3;
    QCheckBox *Check4;
    QCheckBox *Check5;
    QRadioButton *Option4;
    QRadioButton *Option5;
    QRadioButton *Option6;
    QRadioButton *Option7; // B方式
    QLabel *Label7_2;      // 有N
    Spinner *VScroll11;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QLineEdit *Text1; // lower n
    QLineEdit *Text2; // upper n
    // Step 3: the range.
    DateSpinners *startDate; // Text3-5, VScroll3-5
    DateSpinners *endDate;   // Text16-18, VScroll6, 9, 10


    void Option9_Click();
    void Option10_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Option8_Click();
    void Option7_Click();
    void stateClick(QRadioButton *button);
    void cycleBoxMouseUp();
    void VScroll11_Change();
    void Command2_Click();
    void Command4_Click();

    // What a save writes about the search.
    OkdateExport exportDescription() const;

protected:
    void handBackPeople() override;

private:
    void buildControls();
    void Form_Load();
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

    QButtonGroup *m_states;
    QButtonGroup *m_modes;
};

} // namespace revo
