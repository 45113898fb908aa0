// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FrequencyAnalyzer.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cstddef>

namespace lumostake {

// Counts how often each number came up in a look-back period and scales the counts to a bar chart
// that fits a fixed height. The window's paint and the tool's figures both go through this one
// count, so for the same draws and period they agree. Paint takes its draws and period from the
// shared state, while the figures take theirs from the request. The scale has to be settled first,
// as the label step, axis marks and bar heights all derive from it.
FrequencyFigures CountFrequencies(const RecentDraws& recent, int period)
{
    FrequencyFigures f;
    f.period = period;
    f.firstRow = game::PeriodFirstRow(period);
    // Slot 0 takes the zeros of a blank draw and is never shown.
    std::array<int, game::kNumberSlots> slots{};
    for (int r = f.firstRow; r <= game::kRingSize; ++r) {
        for (std::uint8_t n : recent.Row(r).numbers) {
            ++slots[n];
        }
    }
    // Skipping slot 0 moves number n to counts[n - 1]; counts must stay exactly one shorter than
    // slots.
    std::copy(slots.begin() + 1, slots.end(), f.counts.begin());
    const auto [lowest, highest] = std::minmax_element(f.counts.begin(), f.counts.end());
    f.highestCount = *highest;
    f.lowestCount = *lowest;
    // Equal counts have no range: the scale is then taken as for a range of 1.
    const int range = std::max(f.highestCount - f.lowestCount, 1);
    // Whole pixels keep the bars and the axis in step. Counts from 20 to 40 give 331 / 20 = 16, so
    // the tallest bar is 320. A range above 331 would divide to 0, hence the floor of 1.
    f.barScale = std::max(331 / range, 1);
    // Keeps written values more than 16 pixels apart: a scale of 16 gives step 2 (32 pixels), a
    // scale of 5 gives step 4 (20 pixels).
    f.labelStep = 16 / f.barScale + 1;
    // Starts one above the lowest count, which Paint writes itself. At scale 16 the last mark is k
    // = 20, at 320 pixels.
    for (int k = 1; k * f.barScale < 335; ++k) {
        const int value = f.lowestCount + k;
        f.axis.push_back({value, k * f.barScale, value % f.labelStep == 0});
    }
    for (std::size_t i = 0; i < f.counts.size(); ++i) {
        // Bars show the excess over the lowest count, not the count itself, so the rarest numbers
        // get height 0.
        f.bars.heights[i] = (f.counts[i] - f.lowestCount) * f.barScale;
        f.bars.guided[i] = f.counts[i] != f.lowestCount;
    }
    return f;
}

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
    const FrequencyFigures f = CountFrequencies(env_.state.recentDraws, env_.state.periodChoice);

    DrawBarChartFrame(dc);
    DrawValueAxis(dc);
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 425, 5, game::Period(f.period).title);

    dc.SetTextColor(colors::kDarkBlue);
    for (const AxisMark& mark : f.axis) {
        // Heights are measured up from y = 355. A mark of height 160 is drawn at y = 195, and its
        // text starts 8 pixels higher, at 187.
        const int y = 355 - mark.height;
        if (mark.labelled) {
            TextOut(dc, 8, 347 - mark.height, RightAligned(mark.value, 3));
            dc.DrawLine(35, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        } else {
            dc.DrawLine(37, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
        }
    }
    // The axis holds no mark for the lowest count, so the base value is written here.
    TextOut(dc, 8, 350, RightAligned(f.lowestCount, 3));

    DrawBars(dc, f.bars, {colors::kPurple, 41, 0});
}

} // namespace

std::unique_ptr<View> MakeFrequencyAnalyzer(ViewEnv env)
{
    return std::make_unique<FrequencyAnalyzer>(env);
}

namespace {

constexpr int kOpenFrequencyAnalyzer = 1000;
constexpr int kFrequencyAnalyzerHelp = 109;

// The reported span and the counts both start at PeriodFirstRow of the same period; changing the
// start in one place only would make them disagree.
Figures FiguresOfFrequencies(const FigureRequest& request)
{
    const FrequencyFigures f = CountFrequencies(request.recent, request.period);
    Figures figures;
    AddPeriodFigures(figures, request.history, request.period);
    AddCountsChart(figures, f);
    return figures;
}

} // namespace

WindowDescription FrequencyAnalyzerWindow()
{
    return {
        .kind = kFrequencyAnalyzerKind,
        .caption = "Frequency Analyzer",
        .menuName = "menu1",
        .menu = {HelpPopup({MenuItem("Frequency Analyzer Help", kFrequencyAnalyzerHelp)})},
        .parent = WindowKind::Main,
        .buttons = PeriodButtons("1 Week"),
        .launcher = ButtonLauncher(kOpenFrequencyAnalyzer, "Frequency Analyses", 10, 260,
            MenuItem("Frequency Analyzer Help", kFrequencyAnalyzerHelp)),
        .dialogs = {{kFrequencyAnalyzerHelp,
            {"DIALOG_1", "Frequency Analyses Help", 76, 14, 169, 39, 0,
                {
                    DialogText(
                        "Analyze how many Times Numbers were drawn during Indicated Period of Time.", 6, 3, 158, 18),
                    DialogOk(64, 22),
                }}}},
        .opening = kFirstPeriod,
        .makeView = &MakeFrequencyAnalyzer,
        .tool = {.name = "frequency", .period = PeriodSetting::Buttons, .figures = &FiguresOfFrequencies},
    };
}

} // namespace lumostake
