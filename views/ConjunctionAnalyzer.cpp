// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ConjunctionAnalyzer.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lumostake {

// Counts how often the other numbers share a draw with a tested number in a look-back period,
// scales the counts to a bar chart and describes the window that shows it. CountConjunctions does
// the counting and scaling without drawing, so the view and the tool's figures rest on the same
// result. A click stores only its x and asks for a repaint; Paint then turns that x into the
// tested number in the program state and counts afresh.
ConjunctionFigures CountConjunctions(const RecentDraws& recent, int testedNumber, int period)
{
    ConjunctionFigures f;
    f.period = period;
    f.firstRow = game::PeriodFirstRow(period);
    f.testedNumber = testedNumber;
    // Slot 0 is never shown.
    std::array<int, game::kNumberSlots> slots{};
    for (int r = f.firstRow; r <= game::kRingSize; ++r) {
        const DrawRecord& row = recent.Row(r);
        if (row.Contains(testedNumber)) {
            for (std::uint8_t n : row.numbers) {
                ++slots[n];
            }
        }
    }
    // A matching draw also counts the tested number itself, so its slot holds the number of
    // matching draws. It must be read before the slot is cleared for the chart.
    f.timesDrawn = slots[static_cast<std::size_t>(testedNumber)];
    slots[static_cast<std::size_t>(testedNumber)] = 0;
    std::copy(slots.begin() + 1, slots.end(), f.counts.begin());

    // With no matching draw the counts are all 0 and highestCount stays 1, which gives a range of
    // 1 and 317 pixels per count.
    f.highestCount = 1;
    f.lowestCount = 32000;
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        // The tested number's cleared entry would otherwise pull lowestCount down to 0.
        if (n == testedNumber) {
            continue;
        }
        const int count = f.counts[static_cast<std::size_t>(n - 1)];
        if (count > f.highestCount) {
            f.highestCount = count;
        }
        if (count < f.lowestCount) {
            f.lowestCount = count;
        }
    }
    // Equal counts have no range: the scale is then taken as for a range of 1.
    const int range = f.highestCount == f.lowestCount ? 1 : f.highestCount - f.lowestCount;
    // Counts from 2 to 9 have a range of 7 and get trunc(45.28) = 45 pixels each, so the highest
    // bar is 315 pixels.
    f.pixelsPerCount = static_cast<int>(317.0 / range);
    if (f.pixelsPerCount == 0) {
        f.pixelsPerCount = 1;
    }
    // Keeps labels more than 16 pixels apart: at 45 pixels per count the step is 1, at 5 pixels it
    // is 16 / 5 + 1 = 4, which is 20 pixels.
    f.labelStep = 16 / f.pixelsPerCount + 1;
    // k starts at 1 because Paint writes the lowest count itself at the foot of the axis. Only
    // multiples of labelStep are labelled: from a lowest count of 2 with step 4, the first mark is
    // 4 at k = 2.
    for (int k = 1; k * f.pixelsPerCount < 360; ++k) {
        const int value = f.lowestCount + k;
        if (value % f.labelStep == 0 && k * f.pixelsPerCount < 340) {
            f.axis.push_back({value, k * f.pixelsPerCount, true});
        }
    }
    for (std::size_t i = 0; i < f.counts.size(); ++i) {
        // Heights start at lowestCount, not at 0, so the rarest number gets height 0.
        f.bars.heights[i] = (f.counts[i] - f.lowestCount) * f.pixelsPerCount;
        f.bars.guided[i] = f.counts[i] != f.lowestCount;
    }
    // Its entry of 0 would give a height of 0 or less.
    f.bars.omitted = testedNumber;
    return f;
}

int ConjunctionNumberAt(int x)
{
    // x 50..65 gives 1, 66 gives 2 and 625 gives 575 / 16 + 1 = 36; outside the bounds that Click
    // checks the result may be no number of the game.
    return (x - 50) / 16 + 1;
}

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
    // Either an accepted x of 50..625 or kNoClick; Paint's test against 650 tells them apart.
    std::int16_t conjunctionClickX = kNoClick;
};

void ConjunctionAnalyzer::Click(int x, int y)
{
    if (x >= 50 && x <= 625 && y >= 31 && y <= 392) {
        conjunctionClickX = static_cast<std::int16_t>(x);
        env_.services.RepaintPlotArea(env_.kind);
    } else {
        // The chart is not repainted here, and the next paint keeps the tested number the program
        // state then holds.
        conjunctionClickX = kNoClick;
    }
}

