// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"

#include <array>

namespace lumostake {

// The dot pattern of the last 182 draws: one column a draw, oldest first, and
// in it a tick in the row of each of its numbers.
struct PatternFigures {
    int indicatedNumber = 1;
    // RecentDraws row k (1..182) at [k - 1]; a blank draw shows no tick.
    std::array<DrawRecord, game::kRingSize> columns{};
    // Number n at [n - 1]: the ticks in its row, the draws that hold it.
    std::array<int, game::kHighestNumber> ticks{};
};

PatternFigures PatternOf(const RecentDraws& recent, int indicatedNumber);
// The number whose row band (9v + 21 .. 9v + 29) holds y, for 30 <= y <= 353.
int PatternNumberAt(int y);

std::unique_ptr<View> MakePatterns(ViewEnv env);

// The patterns's window, kind 6.
inline constexpr WindowKind kPatternsKind{6};
WindowDescription PatternsWindow();

} // namespace lumostake
