// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RandomSet.h"

#include <algorithm>

namespace lumostake {

std::uint32_t SeedRandomFromClock(const TimeOfDay& time)
{
    // At 10:30:15.50 the bytes from the top are 15, 50, 10 and 30, which gives 0x0F320A1E.
    return static_cast<std::uint32_t>(time.minutes) | static_cast<std::uint32_t>(time.hours) << 8
        | static_cast<std::uint32_t>(time.hundredths) << 16 | static_cast<std::uint32_t>(time.seconds) << 24;
}

int RandomBelow(std::uint32_t& randomSeed, int n)
{
    randomSeed = randomSeed * 134775813u + 1u;
    // Scales the seed instead of taking a remainder: a seed of 0x80000000 with n = 36 gives 18.
    return static_cast<int>((std::uint64_t{randomSeed} * static_cast<std::uint64_t>(n)) >> 32);
}

void GenerateRandomSet(std::uint32_t& randomSeed, Clock& clock, RandomSetPlaces& randomSet)
{
    randomSeed = SeedRandomFromClock(clock.Now());
    for (std::size_t i = 0; i < randomSet.size(); ++i) {
        int v = 0;
        // Draws again while v is among the first i places; later places still hold old values and
        // are not compared.
        do {
            v = RandomBelow(randomSeed, game::kHighestNumber) + 1;
        } while (std::find(randomSet.begin(), randomSet.begin() + static_cast<std::ptrdiff_t>(i), v)
            != randomSet.begin() + static_cast<std::ptrdiff_t>(i));
        randomSet[i] = static_cast<std::uint8_t>(v);
    }
}

} // namespace lumostake
