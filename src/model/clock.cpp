#include "model/clock.h"

namespace revo {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace revo
