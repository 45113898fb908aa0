// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Game.h"
#include "drawing/DrawContext.h"

#include <array>
#include <vector>

namespace lumostake {

// The bar charts over the numbers 1..36 (the frequency analyzer and chart,
// the conjunction analyzer and the overdue chart) share one frame: a light
// grey area with a red border, a base line at y 357 and under the bar of each
// number n its label at x = 16n + 40; the bar itself stands at x = 16n + 44,
// from y 355 upwards, beside a value axis at x = 40.

// Text background light grey, the frame, the base line and the labels: every
// label in yellow, or, when highlighted names a number, that one in yellow and
// the others in dark red. Each label is its number in two characters, written
// downwards one character a call at y 363 and 376.
void DrawBarChartFrame(DrawContext& dc, int highlighted = 0);
// The value axis, (40, 5) to (40, 356).
void DrawValueAxis(DrawContext& dc);

// One mark of a value axis: the value it stands for, its height in pixels
// above the base line (y 355) and whether the value is written beside it.
struct AxisMark {
    int value = 0;
    int height = 0;
    bool labelled = false;
    friend bool operator==(const AxisMark&, const AxisMark&) = default;
};

// The steps of an axis, smallest first: 1, 2, 5, 10, 20, 50, ... for index
// 0, 1, 2, ...
int AxisStep(int index);

// The marks of an axis of unitPixels pixels a unit: every mark step units
// apart, the least step whose marks stand at least leastMarkSpacing pixels
// apart; the values written every label units, the least multiple of step
// among the steps whose marks stand at least leastLabelSpacing apart.
struct AxisSteps {
    int mark = 1;
    int label = 1;
};
AxisSteps StepsOf(double unitPixels, int leastMarkSpacing, int leastLabelSpacing);

// A value axis about a zero line, scale pixels a unit, reaching reach pixels
// above and below it: its marks (StepsOf, 4 pixels apart at least, the
// written ones 16) from the lowest value within reach to the highest, and
// the step of the written ones.
struct ZeroAxis {
    std::vector<AxisMark> marks;
    int labelStep = 1;
};
ZeroAxis ZeroAxisOf(double scale, int reach);

// The bars of a chart, number n at [n - 1].
struct NumberBars {
    // Pixels above the base line; a bar of height 0 is a one-pixel stub below it.
    std::array<int, game::kHighestNumber> heights{};
    // A dotted guide line runs from the value axis to the bar's top.
    std::array<bool, game::kHighestNumber> guided{};
    // The number that has no bar, or 0.
    int omitted = 0;
};

// How a chart draws its bars: their colour, where the guide lines start and
// how far above the bar's top they run.
struct BarLook {
    Color color = colors::kPurple;
    int guideLeft = 41;
    int guideRaise = 0;
};

// Bars of width 3 and magenta guide lines, from number 36 down to 1, so that
// the bars of the lower numbers cover the guide lines of the higher ones.
void DrawBars(DrawContext& dc, const NumberBars& bars, const BarLook& look);

} // namespace lumostake
