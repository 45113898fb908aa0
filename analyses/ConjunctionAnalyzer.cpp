/*
 * Charts how often each number from 1 to 36 was drawn together with a tested number in the chosen
 * period. Click only remembers its x and asks for a repaint; the next Paint turns that x into the
 * tested number, stores it in the shared ProgramState, counts the draws and draws scale and bars.
 * Bars start at the lowest count, not at zero, so their heights show differences.
 */
#include "analyses/ConjunctionAnalyzer.h"

#include "app/ChartParts.h"
#include "app/TextFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// No accepted click yet, or the last click fell outside the graph.
constexpr std::int16_t kNoClick = 1000;

// How often each other number was drawn together with the tested number in
// the period. A click on a number's column makes it the tested number; the
// click's x is all that lives from one paint to the next.
class ConjunctionAnalyzer final : public View {
public:
    explicit ConjunctionAnalyzer(ViewEnv env)
        : env_(env)
    {
    }

    void Paint(DrawContext& dc) override;
    void Click(int x, int y) override;

private:
    ViewEnv env_;
    std::int16_t conjunctionClickX = kNoClick;
};

void ConjunctionAnalyzer::Click(int x, int y)
{
    // The x limits keep the number that Paint derives within 1..36: 50 gives 0 / 16 + 1 = 1 and
    // 625 gives 575 / 16 + 1 = 36, while 626 would give 37.
    if (x >= 50 && x <= 625 && y >= 31 && y <= 392) {
        conjunctionClickX = static_cast<std::int16_t>(x);
        env_.services.RepaintPlotArea(env_.kind);
    } else {
        // Forgets the click without a repaint; the tested number stays as it is in the state.
        conjunctionClickX = kNoClick;
    }
}

void ConjunctionAnalyzer::Paint(DrawContext& dc)
{
    ProgramState& state = env_.state;
    const std::int16_t period = state.periodChoice;

    dc.SetTextBackground(colors::kLightGrey);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);

    // Number n owns the x band 16n + 34 .. 16n + 49.
    if (conjunctionClickX < 650) {
        // For example x = 100 gives 50 / 16 + 1 = 4. The click is kept, so later paints set the
        // same number again until another click; kNoClick lies above the limit and leaves the
        // number alone.
        state.testedNumber = static_cast<std::int16_t>((conjunctionClickX - 50) / 16 + 1);
    }
    const int tested = state.testedNumber;

    for (int n = 1; n <= 36; ++n) {
        dc.SetTextColor(n == tested ? colors::kYellow : colors::kDarkRed);
        DrawNumberLabel(dc, n);
    }
    dc.DrawLine(40, 5, 40, 356, PenStyle::Solid, 3, colors::kDarkGreen);

    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 55, 3, kPeriodTitles[static_cast<std::size_t>(period)]);

    // Slot 0 is never shown.
    std::array<std::int16_t, 37> conjunctionCounts{};
    // Row 182 is the newest draw and ends every period, so only the first row differs.
    for (int r = PeriodFirstRow[static_cast<std::size_t>(period)]; r <= 182; ++r) {
        const DrawRecord& row = state.recentDraws.Row(r);
        if (row.Contains(tested)) {
            for (std::uint8_t n : row.numbers) {
                ++conjunctionCounts[n];
            }
        }
    }
    // The tested number is counted along with its companions, so its own slot holds the number of
    // draws that had it. It must be read before the slot is cleared.
    const std::int16_t timesDrawn = conjunctionCounts[static_cast<std::size_t>(tested)];
    conjunctionCounts[static_cast<std::size_t>(tested)] = 0;

    dc.SetTextColor(colors::kYellow);
    TextOut(dc, 480, 5, RightAligned(tested, 2));
    TextOut(dc, 558, 5, RightAligned(timesDrawn, 3));
    dc.SetTextColor(colors::kPurple);
    TextOut(dc, 420, 5, "Number:");
    TextOut(dc, 510, 5, "Drawn:");
    TextOut(dc, 590, 5, timesDrawn == 1 ? "Time" : "Times");

    // Starting at 1 gives a range of 1 when no count is above zero; 32000 is far above what 182
    // draws can reach.
    std::int16_t highestCount = 1;
    std::int16_t lowestCount = 32000;
    for (int n = 1; n <= 36; ++n) {
        if (n == tested) {
            continue;
        }
        const std::int16_t count = conjunctionCounts[static_cast<std::size_t>(n)];
        if (count > highestCount) {
            highestCount = count;
        }
        if (count < lowestCount) {
            lowestCount = count;
        }
    }
    // Equal counts have no range: the scale is then taken as for a range of 1.
    const int range = highestCount == lowestCount ? 1 : highestCount - lowestCount;
    // Fraction dropped, so the tallest bar stays within 317 pixels: counts from 2 to 12 give 31
    // pixels a count and a bar of 310.
    std::int16_t pixelsPerCount = static_cast<std::int16_t>(317.0 / range);
    if (pixelsPerCount == 0) {
        pixelsPerCount = 1;
    }
    // Spaces the labels more than 16 pixels apart: at 31 pixels a count each value is labelled, at
    // 5 the step is 4 and labels stand 20 pixels apart. A scale of 0 would divide by zero here.
    const std::int16_t labelStep = static_cast<std::int16_t>(16 / pixelsPerCount + 1);

    for (int k = 1; k * pixelsPerCount < 360; ++k) {
        const int value = lowestCount + k;
        if (value % labelStep == 0 && k * pixelsPerCount < 340) {
            TextOut(dc, 8, 347 - k * pixelsPerCount, RightAligned(value, 3));
            const int y = 355 - k * pixelsPerCount;
            dc.DrawLine(36, y, 40, y, PenStyle::Solid, 1, colors::kPurple);
        }
    }
    // The base of the scale is labelled even if it is no multiple of labelStep.
    TextOut(dc, 8, 348, RightAligned(lowestCount, 3));

    // Right to left, because a bar's dotted guide crosses the columns of the lower numbers, whose
    // bars are then painted over it.
    for (int n = 36; n >= 1; --n) {
        if (n == tested) {
            continue;
        }
        const int x = 16 * n + 44;
        const std::int16_t count = conjunctionCounts[static_cast<std::size_t>(n)];
        int y = 355 - (count - lowestCount) * pixelsPerCount;
        // Gives the lowest count a line of one pixel instead of one without length.
        if (y == 355) {
            y = 356;
        }
        dc.DrawLine(x, 355, x, y, PenStyle::Solid, 3, colors::kDarkBlue);
        if (count != lowestCount) {
            dc.DrawLine(44, y, x, y, PenStyle::Dot, 1, colors::kMagenta);
        }
    }
}

} // namespace

std::unique_ptr<View> MakeConjunctionAnalyzer(ViewEnv env)
{
    return std::make_unique<ConjunctionAnalyzer>(env);
}

} // namespace lumostake
