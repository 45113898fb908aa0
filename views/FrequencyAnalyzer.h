// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"
#include "drawing/ChartParts.h"

#include <array>
#include <vector>

namespace lumostake {

// How often each number was drawn in a look-back period of the last 182
// draws, and the scale of its bar chart.
struct FrequencyFigures {
    // 1..5; the period is RecentDraws rows firstRow..182.
    int period = 1;
    int firstRow = 1;
    // Number n at [n - 1].
    std::array<int, game::kHighestNumber> counts{};
    int highestCount = 0;
    int lowestCount = 0;
    // Pixels a drawing, at least 1: 331 div (highest - lowest); equal counts
    // are scaled as a range of 1.
    int barScale = 1;
    // Values that are multiples of labelStep are written on the axis.
    int labelStep = 1;
    // A mark for each value above the lowest count while it stays below 335
    // pixels.
    std::vector<AxisMark> axis;
    NumberBars bars;
};

// period 1..5. Row 183, a draw being entered, is never counted.
FrequencyFigures CountFrequencies(const RecentDraws& recent, int period);

std::unique_ptr<View> MakeFrequencyAnalyzer(ViewEnv env);

// The frequency analyzer's window, kind 1.
inline constexpr WindowKind kFrequencyAnalyzerKind{1};
WindowDescription FrequencyAnalyzerWindow();

} // namespace lumostake
