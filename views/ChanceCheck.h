// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "views/ChanceFigures.h"

#include <array>
#include <string>

namespace lumostake {

// The chance check's chart: a bar a number from a zero line, as high as its
// z, on a scale from -3 to +3 with guide lines at +2 and -2.
inline constexpr int kChanceScaleEnd = 3; // the scale's ends, z = -3 and +3
inline constexpr int kChanceScale = 24; // pixels a unit of z
inline constexpr int kChanceReach = kChanceScaleEnd * kChanceScale; // the bars' room above and below the zero line
inline constexpr int kChanceGuideHeight = 2 * kChanceScale;

struct ChanceChart {
    ChanceFigures figures;
    // Number m at [m - 1]: pixels above the zero line (below when negative),
    // z x kChanceScale truncated toward zero, no more than kChanceReach.
    std::array<int, game::kHighestNumber> heights{};
    // |z| > 3: the bar reaches past the scale, so it is cut at its end, with
    // a mark that shows it, and its z is written at its foot.
    std::array<bool, game::kHighestNumber> cut{};
    // The number stands out once all 36 are allowed for (adjusted p below
    // 5 %): its bar is red.
    std::array<bool, game::kHighestNumber> marked{};
    // A gap this long or longer has a chance below 5 %: it is red.
    std::array<bool, game::kHighestNumber> longGap{};
};

// period 1..6.
ChanceChart ChartOfChance(const DrawHistory& history, int period);

// The z written beyond a cut bar: two decimals ("3.81", "-4.02"), none from
// 10 on ("12", "-81").
std::string CutZText(double z);

std::unique_ptr<View> MakeChanceCheck(ViewEnv env);

// The chance check's window, kind 15.
inline constexpr WindowKind kChanceCheckKind{15};
WindowDescription ChanceCheckWindow();

} // namespace lumostake