void ConjunctionAnalyzer::Paint(DrawContext& dc)
{
    ProgramState& state = env_.state;
    // Every paint takes the tested number from the last accepted click again.
    if (conjunctionClickX < 650) {
        state.testedNumber = static_cast<std::int16_t>(ConjunctionNumberAt(conjunctionClickX));
    }
    const ConjunctionFigures f = CountConjunctions(state.recentDraws, state.testedNumber, state.periodChoice);

    DrawBarChartFrame(dc, f.testedNumber);
    DrawValueAxis(dc);
    dc.SetTextColor(colors::kDarkRed);
    TextOut(dc, 55, 3, game::Period(f.period).title);

    dc.SetTextColor(colors::kYellow);
    TextOut(dc, 480, 5, RightAligned(f.testedNumber, 2));
    TextOut(dc, 558, 5, RightAligned(f.timesDrawn, 3));
    dc.SetTextColor(colors::kPurple);
    TextOut(dc, 420, 5, "Number:");
    TextOut(dc, 510, 5, "Drawn:");
    TextOut(dc, 590, 5, f.timesDrawn == 1 ? "Time" : "Times");

    for (const AxisMark& mark : f.axis) {
        TextOut(dc, 8, 347 - mark.height, RightAligned(mark.value, 3));
        const int y = 355 - mark.height;
        dc.DrawLine(36, y, 40, y, PenStyle::Solid, 1, colors::kPurple);
    }
    TextOut(dc, 8, 348, RightAligned(f.lowestCount, 3));

    DrawBars(dc, f.bars, {colors::kDarkBlue, 44, 0});
}

} // namespace

std::unique_ptr<View> MakeConjunctionAnalyzer(ViewEnv env)
{
    return std::make_unique<ConjunctionAnalyzer>(env);
}

namespace {

constexpr int kOpenConjunctionAnalyzer = 1002;
// The same id stands in the window's menu, in the launcher's help item and in the dialog entry,
// and must agree in all three.
constexpr int kConjunctionAnalyzerHelp = 111;

// A click anywhere in the number's column of the chart.
ClientPoint ClickOnColumn(int n)
{
    // The band is taken from ConjunctionNumberAt itself, so it stays in step with what a click
    // selects; y 200 lies inside the 31..392 that Click accepts.
    return {MiddleOfBand(&ConjunctionNumberAt, 50, 625, n), 200};
}

Figures FiguresOfConjunctions(const FigureRequest& request)
{
    const ConjunctionFigures f = CountConjunctions(request.recent, request.number, request.period);
    Figures figures;
    AddPeriodFigures(figures, request.history, request.period);
    figures.fields.push_back({"testedNumber", f.testedNumber});
    figures.fields.push_back({"timesDrawn", f.timesDrawn});
    figures.fields.push_back({"highestCount", f.highestCount});
    figures.fields.push_back({"lowestCount", f.lowestCount});
    figures.fields.push_back({"pixelsPerCount", f.pixelsPerCount});
    figures.fields.push_back({"labelStep", f.labelStep});
    // The other numbers: how often each came up in a draw with the tested one.
    figures.rowsName = "numbers";
    figures.columns = {"number", "together"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        if (n != f.testedNumber) {
            figures.rows.push_back({n, f.counts[At(n)]});
        }
    }
    return figures;
}

} // namespace

WindowDescription ConjunctionAnalyzerWindow()
{
    return {
        .kind = kConjunctionAnalyzerKind,
        .caption = "Conjunction Analyzer",
        .menuName = "menu3",
        .menu = {HelpPopup({MenuItem("Conjunction Analyzer Help", kConjunctionAnalyzerHelp)})},
        .parent = WindowKind::Main,
        .buttons = PeriodButtons("1 Weeks"),
        .launcher = ButtonLauncher(kOpenConjunctionAnalyzer, "Conjunction Analyses", 50, 330,
            MenuItem("Conjunction Analyzer Help", kConjunctionAnalyzerHelp)),
        .dialogs = {{kConjunctionAnalyzerHelp,
            {"DIALOG_3", "Conjunction Analyses Help", 59, 14, 199, 60, 0,
                {
                    DialogText("Analyze how many Times Numbers were drawn with Particular Number during Indicated "
                               "Period of Time.",
                        6, 3, 175, 18),
                    DialogText(
                        "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on "
                        "Graph for that Number.",
                        6, 24, 196, 18),
                    DialogOk(79, 41),
                }}}},
        .opening = kFirstPeriod,
        .takesClicks = true,
        .clickOn = &ClickOnColumn,
        .makeView = &MakeConjunctionAnalyzer,
        .tool = {.name = "conjunction",
            .number = NumberSetting::ColumnClick,
            .period = PeriodSetting::Buttons,
            .figures = &FiguresOfConjunctions},
        .picture = {.number = true},
    };
}

} // namespace lumostake
