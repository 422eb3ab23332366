// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clock.h"

namespace revo {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace revo
