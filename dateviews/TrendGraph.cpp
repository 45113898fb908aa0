#include "dateviews/TrendGraph.h"

#include "app/TextFormat.h"
#include "data/DrawCalendar.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace lumostake {

namespace {

// The most draws one graph covers.
constexpr int kShownDraws = 600;

// Kind 12: the running trend of testedNumber over at most 600 draws from the
// draw picked in the kind 8 window: up 5.5 pixels for a draw that holds the
// number, down 1.1 pixels for one that does not.
class TrendGraph final : public View {
public:
    explicit TrendGraph(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override
    {
        const ProgramState& state = env_.state;
        const int first = state.selectedDraw;
        const int bound = state.selectionBound;
        const int left = bound - first;
        const int lastShownDraw = left > kShownDraws ? first + kShownDraws - 1 : bound - 1;

        dc.SetTextBackground(colors::kLightGrey);
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 500, 5, "Tested Number:");
        TextOut(dc, 94, 5, "From:");
        TextOut(dc, 111, 20, "To:");

        dc.SetTextColor(colors::kPurple);
        std::string drawsText;
        if (left > kShownDraws) {
            drawsText = "600  Draws";
        } else if (left == 1) {
            drawsText = "1 Draw";
        } else {
            drawsText = std::to_string(left) + "  Draws";
        }
        TextOut(dc, 10, 5, drawsText);
        TextOut(dc, 140, 5, state.selectedDateText);
        TextOut(dc, 140, 20, DrawDateText(lastShownDraw, "  "));

        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 610, 5, RightAligned(state.testedNumber, 2));

        dc.DrawLine(10, 220, 610, 220, PenStyle::Solid, 1, colors::kBlue);
        TextOut(dc, 624, 212, "0");
        for (int k = 1; k <= 9; ++k) {
            dc.DrawLine(8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::Dot, 1, colors::kYellow);
            dc.DrawLine(8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::Dot, 1, colors::kYellow);
            const std::string digit = std::to_string(k);
            TextOut(dc, 613, 212 - 18 * k, "+ " + digit, 3);
            TextOut(dc, 616, 212 + 18 * k, "- " + digit, 3);
        }

        // One segment a draw from the previous point; the line is not
        // clamped, so the window's edges clip what runs off.
        int x = 7;
        int y = 220;
        double trendY = 220.0;
        const int end = std::min(first + kShownDraws, bound);
        for (int i = first; i < end; ++i) {
            const std::uint8_t* numbers = state.history.HistoryNumbers(i);
            const bool drawn = std::find(numbers, numbers + 6, state.testedNumber) != numbers + 6;
            if (drawn) {
                trendY -= 5.5;
            } else {
                trendY += 1.1;
            }
            const int nextX = x + 1;
            const int nextY = static_cast<int>(trendY);
            dc.DrawLine(x, y, nextX, nextY, PenStyle::Solid, 4, colors::kRed);
            x = nextX;
            y = nextY;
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
