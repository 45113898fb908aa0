// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FrequencyChart.h"

#include "data/CivilDate.h"
#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/DrawDateSelector.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lumostake {

// Counts how often each number was drawn from the first draw through a chosen one, and fits the
// counts to a bar chart with a fractional scale. Both the chart window and the tool's figures call
// this count, the window with the draw held in the shared state and the tool with the one in its
// request. The range comes first, then the scale, and the axis and bars follow from it. The chosen
// draw must be an existing history index, as it sets how far the table is read.
FrequencyChartFigures CountThrough(const DrawHistory& history, int lastDraw)
{
    FrequencyChartFigures f;
    f.lastDraw = lastDraw;
    f.countText = TextsOfSelectedDraw(lastDraw).countText;

    // Every number of every counted draw, straight from the table, where the
    // draws stand one after another; the zeros of blank records land in slot
    // 0, which is never shown.
    std::array<int, game::kNumberSlots> slots{};
    const std::uint8_t* numbers = history.HistoryNumbers(0);
    // One past the chosen record: lastDraw 2 covers three records. Every byte up to here is used
    // as a slot index, so the records may hold nothing but numbers below kNumberSlots.
    const std::uint8_t* const end = numbers + std::ptrdiff_t{DrawHistory::kRecordSize} * (lastDraw + 1);
    for (; numbers != end; ++numbers) {
        ++slots[*numbers];
    }
    std::copy(slots.begin() + 1, slots.end(), f.counts.begin());

    // Starting at 1 rather than 0 keeps highestCount at least 1 even when all counted records are
    // blank; lowestCount then becomes 0 and the range is 1.
    f.highestCount = 1;
    f.lowestCount = 32000;
    for (const int count : f.counts) {
        if (count > f.highestCount) {
            f.highestCount = count;
        }
        // Not an else branch, because one count can be both: if all counts are 5, the first sets
        // the highest and the lowest.
        if (count < f.lowestCount) {
            f.lowestCount = count;
        }
    }
    // Equal counts everywhere (only possible with entered draws) are scaled as
    // a range of one drawing.
    const int range = f.highestCount > f.lowestCount ? f.highestCount - f.lowestCount : 1;
    // The fraction is kept so that the bars use the full height: a range of 50 gives 6.62 pixels a
    // drawing, where whole pixels would give 6 and a tallest bar of 300.
    f.barScale = 331.0 / range;
    // Takes effect once the range exceeds 3310.
    if (f.barScale < 0.1) {
        f.barScale = 0.1;
    }
    // At 6.62 pixels, 16 / 6.62 is cut to 2 and the step becomes 3, so labels stand about 20
    // pixels apart.
    f.labelStep = static_cast<int>(16.0 / f.barScale) + 1;

    // Nothing from 335 pixels up, though the values go on counting.
    double accumulator = 0.0;
    int y = 0;
    int value = f.lowestCount;
    while (y + f.barScale < 350) {
        // The sum keeps its fraction and only the height is cut, so cuts do not add up: at 6.62
        // the marks stand at 6, 13 and 19, not 6, 12 and 18. Below one pixel a drawing,
        // neighbouring values can share a height.
        accumulator += f.barScale;
        y = static_cast<int>(accumulator);
        ++value;
        if (y < 335) {
            f.axis.push_back({value, y, value % f.labelStep == 0});
        }
    }

    for (std::size_t i = 0; i < f.counts.size(); ++i) {
        f.bars.heights[i] = static_cast<int>((f.counts[i] - f.lowestCount) * f.barScale);
        // Compares counts, not heights: at 0.5 pixels a drawing, a count one above the lowest has
        // height 0 but is still guided.
        f.bars.guided[i] = f.counts[i] != f.lowestCount;
    }
    return f;
}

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
        const FrequencyChartFigures f = CountThrough(env_.state.history, env_.state.selectedDraw);

        DrawBarChartFrame(dc);
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 50, 5, "Number of Times Numbers Drawn");
        TextOut(dc, 5, 395, "From:");
        TextOut(dc, 22, 415, "To:");
        dc.SetTextColor(colors::kBlue);
        // A fixed text, since counting always begins at history index 0; only the end date varies.
        TextOut(dc, 51, 395, "Monday February 4, 1991");
        TextOut(dc, 51, 415, f.countText);
        DrawValueAxis(dc);

        dc.SetTextColor(colors::kPurple);
        for (const AxisMark& mark : f.axis) {
            const int y = 355 - mark.height;
            if (mark.labelled) {
                TextOut(dc, 3, 347 - mark.height, RightAligned(mark.value, 4), 4);
                dc.DrawLine(35, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
            } else {
                dc.DrawLine(37, y, 39, y, PenStyle::Solid, 1, colors::kPurple);
            }
        }
        // The axis starts one above the lowest count, so its base value is written separately.
        TextOut(dc, 3, 355, RightAligned(f.lowestCount, 4), 4);

        DrawBars(dc, f.bars, {colors::kPurple, 41, 0});
    }

private:
    ViewEnv env_;
};

} // namespace

std::unique_ptr<View> MakeFrequencyChart(ViewEnv env)
{
    return std::make_unique<FrequencyChart>(env);
}

namespace {

constexpr int kChartHelp = 1132;

// Indices start at 0, so last 9 means 10 draws, blank records included.
Figures FiguresOfChart(const FigureRequest& request)
{
    const FrequencyChartFigures f = CountThrough(request.history, request.selectedDraw);
    Figures figures;
    figures.fields.push_back({"last", f.lastDraw});
    figures.fields.push_back({"lastDate", IsoDate(f.lastDraw)});
    figures.fields.push_back({"draws", f.lastDraw + 1});
    AddCountsChart(figures, f);
    return figures;
}

} // namespace

// Has no launcher, so the main window offers no way in; its parent is the window where the end
// date is picked.
WindowDescription FrequencyChartWindow()
{
    return {
        .kind = kFrequencyChartKind,
        .caption = "Frequency Chart",
        .menuName = "menu_1",
        .menu = {HelpPopup({MenuItem("Frequency Chart Help", kChartHelp)})},
        .parent = kSelectChartDateKind,
        .buttons = {{command::kCloseSecondLevel, "Exit", 383, 396, 250, 40}},
        .dialogs = {{kChartHelp,
            {"DIALOG_5b", "Frequency Chart Help", 83, 14, 148, 54, 0,
                {
                    DialogText(
                        "Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.", 6,
                        3, 134, 26),
                    DialogOk(61, 33),
                }}}},
        .makeView = &MakeFrequencyChart,
        .tool = {.name = "frequency-chart", .date = DateSetting::EndDate, .figures = &FiguresOfChart},
        .picture = {.date = true},
    };
}

} // namespace lumostake
