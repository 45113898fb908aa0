/*
 * Draws one bar for each number from 1 to 36, its height showing by how much the number's count in
 * the chosen period exceeds the lowest count. Paint counts the rows, finds the lowest and highest
 * count and derives one scale, which places both the axis labels and the bars and so keeps them in
 * step. The shared ProgramState is only read.
 */
#include "analyses/FrequencyAnalyzer.h"

#include "app/ChartParts.h"
#include "app/TextFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// How often each number 1..36 was drawn in the period, one bar a number.
// Nothing is kept between paints: every paint counts the period afresh.
class FrequencyAnalyzer final : public View {
public:
    explicit FrequencyAnalyzer(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;

private:
    ViewEnv env_;
};

void FrequencyAnalyzer::Paint(DrawContext& dc)
{
    const ProgramState& state = env_.state;
    const std::int16_t period = state.periodChoice;

    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);

    dc.SetTextColor(colors::kYellow);
    for (int i = 1; i <= 36; ++i) {
        DrawNumberLabel(dc, i);
    }
    dc.DrawLine(40, 5, 40, 356, PenStyle::Solid, 3, colors::kDarkGreen);

    dc.SetTextColor(colors::kDarkRed);
    const std::string_view title = kPeriodTitles[static_cast<std::size_t>(period)];
    TextOut(dc, 425, 5, title, static_cast<int>(title.size()));

    // Slot 0 takes the zeros of a blank draw and is never shown.
    std::array<std::int16_t, 37> counts{};
    for (int r = PeriodFirstRow[static_cast<std::size_t>(period)]; r <= 182; ++r) {
        for (std::uint8_t n : state.recentDraws.Row(r).numbers) {
            ++counts[n];
        }
    }
    // Starts at slot 1, since blank draws add all their zeros to slot 0, which could otherwise
    // pass for the highest count.
    const auto [lowest, highest] = std::minmax_element(counts.begin() + 1, counts.end());
    const std::int16_t highestCount = *highest;
    const std::int16_t lowestCount = *lowest;
    // Equal counts have no range: the scale is then taken as for a range of 1.
    const int range = std::max(highestCount - lowestCount, 1);
    // Whole pixels for each count, at least 1 because the next line divides by it. Counts from 20
    // to 41 give 331 / 21 = 15 and a tallest bar of 315; labelStep is then 16 / 15 + 1 = 2.
    const std::int16_t barScale = static_cast<std::int16_t>(std::max(331 / range, 1));
    const std::int16_t labelStep = static_cast<std::int16_t>(16 / barScale + 1);

    dc.SetTextColor(colors::kDarkBlue);
    for (int k = 1; k * barScale < 335; ++k) {
        const int value = lowestCount + k;
        const int y = 355 - k * barScale;
        // Tests the count itself, not its distance from the lowest, so labels fall on multiples of
        // the step. The other counts get a shorter tick.
        if (value % labelStep == 0) {
            const std::string text = RightAligned(value, 3);
            TextOut(dc, 8, 347 - k * barScale, text, static_cast<int>(text.size()));
            dc.DrawLine(35, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        } else {
            dc.DrawLine(37, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        }
    }
    // Labelled apart from the loop, which starts one count higher, and whether or not it is a
    // multiple of labelStep.
    const std::string lowestText = RightAligned(lowestCount, 3);
    TextOut(dc, 8, 350, lowestText, static_cast<int>(lowestText.size()));

    // Right to left, so that the bars of lower numbers cover the dotted guides that cross their
    // columns.
    for (int i = 36; i >= 1; --i) {
        const int x = 16 * i + 44;
        const int h = (counts[static_cast<std::size_t>(i)] - lowestCount) * barScale;
        // A bar of no height ends one pixel below its start, so that a stub marks the lowest
        // count.
        const int top = h == 0 ? 356 : 355 - h;
        dc.DrawLine(x, 355, x, top, PenStyle::Solid, 3, colors::kPurple);
        if (counts[static_cast<std::size_t>(i)] != lowestCount) {
            dc.DrawLine(41, top, x, top, PenStyle::Dot, 1, colors::kMagenta);
        }
    }
}

} // namespace

std::unique_ptr<View> MakeFrequencyAnalyzer(ViewEnv env)
{
    return std::make_unique<FrequencyAnalyzer>(env);
}

} // namespace lumostake
