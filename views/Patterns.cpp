// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Patterns.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <cstddef>

namespace lumostake {

namespace {

// Clicks on the rows: y = 9v + 21 .. 9v + 29 selects number v.
constexpr int kFirstRowY = 30;
// The bottom of number 36's row, 9 x 36 + 29. One pixel more would let PatternNumberAt return 37.
constexpr int kLastRowY = 353;
// Any value above the first row would do, since ShowIndicatedNumber takes only a clickY of at
// least kFirstRowY as a click. The window's opening sets the same -1.
constexpr std::int16_t kNoPendingClick = -1;

} // namespace

// Copies the draws oldest first, column k at [k - 1], and counts how often each number occurs. The
// zeros of a blank record fail the range test and count for nothing, but the record keeps its
// column.
PatternFigures PatternOf(const RecentDraws& recent, int indicatedNumber)
{
    PatternFigures f;
    f.indicatedNumber = indicatedNumber;
    for (int k = 1; k <= game::kRingSize; ++k) {
        const DrawRecord& draw = recent.Row(k);
        f.columns[static_cast<std::size_t>(k - 1)] = draw;
        for (const int v : draw.numbers) {
            if (v >= 1 && v <= game::kHighestNumber) {
                ++f.ticks[static_cast<std::size_t>(v - 1)];
            }
        }
    }
    return f;
}

// Valid for y from 30 to 353: 30 to 38 give 1, and 353 gives 323 / 9 + 1 = 36. Division cuts
// toward zero, so 22 to 29 would give 1 as well; Click therefore checks the range first.
int PatternNumberAt(int y)
{
    return (y - kFirstRowY) / 9 + 1;
}

namespace {

// The dot pattern of the last 182 draws, one column a draw, one row a number.
class Patterns final : public View {
public:
    explicit Patterns(ViewEnv env)
        : state_(env.state)
        , services_(env.services)
    {
    }

    void Paint(DrawContext& dc) override
    {
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kViolet);
        for (int k = 1; k <= game::kRingSize; ++k) {
            dc.DrawLine(ColumnX(k), 358, ColumnX(k), 363, PenStyle::Solid, 1, colors::kDarkRed);
        }
        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 47, 370, "<-6 Months Back");
        TextOut(dc, 531, 370, "Present->");
        dc.SetTextColor(colors::kBlue);
        TextOut(dc, 270, 370, "6 Month Draws");
        dc.SetTextColor(colors::kDarkRed);
        TextOut(dc, 480, 7, "Indicated Number:");
    }

    // Paint draws just the frame, the scale and the captions. The number and the ticks are left to
    // this command, which Click sends too, so both ways end in ShowIndicatedNumber.
    int PaintEndsWith() const override { return command::kShowIndicatedNumber; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kShowIndicatedNumber) {
            ShowIndicatedNumber(dc);
        }
    }

    void Click(int x, int y) override
    {
        state_.clickX = static_cast<std::int16_t>(x);
        // Stored before the command is sent, because ShowIndicatedNumber reads the row from the
        // state and not from an argument.
        state_.clickY = static_cast<std::int16_t>(y);
        if (y >= kFirstRowY && y <= kLastRowY) {
            services_.SendInternalCommand(command::kShowIndicatedNumber);
        } else {
            // A click outside the rows must not stay pending, or the next repaint would take a y
            // below the last row for a number.
            state_.clickY = kNoPendingClick;
        }
    }

