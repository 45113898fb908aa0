/*
 * Turns the draw history into a line that climbs when the tested number was drawn and sinks when
 * it was not, and paints it over a grid. Paint takes the number, the first draw and the bound from
 * the program state and hands them to TrendOf, which works out the texts and points without
 * drawing. The view keeps no figures between paints, so a changed state shows at the next one.
 */
#include "dateviews/TrendGraph.h"

#include "data/DrawCalendar.h"
#include "dateviews/DrawDateSelector.h"
#include "drawing/TextFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumostake {

namespace {

// The most draws one graph covers.
constexpr int kShownDraws = 600;

} // namespace

TrendFigures TrendOf(const DrawHistory& history, int testedNumber, int firstDraw, int bound)
{
    TrendFigures f;
    f.testedNumber = testedNumber;
    f.firstDraw = firstDraw;
    f.left = bound - firstDraw;
    // With first draw 100 and bound 800 the last draw shown is 699; with bound 400 it is 399. The
    // loop below has to stop at the same draw, or toText would name a date the line does not
    // reach.
    f.lastShownDraw = f.left > kShownDraws ? firstDraw + kShownDraws - 1 : bound - 1;
    if (f.left > kShownDraws) {
        f.drawsText = "600  Draws";
    } else if (f.left == 1) {
        f.drawsText = "1 Draw";
    } else {
        f.drawsText = std::to_string(f.left) + "  Draws";
    }
    f.fromText = TextsOfSelectedDraw(firstDraw).dateText;
    f.toText = DrawDateText(f.lastShownDraw, "  ");

    // One hit lifts the line as far as five misses lower it. Only the stored row is truncated, so
    // fractions carry over: miss, miss, hit gives 221.1, 222.2, 216.7 and rows 221, 222, 216.
    double trendY = 220.0;
    const int end = std::min(firstDraw + kShownDraws, bound);
    // A bound at or below firstDraw gives no points; max keeps the negative difference from
    // turning into a huge size.
    f.points.reserve(static_cast<std::size_t>(std::max(end - firstDraw, 0)));
    for (int i = firstDraw; i < end; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        const bool drawn
            = std::find(numbers, numbers + game::kNumbersPerDraw, testedNumber) != numbers + game::kNumbersPerDraw;
        if (drawn) {
            trendY -= 5.5;
        } else {
            trendY += 1.1;
        }
        f.points.push_back({i, drawn, trendY, static_cast<int>(trendY)});
    }
    return f;
}

namespace {

// Kind 12: the running trend of testedNumber over at most 600 draws from the
// draw picked in the kind 8 window.
class TrendGraph final : public View {
public:
    explicit TrendGraph(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override
    {
        const ProgramState& state = env_.state;
        const TrendFigures f = TrendOf(state.history, state.testedNumber, state.selectedDraw, state.selectionBound);

        dc.SetTextBackground(colors::kLightGrey);
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 500, 5, "Tested Number:");
        TextOut(dc, 94, 5, "From:");
        TextOut(dc, 111, 20, "To:");

        dc.SetTextColor(colors::kPurple);
        TextOut(dc, 10, 5, f.drawsText);
        TextOut(dc, 140, 5, f.fromText);
        TextOut(dc, 140, 20, f.toText);

        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 610, 5, RightAligned(f.testedNumber, 2));

        dc.DrawLine(10, 220, 610, 220, PenStyle::Solid, 1, colors::kBlue);
        TextOut(dc, 624, 212, "0");
        for (int k = 1; k <= 9; ++k) {
            dc.DrawLine(8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::Dot, 1, colors::kYellow);
            dc.DrawLine(8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::Dot, 1, colors::kYellow);
            const std::string digit = std::to_string(k);
            TextOut(dc, 613, 212 - 18 * k, "+ " + digit, 3);
            TextOut(dc, 616, 212 + 18 * k, "- " + digit, 3);
        }

        // One segment a draw from the previous point, starting at (7, 220);
        // the line is not clamped, so the window's edges clip what runs off.
        int x = 7;
        int y = 220;
        for (const TrendPoint& point : f.points) {
            // The end point left out here is where the next segment starts. At one pixel a draw,
            // 600 draws end at x 607, just inside the grid's end at 610.
            dc.DrawLine(x, y, x + 1, point.y, PenStyle::Solid, 4, colors::kRed);
            x = x + 1;
            y = point.y;
        }
    }

private:
    ViewEnv env_;
};

} // namespace

std::unique_ptr<View> MakeTrendGraph(ViewEnv env)
{
    return std::make_unique<TrendGraph>(env);
}

} // namespace lumostake
