// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/ChartParts.h"

#include "drawing/TextFormat.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace lumostake {

namespace {

// Draws the parts the number charts share straight onto the caller's DrawContext, and works out
// the marks of a value axis without drawing them. Nothing is remembered between calls, so the
// order is the caller's: the frame fills the whole area and has to come before the axis and the
// bars. ZeroAxisOf gets its steps from StepsOf, which searches the series of AxisStep.
constexpr int kBaseY = 355;

// The marks of a value axis stand at least this far apart, the written ones
// at least a text line.
constexpr int kLeastMarkSpacing = 4;
constexpr int kLeastLabelSpacing = 16;

// Number 1 stands at x 60 and number 36 at 620, short of the base line's end at 630.
int BarX(int n)
{
    return 16 * n + 44;
}

} // namespace

void DrawBarChartFrame(DrawContext& dc, int highlighted)
{
    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        dc.SetTextColor(highlighted == 0 || n == highlighted ? colors::kYellow : colors::kDarkRed);
        // Two characters keep both substr calls in range: 7 becomes a blank above a 7, so the
        // units share the lower row.
        const std::string label = RightAligned(n, 2);
        TextOut(dc, 16 * n + 40, 363, std::string_view(label).substr(0, 1));
        TextOut(dc, 16 * n + 40, 376, std::string_view(label).substr(1, 1));
    }
}

void DrawValueAxis(DrawContext& dc)
{
    dc.DrawLine(40, 5, 40, 356, PenStyle::Solid, 3, colors::kDarkGreen);
}

void DrawBars(DrawContext& dc, const NumberBars& bars, const BarLook& look)
{
    for (int n = game::kHighestNumber; n >= 1; --n) {
        if (n == bars.omitted) {
            continue;
        }
        const auto at = static_cast<std::size_t>(n - 1);
        const int height = bars.heights[at];
        // DrawLine leaves out the end point, so height 10 runs from 355 to 346. Height 0 must end
        // at 356, because a line from 355 to 355 would draw nothing.
        const int top = height == 0 ? kBaseY + 1 : kBaseY - height;
        dc.DrawLine(BarX(n), kBaseY, BarX(n), top, PenStyle::Solid, 3, look.color);
        if (bars.guided[at]) {
            const int y = top - look.guideRaise;
            dc.DrawLine(look.guideLeft, y, BarX(n), y, PenStyle::Dot, 1, colors::kMagenta);
        }
    }
}

// Index 7 takes mantissa 2 and two decades, giving 200. The index must lie in 0..28, as the step
// for 29 no longer fits a 32-bit int.
int AxisStep(int index)
{
    constexpr std::array<int, 3> kMantissas = {1, 2, 5};
    int step = kMantissas[static_cast<std::size_t>(index % 3)];
    for (int decade = index / 3; decade > 0; --decade) {
        step *= 10;
    }
    return step;
}

AxisSteps StepsOf(double unitPixels, int leastMarkSpacing, int leastLabelSpacing)
{
    int mark = 0;
    while (AxisStep(mark) * unitPixels < leastMarkSpacing) {
        ++mark;
    }
    int label = mark;
    // Written values must fall on marks. At 3.5 pixels a unit the mark step is 2; 5 would be wide
    // enough (17.5) but is no multiple of 2, so the label step is 10.
    while (AxisStep(label) * unitPixels < leastLabelSpacing || AxisStep(label) % AxisStep(mark) != 0) {
        ++label;
    }
    return {AxisStep(mark), AxisStep(label)};
}

ZeroAxis ZeroAxisOf(double scale, int reach)
{
    const AxisSteps steps = StepsOf(scale, kLeastMarkSpacing, kLeastLabelSpacing);
    ZeroAxis axis;
    axis.labelStep = steps.label;
    // Rounding down to a multiple of the mark step puts a mark on zero: scale 3.5 and reach 100
    // give 28, so the marks run from -28 to 28.
    const int reached = static_cast<int>(reach / scale) / steps.mark * steps.mark;
    for (int value = -reached; value <= reached; value += steps.mark) {
        axis.marks.push_back({value, static_cast<int>(std::trunc(value * scale)), value % steps.label == 0});
    }
    return axis;
}

} // namespace lumostake