private:
    // Columns are 3 pixels apart: the oldest draw is at x = 48 and the 182nd at 591.
    static int ColumnX(int k) { return 3 * k + 45; }

    // Uses up a pending click if there is one, and otherwise keeps testedNumber, so a plain
    // repaint shows the same number again.
    void ShowIndicatedNumber(DrawContext& dc)
    {
        dc.SetTextBackground(colors::kLightGrey);
        if (state_.clickY >= kFirstRowY) {
            state_.testedNumber = static_cast<std::int16_t>(PatternNumberAt(state_.clickY));
            // Cleared once used, so that a later repaint does not apply the old click over a
            // testedNumber set since.
            state_.clickY = kNoPendingClick;
        }
        const PatternFigures f = PatternOf(state_.recentDraws, state_.testedNumber);
        dc.SetTextColor(colors::kYellow);
        // A blank, the digit and a blank, or the two digits and a blank, so that
        // a shorter number covers a longer one.
        TextOut(dc, 604, 7, RightAligned(f.indicatedNumber, 2) + " ", 3);
        // Every tick is painted again, not just the chosen row: this is what turns the yellow
        // ticks of the previous number back to purple, as nothing is erased first.
        for (int k = 1; k <= game::kRingSize; ++k) {
            const DrawRecord& draw = f.columns[static_cast<std::size_t>(k - 1)];
            // A draw whose numbers were not recorded shows no tick.
            if (draw.IsBlank()) {
                // Without the skip the zeros of a blank draw would be painted at y = 24 to 30,
                // above the row of number 1.
                continue;
            }
            for (const int v : draw.numbers) {
                // Number 10 in the first column is painted from x = 48 to 49 and y = 114 to 120.
                dc.FillFrame(ColumnX(k), 9 * v + 24, ColumnX(k) + 1, 9 * v + 30, 1,
                    v == f.indicatedNumber ? colors::kYellow : colors::kPurple);
            }
        }
    }

    ProgramState& state_;
    ViewServices& services_;
};

} // namespace

std::unique_ptr<View> MakePatterns(ViewEnv env)
{
    return std::make_unique<Patterns>(env);
}

namespace {

constexpr int kOpenPatterns = 1005;
// Shared by both help menu items and the dialog, which have to agree.
constexpr int kPatternsHelp = 114;

// A click anywhere along the number's row of the pattern.
ClientPoint ClickOnRow(int n)
{
    // The row is looked up with the function that also reads real clicks, so the two cannot drift
    // apart. The 30 and 353 repeat kFirstRowY and kLastRowY and must change with them. The x is
    // free, since Click picks the number by y alone.
    return {320, MiddleOfBand(&PatternNumberAt, 30, 353, n)};
}

Figures FiguresOfPattern(const FigureRequest& request)
{
    const PatternFigures f = PatternOf(request.recent, request.number);
    Figures figures;
    figures.fields.push_back({"indicatedNumber", f.indicatedNumber});
    std::vector<int> columns;
    for (int k = 1; k <= game::kRingSize; ++k) {
        // Column numbers count from 1 at the oldest draw, as on the chart. A number that was not
        // drawn gives an empty list.
        if (f.columns[At(k)].Contains(f.indicatedNumber)) {
            columns.push_back(k);
        }
    }
    figures.fields.push_back({"indicatedColumns", columns});
    figures.rowsName = "numbers";
    figures.columns = {"number", "ticks"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        figures.rows.push_back({n, f.ticks[At(n)]});
    }
    return figures;
}

} // namespace

// The selection routine is the command that Click sends, and the opening clickY of -1 means that
// no click is pending, so the window first shows the testedNumber already in the state.
WindowDescription PatternsWindow()
{
    return {
        .kind = kPatternsKind,
        .caption = "Patterns",
        .menuName = "menu6",
        .menu = {HelpPopup({MenuItem("Patterns Help", kPatternsHelp)})},
        .parent = WindowKind::Main,
        .buttons = FullWidthExit(),
        .launcher = ButtonLauncher(kOpenPatterns, "Patterns", 399, 260, MenuItem("'Patterns' Help", kPatternsHelp)),
        .dialogs = {{kPatternsHelp,
            {"DIALOG_6", "'PATTERNS' Analyses Help", 60, 14, 198, 95, 0,
                {
                    DialogText("Analyze 'Patterns' composed from Past 6 Month Draws.", 6, 3, 186, 9),
                    DialogText("Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in "
                               "One Row of "
                               "Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
                        6, 17, 188, 27),
                    DialogText(
                        "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.", 6,
                        49, 185, 18),
                    DialogOk(79, 73),
                }}}},
        .opening = {.firstPeriod = true, .clickY = -1},
        .takesClicks = true,
        .clickOn = &ClickOnRow,
        .selectionRoutine = command::kShowIndicatedNumber,
        .makeView = &MakePatterns,
        .tool = {.name = "patterns", .number = NumberSetting::RowClick, .figures = &FiguresOfPattern},
        .picture = {.number = true},
    };
}

} // namespace lumostake
