// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/literalinstep.h"

#include "engines/partnersearch.h"
#include "model/cycles.h"

#include <cmath>

namespace revo {

int literalInStepDays(int userAge, int candidateAge)
{
    // One period per cycle. Each cycle gets its own angular step per day, TwoPi divided by the
    // period.
    constexpr int Pz = period(CycleKind::Intellectual), Pq = period(CycleKind::Emotional),
                  Pt = period(CycleKind::Physical);
    const double wz = TwoPi / Pz, wq = TwoPi / Pq, wt = TwoPi / Pt;
    const CycleBand high = bandOf(CycleState::High);
    const float lower = high.lowerValue(), upper = high.upperValue();
    // Each age gives a day offset into each of the three cycles. Day j of the window is then j
    // plus that offset.
    const float uz0 = phase(userAge, Pz), uq0 = phase(userAge, Pq), ut0 = phase(userAge, Pt);
    const float cz0 = phase(candidateAge, Pz), cq0 = phase(candidateAge, Pq), ct0 = phase(candidateAge, Pt);
    int count = 0;
    // A day counts only when all six sines fall within the High band's closed range, so the result
    // runs from 0 to PartnerWindowDays.
    for (int j = 0; j < PartnerWindowDays; ++j) {
        // Each sine is worked out in double, then narrowed to float before it is compared with the
        // float band bounds.
        const float uz = static_cast<float>(std::sin((j + uz0) * wz));
        const float uq = static_cast<float>(std::sin((j + uq0) * wq));
        const float ut = static_cast<float>(std::sin((j + ut0) * wt));
        const float cz = static_cast<float>(std::sin((j + cz0) * wz));
        const float cq = static_cast<float>(std::sin((j + cq0) * wq));
        const float ct = static_cast<float>(std::sin((j + ct0) * wt));
        if (uz >= lower && uz <= upper && uq >= lower && uq <= upper && ut >= lower && ut <= upper && cz >= lower &&
            cz <= upper && cq >= lower && cq <= upper && ct >= lower && ct <= upper)
            ++count;
    }
    return count;
}

} // namespace revo
