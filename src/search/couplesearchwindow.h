// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/resultexport.h"
#include "engines/searchchoice.h"
#include "search/searchwindowparts.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace revo {

class Spinner;

// "优生、婚姻": the days on which chosen cycles of a man and a woman are in
// their chosen states, with a verdict on the couple.
class CoupleSearchWindow : public SearchWindow
{
    Q_OBJECT

public:
    explicit CoupleSearchWindow(ProgramContext &context);
    ~CoupleSearchWindow() override;

    // Mode A's button ticks all six only once a cycle box or mode B or C has been used.
    bool modeAArmed() const { return m_modeAArmed; }
    QString matchLabel() const { return m_matchLabel; }

    // The man or the woman chosen in a list becomes the one searched.
    void chooseMan();
    void chooseWoman();
    void search();

    CoupleExport exportDescription() const;

protected:
    void chooseListedPeople() override;
    void handBackPeople() override;

private:
    void buildControls();
    void load();
    void manBoxClicked();
    void womanBoxClicked();
    void cycleBoxClicked(QCheckBox *box);
    void chooseModeA();
    void chooseModeB();
    void chooseModeC();
    // A state button fills the band fields with the state's band.
    void stateClicked(Sex sex);
    // The lower bound is the upper one's least.
    void lowerBandStepped(Sex sex);
    void sharedCountChanged();
    void eachCountChanged();
    void save();

    CoupleSearchChoice choice() const;
    void showChoice(const CoupleSearchChoice &choice);
    template<typename Step>
    void follow(Step step)
    {
        CoupleSearchChoice c = choice();
        step(c);
        showChoice(c);
    }
    std::array<QCheckBox *, 3> manCycles() const
    {
        return {m_manIntellectualCheck, m_manEmotionalCheck, m_manPhysicalCheck};
    }
    std::array<QCheckBox *, 3> womanCycles() const
    {
        return {m_womanIntellectualCheck, m_womanEmotionalCheck, m_womanPhysicalCheck};
    }
    // One person's state buttons (in CycleState order) and band.
    struct StateControls
    {
        std::array<QRadioButton *, 3> states;
        QLineEdit *lower;
        Spinner *lowerSpinner;
        QLineEdit *upper;
        Spinner *upperSpinner;
    };
    StateControls controlsOf(Sex sex) const;
    std::optional<CycleState> stateOf(Sex sex) const;

    // Step 1: the two people.
    QCheckBox *m_manCheck;
    QLineEdit *m_manYearEdit;
    QLineEdit *m_manMonthEdit;
    QLineEdit *m_manDayEdit;
    QCheckBox *m_womanCheck;
    QLineEdit *m_womanYearEdit;
    QLineEdit *m_womanMonthEdit;
    QLineEdit *m_womanDayEdit;
    // Step 2: the combination.
    QRadioButton *m_modeAOption;
    QCheckBox *m_manIntellectualCheck;
    QCheckBox *m_manEmotionalCheck;
    QCheckBox *m_manPhysicalCheck;
    QCheckBox *m_womanIntellectualCheck;
    QCheckBox *m_womanEmotionalCheck;
    QCheckBox *m_womanPhysicalCheck;
    QRadioButton *m_modeBOption;
    QLabel *m_sharedCountLabel;
    Spinner *m_sharedCountSpinner;
    QRadioButton *m_modeCOption;
    QLabel *m_eachCountLabel;
    Spinner *m_eachCountSpinner;
    // Step 3: the states and bands.
    QRadioButton *m_manHighOption;
    QRadioButton *m_manLowOption;
    QRadioButton *m_manCriticalOption;
    QRadioButton *m_womanHighOption;
    QRadioButton *m_womanLowOption;
    QRadioButton *m_womanCriticalOption;
    QLineEdit *m_manLowerEdit;
    Spinner *m_manLowerSpinner;
    QLineEdit *m_manUpperEdit;
    Spinner *m_manUpperSpinner;
    QLineEdit *m_womanLowerEdit;
    Spinner *m_womanLowerSpinner;
    QLineEdit *m_womanUpperEdit;
    Spinner *m_womanUpperSpinner;
    // The couple's names and the verdict on them.
    QLabel *m_coupleLabel;
    QLabel *m_verdictLabel;

    bool m_modeAArmed = false;
    QString m_matchLabel;
};

} // namespace revo
