// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TrendGraph.h"

#include "data/CivilDate.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/DrawDateSelector.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lumostake {

namespace {

// The most draws one graph covers.
constexpr int kShownDraws = 600;

} // namespace

// Walks the draws from firstDraw up to but not including bound, or 600 of them at most, and
// records the line's height after each. Both the painted graph and the tool's figures come from
// here, so they cannot disagree on the line for the same input.
TrendFigures TrendOf(const DrawHistory& history, int testedNumber, int firstDraw, int bound)
{
    TrendFigures f;
    f.testedNumber = testedNumber;
    f.firstDraw = firstDraw;
    f.left = bound - firstDraw;
    // With firstDraw 100 and bound 1000, 900 draws are left and the last one shown is 699. With
    // exactly 600 left, both branches would give bound - 1.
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

    // Heights are window rows, so a smaller value is higher up. Paint draws its zero line and
    // starts its first segment at this same 220; change them together.
    double trendY = 220.0;
    const int end = std::min(firstDraw + kShownDraws, bound);
    // Without the max, a bound below firstDraw would turn a negative difference into a huge size
    // for reserve.
    f.points.reserve(static_cast<std::size_t>(std::max(end - firstDraw, 0)));
    for (int i = firstDraw; i < end; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        // A blank record holds zeros, so it counts as a miss and lowers the line, whereas
        // CheckTicket leaves such records out.
        const bool drawn
            = std::find(numbers, numbers + game::kNumbersPerDraw, testedNumber) != numbers + game::kNumbersPerDraw;
        if (drawn) {
            // One hit offsets five misses, 5 x 1.1 = 5.5. Six numbers out of 36 hit one draw in
            // six on average, so a number drawn as often as chance gives stays near the zero line.
            trendY -= 5.5;
        } else {
            trendY += 1.1;
        }
        // The fraction is carried on in trendY and dropped only for the pixel row: a hit and then
        // a miss give 214.5 and 215.6, drawn at 214 and 215. Summing the truncated rows would let
        // the error grow.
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
        // The figures are worked out anew at each paint and not kept, so the graph follows the
        // number and the draws that the program state holds at that moment.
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
        // Nine grid lines on each side, 18 pixels apart, span rows 58 to 382. One grid step is a
        // little over three hits up, or about sixteen misses down. The labels sit 8 pixels above
        // their lines' rows, as the "0" does.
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
            // Each draw takes one pixel across, so 600 draws end at x = 607, just inside the grid
            // lines that end at 610.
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

namespace {

// Ties the "Trend Graph Help" menu item to its dialog in TrendGraphWindow; both must use the same
// value.
constexpr int kGraphHelp = 1162;

Figures FiguresOfTrend(const FigureRequest& request)
{
    // The bound here is the whole history, where Paint uses the selection bound from the program
    // state.
    const TrendFigures f = TrendOf(request.history, request.number, request.selectedDraw, request.history.drawCount());
    Figures figures;
    figures.fields.push_back({"testedNumber", f.testedNumber});
    figures.fields.push_back({"first", f.firstDraw});
    figures.fields.push_back({"last", f.lastShownDraw});
    figures.fields.push_back({"firstDate", IsoDate(f.firstDraw)});
    figures.fields.push_back({"lastDate", IsoDate(f.lastShownDraw)});
    figures.fields.push_back({"left", f.left});
    figures.rowsName = "points";
    figures.columns = {"draw", "date", "drawn", "trendY", "y"};
    // The values in a row must keep the order of the column names set above.
    for (const TrendPoint& point : f.points) {
        figures.rows.push_back({point.draw, IsoDate(point.draw), point.drawn, point.trendY, point.y});
    }
    return figures;
}

} // namespace

WindowDescription TrendGraphWindow()
{
    // Designated initializers must follow the order in which the members are declared, so a new
    // entry cannot be put just anywhere.
    return {
        .kind = kTrendGraphKind,
        .caption = "Trend Graph",
        .menuName = "menu_2",
        .menu = {NumberToTestPopup(), HelpPopup({MenuItem("Trend Graph Help", kGraphHelp)})},
        .parent = kSelectGraphDateKind,
        .buttons = NumberButtons("Number DN", command::kCloseSecondLevel),
        .dialogs = {{kGraphHelp,
            {"DIALOG_8b", "Trend Graph Help", 57, 14, 206, 99, 0,
                {
                    DialogText(
                        "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.", 6, 3, 196, 18),
                    DialogText(
                        "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, "
                        "when it goes Down, Frequency was Decreasing.",
                        7, 28, 198, 27),
                    DialogText("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                               "'Number to Test' "
                               "Menu.",
                        6, 57, 200, 18),
                    DialogOk(83, 79),
                }}}},
        .makeView = &MakeTrendGraph,
        .tool
        = {.name = "trend", .number = NumberSetting::Menu, .date = DateSetting::StartDate, .figures = &FiguresOfTrend},
        .picture = {.date = true, .number = true},
    };
}

} // namespace lumostake
