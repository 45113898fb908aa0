/*
 * Draws the parts the bar charts share, at fixed pixel positions that have to agree with one
 * another. The frame fills its whole area, so it comes before the axis and the bars.
 */
#include "drawing/ChartParts.h"

#include "drawing/TextFormat.h"

#include <cstddef>
#include <string>

namespace lumostake {

namespace {

constexpr int kBaseY = 355;

// Number 1 stands at x 60 and number 36 at 620, each 4 pixels right of its label's left edge.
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
        const std::string label = RightAligned(n, 2);
        // A one-digit number has a blank as its first character, so its digit lands in the lower
        // row.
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
        // A line from 355 to 355 would draw nothing, since end points are left out; ending at 356
        // leaves the stub.
        const int top = height == 0 ? kBaseY + 1 : kBaseY - height;
        dc.DrawLine(BarX(n), kBaseY, BarX(n), top, PenStyle::Solid, 3, look.color);
        if (bars.guided[at]) {
            const int y = top - look.guideRaise;
            dc.DrawLine(look.guideLeft, y, BarX(n), y, PenStyle::Dot, 1, colors::kMagenta);
        }
    }
}

} // namespace lumostake
