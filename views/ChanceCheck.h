#pragma once

#include "app/WindowDescription.h"
#include "drawing/ChartParts.h"
#include "views/ChanceFigures.h"

#include <array>
#include <vector>

namespace lumostake {

// The chance check's chart: a bar a number from a zero line, as high as its
// z, with guide lines at +2 and -2.
struct ChanceChart {
    ChanceFigures figures;
    // Pixels a unit of z: 30, or less when the largest |z| would reach past
    // the chart's 90 pixels above or below the zero line.
    double scale = 30.0;
    // Number m at [m - 1]: pixels above the zero line (below when negative),
    // z x scale truncated toward zero.
    std::array<int, game::kHighestNumber> heights{};
    // |z| > 2: the bar stands outside the guide lines.
    std::array<bool, game::kHighestNumber> outside{};
    // The guide lines' distance from the zero line.
    int guideHeight = 60;
    // The marks of the z axis, at whole values of z from the lowest to the
    // highest that the chart reaches (heights above the zero line, negative
    // below it); every labelStep-th value is written.
    std::vector<AxisMark> axis;
    int labelStep = 1;
    // A gap this long or longer has a chance below 5 %.
    std::array<bool, game::kHighestNumber> longGap{};
    // The number with the longest current gap (the lowest one among equals).
    int longestGapNumber = 1;
};

// period 1..6.
ChanceChart ChartOfChance(const DrawHistory& history, int period);

std::unique_ptr<View> MakeChanceCheck(ViewEnv env);

// The chance check's window, kind 15.
inline constexpr WindowKind kChanceCheckKind{15};
WindowDescription ChanceCheckWindow();

} // namespace lumostake
