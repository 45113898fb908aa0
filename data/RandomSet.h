// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Clock.h"
#include "data/Game.h"

#include <array>
#include <cstdint>

namespace lumostake {

using RandomSetPlaces = std::array<std::uint8_t, game::kNumbersPerDraw>;

// Bits 0..7 minutes, 8..15 hours, 16..23 hundredths, 24..31 seconds.
std::uint32_t SeedRandomFromClock(const TimeOfDay& time);
// randomSeed = randomSeed * 134775813 + 1 (mod 2^32); the result is the upper
// half of the 64-bit product randomSeed * n, 0 .. n - 1.
int RandomBelow(std::uint32_t& randomSeed, int n);
// Seeds from the clock and draws six different numbers 1..36 in drawing order.
void GenerateRandomSet(std::uint32_t& randomSeed, Clock& clock, RandomSetPlaces& randomSet);

} // namespace lumostake
