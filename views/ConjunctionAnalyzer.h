// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"
#include "drawing/ChartParts.h"

#include <array>
#include <vector>

namespace lumostake {

// How often each other number was drawn in the same draw as the tested number
// in a look-back period of the last 182 draws, and the scale of its chart.
struct ConjunctionFigures {
    // 1..5; the period is RecentDraws rows firstRow..182.
    int period = 1;
    int firstRow = 1;
    int testedNumber = 1;
    // The draws of the period that hold the tested number.
    int timesDrawn = 0;
    // Number n at [n - 1]; the tested number's own entry is 0.
    std::array<int, game::kHighestNumber> counts{};
    // Over the 35 other numbers; highestCount is at least 1.
    int highestCount = 1;
    int lowestCount = 0;
    // trunc(317 / (highest - lowest)), at least 1; equal counts are scaled as
    // a range of 1.
    int pixelsPerCount = 1;
    int labelStep = 1;
    // The labelled values, each below 340 pixels.
    std::vector<AxisMark> axis;
    // No bar for the tested number.
    NumberBars bars;
};

// period 1..5.
ConjunctionFigures CountConjunctions(const RecentDraws& recent, int testedNumber, int period);
// The number whose x band (16n + 34 .. 16n + 49) holds x, for 50 <= x <= 625.
int ConjunctionNumberAt(int x);

std::unique_ptr<View> MakeConjunctionAnalyzer(ViewEnv env);

// The conjunction analyzer's window, kind 3.
inline constexpr WindowKind kConjunctionAnalyzerKind{3};
WindowDescription ConjunctionAnalyzerWindow();

} // namespace lumostake
