// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/searchchoice.h"

namespace revo {

void DaySearchChoice::clickMode(Mode chosen)
{
    // The mode is set even for None, which leaves the ticks and the state as they are.
    mode = chosen;
    if (chosen == Mode::None)
        return;
    const bool b = chosen == Mode::B;
    // A ticks all three cycles and B clears them. The state row follows the mode, and the state
    // restarts at High.
    cycles.fill(!b);
    stateInRowB = b;
    state = CycleState::High;
}

void DaySearchChoice::chooseMode(Mode chosen)
{
    // A mode that is already chosen is not clicked again, so the ticks and state the user picked
    // survive.
    if (mode != chosen)
        clickMode(chosen);
}

void DaySearchChoice::chooseState(bool rowB, CycleState chosen)
{
    // The row's mode comes first, since clickMode would reset the state to High.
    chooseMode(rowB ? Mode::B : Mode::A);
    stateInRowB = rowB;
    state = chosen;
}

void DaySearchChoice::cycleClicked()
{
    // Clearing the last tick moves to mode B; a tick while in B gives B up. In mode A nothing
    // changes.
    if (!anyTicked(cycles))
        chooseMode(Mode::B);
    else if (mode == Mode::B)
        mode = Mode::None;
}

void CoupleSearchChoice::clickMode(Mode chosen)
{
    mode = chosen;
    switch (chosen) {
    case Mode::A:
        // Unarmed, as it starts, pressing A changes only the mode.
        if (modeAArmed) {
            manCycles.fill(true);
            womanCycles.fill(true);
        }
        break;
    case Mode::B:
    case Mode::C:
        // B and C turn both person boxes on, clear all six cycles and arm mode A.
        manBox = womanBox = true;
        manCycles.fill(false);
        womanCycles.fill(false);
        modeAArmed = true;
        break;
    case Mode::None:
        break;
    }
}

void CoupleSearchChoice::chooseMode(Mode chosen)
{
    if (mode != chosen)
        clickMode(chosen);
}

void CoupleSearchChoice::modeCWhenNothingTicked()
{
    if (!manBox && !womanBox && !anyTicked(manCycles) && !anyTicked(womanCycles))
        chooseMode(Mode::C);
    else if (mode == Mode::C)
        mode = Mode::None;
}

void CoupleSearchChoice::personClicked(bool man)
{
    (man ? manCycles : womanCycles).fill(man ? manBox : womanBox);
    if (mode == Mode::B)
        mode = Mode::None;
    modeCWhenNothingTicked();
}

void CoupleSearchChoice::cycleClicked(bool man)
{
    // Disarmed for this one switch, so choosing A from a cycle box does not tick all six over the
    // user's click. It is re-armed for a later press of A.
    modeAArmed = false;
    chooseMode(Mode::A);
    modeAArmed = true;
    if (man)
        manBox = anyTicked(manCycles);
    else
        womanBox = anyTicked(womanCycles);
    modeCWhenNothingTicked();
}

std::pair<QString, QString> coupleBandTexts(std::optional<CycleState> state, bool woman)
{
    // No state reads as High. Only her Critical band shows a fixed "6.4" as its upper text.
    const CycleState s = state.value_or(CycleState::High);
    const CycleBand band = bandOf(s);
    if (woman && s == CycleState::Critical)
        return {QString::number(band.lowerN), QStringLiteral("6.4")};
    return {QString::number(band.lowerN), QString::number(band.upperN)};
}

} // namespace revo
