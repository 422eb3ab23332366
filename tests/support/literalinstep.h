// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace revo {

// The partner search's in-step count computed directly, day by day: every day
// of the window, six sines. The reference the fast counter (InStepCounter) is
// checked and measured against; ages as for the counter.
int literalInStepDays(int userAge, int candidateAge);

} // namespace revo
