// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace revo {

// The tick and mode rules of the search windows, without their widgets: a window reads
// its buttons into a choice, lets the choice follow the click, and shows the choice.
// A click's own button is already in the choice when it is read.

// The one-person day search: mode A on the ticked cycles, or mode B on N of the three;
// one state button chosen in either mode's row.
struct DaySearchChoice
{
    enum class Mode { None, A, B }; // None: a click gave mode B up and chose nothing else
    Mode mode = Mode::A;
    std::array<bool, 3> cycles{true, true, true};
    bool stateInRowB = false;
    CycleState state = CycleState::High;

    // A mode's button clicked: A ticks every cycle, B clears them; each starts at high.
    void clickMode(Mode chosen);
    // The same, unless the mode is already chosen.
    void chooseMode(Mode chosen);
    // A state button: its row's mode first.
    void chooseState(bool rowB, CycleState chosen);
    // A cycle box clicked: none left ticked chooses mode B, else mode B is given up.
    void cycleClicked();
    // The spinner of N stepped: mode B.
    void countStepped() { chooseMode(Mode::B); }

    bool operator==(const DaySearchChoice &) const = default;
};

// The couple search: mode A on each person's ticked cycles, mode B on N of the six
// together, mode C on N of each person's three.
struct CoupleSearchChoice
{
    enum class Mode { None, A, B, C };
    Mode mode = Mode::A;
    bool manBox = true;
    bool womanBox = true;
    std::array<bool, 3> manCycles{true, true, true};
    std::array<bool, 3> womanCycles{true, true, true};
    // Mode A's button ticks all six only once a cycle box or mode B or C has been used.
    bool modeAArmed = false;

    void clickMode(Mode chosen);
    void chooseMode(Mode chosen);
    // A person's box clicked: their cycles follow it.
    void personClicked(bool man);
    // One of a person's cycle boxes clicked: mode A, and the person's box shows whether
    // any of their cycles is ticked.
    void cycleClicked(bool man);
    void togetherStepped() { chooseMode(Mode::B); }
    void eachStepped() { chooseMode(Mode::C); }

    bool operator==(const CoupleSearchChoice &) const = default;

private:
    // Nothing ticked at all chooses mode C; anything ticked gives mode C up.
    void modeCWhenNothingTicked();
};

// The band fields' texts for a state (high when none is chosen); her critical upper
// end has always read "6.4".
std::pair<QString, QString> coupleBandTexts(std::optional<CycleState> state, bool woman);

} // namespace revo
