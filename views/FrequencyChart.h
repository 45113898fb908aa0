// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"
#include "drawing/ChartParts.h"

#include <array>
#include <string>
#include <vector>

namespace lumostake {

// How many of the draws from the first through a chosen one hold each
// number, and the scale of its bar chart.
struct FrequencyChartFigures {
    // History indices 0..lastDraw are counted, blank records included (they
    // hold no number).
    int lastDraw = 0;
    // selectedCountText of lastDraw: its date and the count of draws.
    std::string countText;
    // Number n at [n - 1].
    std::array<int, game::kHighestNumber> counts{};
    // highestCount is at least 1.
    int highestCount = 1;
    int lowestCount = 0;
    // 331 / (highest - lowest) pixels a drawing, not rounded, at least 0.1;
    // equal counts are scaled as a range of 1.
    double barScale = 1;
    int labelStep = 1;
    // From an accumulated sum of barScale: a mark for each value whose height
    // stays below 335 pixels.
    std::vector<AxisMark> axis;
    NumberBars bars;
};

FrequencyChartFigures CountThrough(const DrawHistory& history, int lastDraw);

std::unique_ptr<View> MakeFrequencyChart(ViewEnv env);

// The frequency chart's window, kind 11.
inline constexpr WindowKind kFrequencyChartKind{11};
WindowDescription FrequencyChartWindow();

} // namespace lumostake
