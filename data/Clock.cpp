// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Clock.h"

#include <ctime>

namespace lumostake {

// Splits the system's real time into local time fields, cutting nanoseconds down to hundredths:
// 987654321 becomes 98.
TimeOfDay LocalClock::Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10000000)};
}

} // namespace lumostake
