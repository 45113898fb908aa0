#include "dateviews/FrequencyChart.h"

#include "app/ChartParts.h"
#include "app/TextFormat.h"

#include <array>
#include <cstdint>
#include <string>

namespace lumostake {

namespace {

// Kind 11: how often each number was drawn from the first draw through the
// draw picked in the kind 5 window, as 36 bars over a value axis.
class FrequencyChart final : public View {
public:
    explicit FrequencyChart(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override
    {
        const ProgramState& state = env_.state;
        dc.SetTextBackground(colors::kLightGrey);
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
        dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);

        // Each number label stands as two characters one above the other.
        dc.SetTextColor(colors::kYellow);
        for (int n = 1; n <= 36; ++n) {
            DrawNumberLabel(dc, n);
        }

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 50, 5, "Number of Times Numbers Drawn");
        TextOut(dc, 5, 395, "From:");
        TextOut(dc, 22, 415, "To:");
        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 51, 395, "Monday February 4, 1991");
        TextOut(dc, 51, 415, state.selectedCountText);

        dc.DrawLine(40, 5, 40, 356, PenStyle::Solid, 3, colors::kDarkGreen);

        // Every number of every counted draw, straight from the table, where
        // the draws stand one after another; the zeros of blank records land in
        // entry 0, which is never shown.
        std::array<int, 37> numberCounts{};
        const std::uint8_t* numbers = state.history.HistoryNumbers(0);
        const std::uint8_t* const end = numbers + DrawHistory::kRecordSize * (state.selectedDraw + 1);
        for (; numbers != end; ++numbers) {
            ++numberCounts[*numbers];
        }

        int highestCount = 1;
        int lowestCount = 32000;
        for (int n = 1; n <= 36; ++n) {
            const int count = numberCounts[static_cast<std::size_t>(n)];
            if (count > highestCount) {
                highestCount = count;
            }
            if (count < lowestCount) {
                lowestCount = count;
            }
        }
        // Equal counts everywhere (only possible with entered draws) are
        // scaled as a range of one drawing.
        const int range = highestCount > lowestCount ? highestCount - lowestCount : 1;
        double barScale = 331.0 / range;
        if (barScale < 0.1) {
            barScale = 0.1;
        }
        const int labelStep = static_cast<int>(16.0 / barScale) + 1;

        // The value axis: ticks from an accumulated sum, a label on every
        // labelStep-th value, nothing from 335 pixels up.
        dc.SetTextColor(colors::kPurple);
        double accumulator = 0.0;
        int y = 0;
        int value = lowestCount;
        while (y + barScale < 350) {
            accumulator += barScale;
            y = static_cast<int>(accumulator);
            ++value;
            if (y >= 335) {
                continue;
            }
            if (value % labelStep == 0) {
                TextOut(dc, 3, 347 - y, RightAligned(value, 4), 4);
                dc.DrawLine(35, 355 - y, 39, 355 - y, PenStyle::Solid, 1, colors::kPurple);
            } else {
                dc.DrawLine(37, 355 - y, 39, 355 - y, PenStyle::Solid, 1, colors::kPurple);
            }
        }
        TextOut(dc, 3, 355, RightAligned(lowestCount, 4), 4);

        // From 36 down, so that the bars of lower numbers cover the guide
        // lines of higher ones.
        for (int n = 36; n >= 1; --n) {
            const int count = numberCounts[static_cast<std::size_t>(n)];
            const int x = 16 * n + 44;
            const int h = static_cast<int>((count - lowestCount) * barScale);
            const int top = h == 0 ? 356 : 355 - h;
            dc.DrawLine(x, 355, x, top, PenStyle::Solid, 3, colors::kPurple);
            if (count != lowestCount) {
                dc.DrawLine(41, top, x, top, PenStyle::Dot, 1, colors::kMagenta);
            }
        }
    }

private:
    ViewEnv env_;
};

} // namespace

std::unique_ptr<View> MakeFrequencyChart(ViewEnv env)
{
    return std::make_unique<FrequencyChart>(env);
}

} // namespace lumostake
