// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/resultexport.h"
#include "engines/searchchoice.h"
#include "search/searchwindowparts.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace revo {

class Spinner;

// "优生、婚姻": the days on which chosen cycles of a man and a woman are in
// their chosen states, with a verdict on the couple.
class baby4 : public SearchWindow
{
    Q_OBJECT

public:
    explicit baby4(ProgramContext &context);
    ~baby4() override;

    // Step 1: the two people.
    QCheckBox *Check1; // 男
    QComboBox *Combo1;
    QLineEdit *Text7;
    QLineEdit *Text8;
    QLineEdit *Text9;
    QCheckBox *Check2; // 女
    QComboBox *Combo2;
    QLineEdit *Text10;
    QLineEdit *Text11;
    QLineEdit *Text12;
    // Step 2: the combination.
    QRadioButton *Option9; // A方式
    QCheckBox *Check3;
    QCheckBox *Check4;
    QCheckBox *Check5;
    QCheckBox *Check6;
    QCheckBox *Check7;
    QCheckBox *Check8;
    QRadioButton *Option7; // B方式
    QLabel *Label7_2;      // 两人共有N
    Spinner *VScroll11;
    QRadioButton *Option8; // C方式
    QLabel *Label7_3;      // 两人各有N
    Spinner *VScroll12;
    // Step 3: the states and bands.
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QRadioButton *Option4;
    QRadioButton *Option5;
    QRadioButton *Option6;
    QLineEdit *Text1; // his lower n
    Spinner *VScroll1;
    QLineEdit *Text2; // his upper n
    Spinner *VScroll2;
    QLineEdit *Text13; // her lower n
    Spinner *VScroll7;
    QLineEdit *Text14; // her upper n
    Spinner *VScroll8;
    // Step 4: the range.
    DateSpinners *startDate; // Text3-5, VScroll3-5
    DateSpinners *endDate;   // Text16-18, VScroll6, 9, 10

    QLabel *Label5; // the couple's names
    QLabel *Label6; // the verdict

    bool Option9ckicked() const { return m_option9ckicked; }
    QString matchLabel() const { return m_matchLabel; }

    void Combo1_Click();
    void Combo2_Click();
    void Check1_MouseUp();
    void Check2_MouseUp();
    void cycleBoxMouseUp(QCheckBox *box);
    void Option9_Click();
    void Option7_Click();
    void Option8_Click();
    void manStateClick();
    void womanStateClick();
    void VScroll1_Change();
    void VScroll7_Change();
    void VScroll11_Change();
    void VScroll12_Change();
    void Command2_Click();
    void Command4_Click();

    CoupleExport exportDescription() const;

protected:
    void handBackPeople() override;

private:
    void buildControls();
    void Form_Load();
    CoupleSearchChoice choice() const;
    void showChoice(const CoupleSearchChoice &choice);
    template<typename Step>
    void follow(Step step)
    {
        CoupleSearchChoice c = choice();
        step(c);
        showChoice(c);
    }
    std::array<QCheckBox *, 3> manCycles() const { return {Check3, Check4, Check5}; }
    std::array<QCheckBox *, 3> womanCycles() const { return {Check6, Check7, Check8}; }
    std::optional<CycleState> manState() const;
    std::optional<CycleState> womanState() const;

    bool m_option9ckicked = false;
    QString m_matchLabel;
};

} // namespace revo
