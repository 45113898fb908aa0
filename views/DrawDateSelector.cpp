// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DrawDateSelector.h"

#include "drawing/TextFormat.h"
#include "resources/Menus.h"
#include "views/DataEntry.h"
#include "views/FrequencyChart.h"
#include "views/TrendGraph.h"
#include "views/WindowParts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// The navigation commands: buttons of the three date windows, and the "Go
// Back" and "Go Forward" menus of the chart's and the graph's.
using command::kEightDrawsAhead;
using command::kEightDrawsBack;
using command::kFirstEnteredDraw;
using command::kGoBackItems;
using command::kGoForwardItems;
using command::kLastEnteredDraw;
using command::kOneDrawAhead;
using command::kOneDrawBack;

// The jumps of the four items of "Go Back" and of "Go Forward".
constexpr std::array<int, 4> kJumps = {100, 200, 500, 1000};

// The text with a blank added on each side until it has at least width
// characters.
std::string Centred(std::string_view text, std::size_t width)
{
    // Rounding the side up may exceed width by one: 27 characters in 50 get 12 blanks on each side
    // and make 51, while 2 in 4 get 1 and make 4. A text already at width or longer is left as it
    // is.
    const std::size_t side = text.size() < width ? (width - text.size() + 1) / 2 : 0;
    std::string centred(side, ' ');
    centred += text;
    centred.append(side, ' ');
    return centred;
}

// The rows of RecentDraws that the entry's date window moves over.
constexpr int kNewestStoredRow = game::kRingSize;
constexpr int kEntryRow = game::kEntryRow;

// What a date window picks: the last draw the frequency chart counts, the
// first draw of the trend graph, or the draw to enter or change; and the
// prompt it shows for it.
enum class DatePick { ChartEnd, GraphStart, Entry };

// What sets one date window apart from the others in the shared view. The prompts differ in
// length, so each brings its own x.
struct DateWindow {
    WindowKind kind;
    DatePick pick;
    int promptX;
    std::string_view prompt;
};

// A further date window needs its row here, or DateWindowOf throws when its view is made.
// DrawDateSelector keeps a reference into this table, which is valid because the table lives as
// long as the program.
constexpr DateWindow kDateWindows[] = {
    {kSelectChartDateKind, DatePick::ChartEnd, 330, "Select End-Date for the Chart using Calendar"},
    {kSelectEntryDateKind, DatePick::Entry, 350, "Please use Calendar to Select the Date"},
    {kSelectGraphDateKind, DatePick::GraphStart, 324, "Select Start-Date for the Graph using Calendar"},
};

const DateWindow& DateWindowOf(WindowKind kind)
{
    for (const DateWindow& window : kDateWindows) {
        if (window.kind == kind) {
            return window;
        }
    }
    throw std::invalid_argument("window kind " + std::to_string(KindNumber(kind)) + " is no date window");
}

} // namespace

// Also used by the data entry window for its date line, so a change of the format shows in both.
SelectedDrawTexts TextsOfSelectedDraw(int selectedDraw)
{
    SelectedDrawTexts texts;
    texts.dateText = DrawDateText(selectedDraw, " ");
    // The index counts from 0, so the number of draws up to and including it is one more: index 0
    // gives (1 Draw) and index 181 gives (182 Draws). The date is padded to 29 characters ahead of
    // it.
    texts.countText = PadRight(texts.dateText, 29) + " (" + std::to_string(selectedDraw + 1)
        + (selectedDraw == 0 ? " Draw)" : " Draws)");
    return texts;
}

// Gathers what ShowSelectedDraw writes, without drawing. What selectionBound means depends on
// kind: for the entry's window it is a RecentDraws row, for the other two the number of draws,
// which is not used here.
SelectedDrawFigures FiguresOfSelectedDraw(
    const DrawHistory& history, const RecentDraws& recent, WindowKind kind, int selectedDraw, int selectionBound)
{
    SelectedDrawFigures f;
    f.selectedDraw = selectedDraw;
    f.date = DateOfDraw(selectedDraw);
    f.texts = TextsOfSelectedDraw(selectedDraw);
    f.dateLine = Centred(f.texts.dateText, 50);
    f.monthTitle = Centred(
        std::string(MonthNames[static_cast<std::size_t>(f.date.month)]) + "  " + std::to_string(f.date.year), 30);
    // Six rows are needed for the longest case: a month of 31 days whose first falls in column 7
    // has 1 day in row 1, 28 in rows 2 to 5 and 2 in row 6. A cell outside the month holds 0,
    // which ShowSelectedDraw writes as blanks.
    for (int r = 1; r <= 6; ++r) {
        for (int w = 1; w <= 7; ++w) {
            f.days[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(w - 1)]
                = MonthGridDay(f.date.year, f.date.month, r, w);
        }
    }
    // The entry's window can stand on the row after the newest draw, whose index equals drawCount
    // and so lies past the history; its numbers therefore come from the row. The chart's and the
    // graph's windows stay within the history and can reach draws older than the rows go back.
    f.numbers
        = DateWindowOf(kind).pick == DatePick::Entry ? recent.Row(selectionBound) : history.HistoryDraw(selectedDraw);
    return f;
}

namespace {

// The one view of the three date windows: the chart's picks the end date of
// the frequency chart, the graph's the start date of the trend graph, the
// entry's the draw to enter or change.
class DrawDateSelector final : public View {
public:
    // Sets the start selection, so making the view overwrites whatever selection the program state
    // held. The members are built in the order of their declaration, and the body needs window_ to
    // choose the case.
    explicit DrawDateSelector(ViewEnv env)
        : env_(env)
        , window_(DateWindowOf(env.kind))
    {
        ProgramState& state = env_.state;
        const int drawCount = state.drawCount();
        if (window_.pick == DatePick::ChartEnd) {
            // Starts on the newest draw, so the chart counts the whole history unless the user
            // goes back.
            Select(drawCount - 1, drawCount);
        } else if (window_.pick == DatePick::GraphStart) {
            Select(0, drawCount);
        } else {
            // The newest stored draw; row 183 stands for drawCount.
            state.newDrawIndex = static_cast<std::int16_t>(drawCount);
            // With 2000 draws this is index 1999 at row 182; row 183 then stands for index 2000
            // and row 1 for index 1818. MoveRow keeps this distance between index and row.
            Select(drawCount - 1, kNewestStoredRow);
        }
    }

    void Paint(DrawContext& dc) override
    {
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kRed);
        dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
        dc.DrawFrame(313, 5, 632, 434, 3, colors::kMagenta);

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 330, 60, "Tarvellia 'Lumostake!' Numbers Drawn on:", 40);
        TextOut(dc, window_.promptX, 276, window_.prompt);

        // Calendar grid: a title band, a weekday band and six week rows.
        for (int i = 0; i <= 7; ++i) {
            const int x = 40 * i + 20;
            // Only the outer lines start at y 14. The inner ones start at 50, so the month title
            // has an undivided band above the weekdays.
            if (i == 0 || i == 7) {
                dc.DrawLine(x, 14, x, 301, PenStyle::Solid, 2, colors::kBlue);
            } else {
                dc.DrawLine(x, 50, x, 300, PenStyle::Solid, 2, colors::kBlue);
            }
        }
        // i = -1 gives the top line at y 14, 0 and 1 bound the weekday band at 50 and 86, and the
        // week rows end at 302.
        for (int i = -1; i <= 7; ++i) {
            const int y = 36 * i + 50;
            dc.DrawLine(21, y, 300, y, PenStyle::Solid, 2, colors::kBlue);
        }

        for (int j = 1; j <= game::kNumbersPerDraw; ++j) {
            dc.DrawFrame(48 * j + 288, 158, 48 * j + 323, 194, 3, colors::kMagenta);
        }

        dc.SetTextColor(colors::kYellow);
        for (int w = 0; w <= 6; ++w) {
            TextOut(dc, 40 * w + 27, 60, DayNames[static_cast<std::size_t>(w)], 3);
        }
    }

    // A repaint and a navigation command end in the same routine, ShowSelectedDraw, so a move
    // needs no repaint of the grid and frames.
    int PaintEndsWith() const override { return command::kShowSelectedDraw; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kShowSelectedDraw) {
            ShowSelectedDraw(dc);
        }
    }

    void Command(int id) override
    {
        if (env_.state.activeKind != env_.kind) {
            return; // the selection is frozen while the window above it is open
        }
        // The result says whether id is a navigation command, not whether the selection moved: a
        // step at either end still counts and writes the same draw again. An id unknown to the
        // window changes nothing.
        const bool applied = window_.pick == DatePick::Entry ? MoveRow(id) : MoveDraw(id);
        if (applied) {
            env_.services.SendInternalCommand(command::kShowSelectedDraw);
        }
    }

private:
    // Both values live in the program state, where the window opened above reads them: the data
    // entry takes its row from selectionBound and its date from selectedDraw. They must change
    // together when the bound is a row.
    void Select(int draw, int bound)
    {
        env_.state.selectedDraw = static_cast<std::int16_t>(draw);
        env_.state.selectionBound = static_cast<std::int16_t>(bound);
    }

    // Kinds 5 and 8: the selected draw moves over history indices
    // 0..selectionBound - 1. False for a command that is not a navigation.
    bool MoveDraw(int id)
    {
        const int s = env_.state.selectedDraw;
        const int b = env_.state.selectionBound;
        int next = s;
        if (id == kOneDrawBack) {
            next = s > 0 ? s - 1 : s;
        } else if (id == kOneDrawAhead) {
            next = s < b - 1 ? s + 1 : s;
        } else if (id == kEightDrawsBack) {
            // With fewer than 8 draws before it, the selection goes to the first draw and not
            // below 0.
            next = s >= 8 ? s - 8 : 0;
        } else if (id == kEightDrawsAhead) {
            // With 100 draws, index 91 goes to 99, and 92 or later stops at 99, the last index.
            next = s < b - 8 ? s + 8 : b - 1;
        } else if (id == kFirstEnteredDraw) {
            next = 0;
        } else if (id == kLastEnteredDraw) {
            next = b - 1;
        } else if (kGoBackItems.Contains(id)) {
            // The offset of the item's id picks the jump, so kJumps must keep the order of the
            // menu's items.
            const int jump = kJumps[static_cast<std::size_t>(kGoBackItems.Offset(id))];
            // From index 150 a jump of 200 ends at 0, and a jump of 100 at 50.
            next = s >= jump ? s - jump : 0;
        } else if (kGoForwardItems.Contains(id)) {
            const int jump = kJumps[static_cast<std::size_t>(kGoForwardItems.Offset(id))];
            // With 2000 draws a jump of 500 takes 1400 to 1900, while 1600 stops at 1999.
            next = s < b - jump ? s + jump : b - 1;
        } else {
            return false;
        }
        // selectionBound stays as it is: here it is the number of draws, an upper limit and not a
        // position.
        env_.state.selectedDraw = static_cast<std::int16_t>(next);
        return true;
    }

    // Kind 7: the RecentDraws row (selectionBound) and its history index
    // (selectedDraw) move together over rows 1..183. False for a command that
    // is not a navigation of this window.
    bool MoveRow(int id)
    {
        const int r = env_.state.selectionBound;
        const int s = env_.state.selectedDraw;
        // The draw count saved by the constructor, from which the fixed targets below get their
        // index: row r stands for index d - 183 + r, so row 1 is d - 182 and row 183 is d.
        const int d = env_.state.newDrawIndex;
        if (id == kOneDrawBack) {
            if (r > 1) {
                Select(s - 1, r - 1);
            }
        } else if (id == kOneDrawAhead) {
            // One step past the newest stored row is allowed, to reach the row for a new draw.
            if (r < kEntryRow) {
                Select(s + 1, r + 1);
            }
        } else if (id == kEightDrawsBack) {
            // Row 9 goes to row 1 by the plain step; rows 1 to 8 are set to row 1, whose index is
            // worked out from d.
            if (r > 8) {
                Select(s - 8, r - 8);
            } else {
                Select(d - kNewestStoredRow, 1);
            }
        } else if (id == kEightDrawsAhead) {
            // Row 175 reaches 183 by the plain step, and rows 176 and up are set to it.
            if (r + 8 <= kEntryRow) {
                Select(s + 8, r + 8);
            } else {
                Select(d, kEntryRow);
            }
        } else if (id == kLastEnteredDraw) {
            Select(d - 1, kNewestStoredRow);
        } else {
            // The first-draw command and the jump items end here; the window offers neither.
            return false;
        }
        return true;
    }

    // The selected draw's date line, its month calendar with the day framed
    // in red, and its six numbers.
    void ShowSelectedDraw(DrawContext& dc)
    {
        const ProgramState& state = env_.state;
        const SelectedDrawFigures f = FiguresOfSelectedDraw(
            state.history, state.recentDraws, env_.kind, state.selectedDraw, state.selectionBound);
        dc.SetTextBackground(colors::kLightGrey);

        dc.SetTextColor(colors::kYellow);
        TextOut(dc, 320, 96, f.dateLine);

        dc.SetTextColor(colors::kBlack);
        TextOut(dc, 82, 24, f.monthTitle);
        for (int r = 1; r <= 6; ++r) {
            for (int w = 1; w <= 7; ++w) {
                const int day = f.days[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(w - 1)];
                // A frame left by a day selected before is drawn over in light grey.
                const Color frame = day != 0 && day == f.date.day ? colors::kRed : colors::kLightGrey;
                // Frames are drawn for all 42 cells, in red for at most one. Row 1, column 1 gets
                // (25, 91) to (54, 116), inside the grid cell that starts at (20, 86).
                dc.DrawFrame(40 * w - 15, 36 * r + 55, 40 * w + 14, 36 * r + 80, 3, frame);
                // Blank cells are written too, so a day of the month shown before does not stay.
                TextOut(dc, 40 * w - 12, 36 * r + 60, day == 0 ? "     " : Centred(RightAligned(day, 2), 4));
            }
        }

        dc.SetTextColor(colors::kBlue);
        for (int j = 1; j <= game::kNumbersPerDraw; ++j) {
            const int n = f.numbers.numbers[static_cast<std::size_t>(j - 1)];
            TextOut(dc, 48 * j + 294, 168, Centred(RightAligned(n, 2), 4), 4);
        }
    }

    ViewEnv env_;
    const DateWindow& window_;
};

constexpr int kOpenSelectChartDate = 1004;
constexpr int kOpenSelectEntryDate = 1006;
constexpr int kOpenSelectGraphDate = 1007;
// The items of the main window's "Help" menu for the three date windows.
constexpr int kFrequencyChartHelp = 113;
constexpr int kDataEntryHelp = 115;
constexpr int kTrendGraphHelp = 116;

// The buttons of the frequency chart's and the trend graph's date windows;
// "View Chart" or "View Graph" opens the window above.
std::vector<ButtonEntry> DateButtons(std::string_view openCaption)
{
    using namespace command;
    // The rows start at y 310, below the calendar's last line at 302. Back moves stand in the left
    // column and ahead moves at x 160. A navigation id must be one that MoveDraw handles, or the
    // click does not move the selection.
    return {
        {kOpenSecondLevel, openCaption, 318, 310, 310, 60},
        {kExitToMain, "Exit", 318, 370, 310, 60},
        {kOneDrawBack, "1 Draw Back", 10, 310, 150, 40},
        {kEightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
        {kFirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40},
        {kOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
        {kEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
        {kLastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40},
    };
}

// "Go Back" and "Go Forward", then the window's help.
std::vector<MenuEntry> JumpMenu(MenuEntry help)
{
    // The two ranges are the ones MoveDraw tests, so an item's id leads to its jump without
    // further wiring.
    return {GoPopup("Go Back", kGoBackItems), GoPopup("Go Forward", kGoForwardItems), HelpPopup({std::move(help)})};
}

} // namespace

std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env)
{
    return std::make_unique<DrawDateSelector>(env);
}

// The window has two help dialogs: kFrequencyChartHelp for the launcher's item and
// kSelectChartDateHelp for its own menu. The date chosen here is the last one the frequency chart
// counts, and that chart is the second level above this window.
WindowDescription SelectChartDateWindow()
{
    return {
        .kind = kSelectChartDateKind,
        .caption = "Frequency Chart - Select Date",
        .menuName = "menu5",
        .menu = JumpMenu(MenuItem("Frequency Chart - Select Date Help", kSelectChartDateHelp)),
        .parent = WindowKind::Main,
        .buttons = DateButtons("View Chart"),
        .launcher = ButtonLauncher(
            kOpenSelectChartDate, "Frequency Chart", 90, 400, MenuItem("Frequency Chart Help", kFrequencyChartHelp)),
        .dialogs
        = {{kFrequencyChartHelp,
               {"DIALOG_5", "Frequency Chart Help", 66, 14, 187, 55, 0,
                   {
                       DialogText(
                           "Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.",
                           6, 3, 175, 18),
                       DialogText("First select End-Date for the Chart, then View the Chart.", 6, 25, 185, 9),
                       DialogOk(73, 36),
                   }}},
            {kSelectChartDateHelp,
                {"DIALOG_5a", "Frequency Chart - Select Date Help", 44, 14, 230, 140, 0,
                    {
                        DialogText(
                            "Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.",
                            6, 3, 202, 18),
                        DialogText("First select End-Date for the Chart.", 6, 26, 116, 9),
                        DialogText("To select Date:", 6, 39, 53, 9),
                        DialogText("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
                                   "Draws Back or "
                                   "Forward, or/and",
                            10, 52, 218, 18),
                        DialogText(
                            "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
                            "Ahead,8 "
                            "Draws Ahead, to First Entered Draw (Monday February 4, 1991), or to Last Entered Draw.",
                            10, 73, 220, 27),
                        DialogText(
                            "When Date is selected click on 'View Chart' Button to View the Chart.", 6, 104, 230, 9),
                        DialogOk(100, 117),
                    }}}},
        .secondLevel = SecondLevelEntry{kFrequencyChartKind, kSelectChartDateHelp},
        .makeView = &MakeDrawDateSelector,
        .picture = {.date = true},
    };
}

// Lists its own buttons instead of taking DateButtons, since MoveRow handles only steps of 1 and 8
// and the jump to the newest draw. Its menu likewise has no Go Back or Go Forward.
WindowDescription SelectEntryDateWindow()
{
    using namespace command;
    return {
        .kind = kSelectEntryDateKind,
        .caption = "Enter New or Change Old Data - Select Date",
        .menuName = "menu7",
        .menu = {HelpPopup({MenuItem("Entering New or Changing Old Data Help", kSelectEntryDateHelp)})},
        .parent = WindowKind::Main,
        .buttons = {
            {kOpenSecondLevel, "Enter/Change Data", 318, 310, 310, 60},
            {kExitToMain, "Exit", 318, 370, 310, 60},
            {kOneDrawBack, "1 Draw Back", 10, 310, 150, 40},
            {kEightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
            {kOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
            {kEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
            {kLastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40},
        },
        .launcher = ButtonLauncher(kOpenSelectEntryDate, "Enter New or Change Old Data", 339, 365,
            MenuItem("Enter New or Change Old Data Help", kDataEntryHelp)),
        .dialogs = {{kDataEntryHelp,
                        {"DIALOG_7", "Enter New or Change Old Data Help", 40, 14, 236, 63, 0,
                            {
                                DialogText("Entering Numbers of New Draw or Changing Number(s) of Old Data.", 6, 3, 223, 9),
                                DialogText("First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the Input.",
                                    6, 17, 222, 18),
                                DialogOk(98, 40),
                            }}},
            {kSelectEntryDateHelp,
                {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 29, 14, 260, 100, 0,
                    {
                        DialogText("Enter New or Change Old Number(s) (up to 182 Draws Back).", 6, 3, 202, 9),
                        DialogText("First select Date for Changes.", 6, 16, 102, 9),
                        DialogText("To select Date:", 6, 29, 58, 9),
                        DialogText("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, "
                             "8 Draws Ahead, or to Last Entered Draw.",
                            6, 41, 251, 18),
                        DialogText("When Date is selected click on 'Enter/Change Data' Button to do the Input.", 6, 64, 246, 9),
                        DialogOk(110, 78),
                    }}}},
        .secondLevel = SecondLevelEntry{kDataEntryKind, kSelectEntryDateHelp},
        .makeView = &MakeDrawDateSelector,
        .picture = {.date = true},
    };
}

// Same layout as the chart's date window, as both take DateButtons and JumpMenu, but the selection
// is the graph's first draw.
WindowDescription SelectGraphDateWindow()
{
    return {
        .kind = kSelectGraphDateKind,
        .caption = "Archives - Trend Graph Select Date",
        .menuName = "menu8",
        .menu = JumpMenu(MenuItem("Archives and Trend Graph - Select Date Help", kSelectGraphDateHelp)),
        .parent = WindowKind::Main,
        .buttons = DateButtons("View Graph"),
        .launcher = ButtonLauncher(kOpenSelectGraphDate, "Archives and Trend Analyses", 359, 330,
            MenuItem("Archives and Trend Graph Help", kTrendGraphHelp)),
        .dialogs
        = {{kTrendGraphHelp,
               {"DIALOG_8", "Archives and Trend Graph Help", 35, 14, 246, 57, 0,
                   {
                       DialogText("Analyze Frequency Trend Graph of Number Drawing from Selected Date.", 6, 3, 238, 11),
                       DialogText("First select Start-Date for Graph, then View the Graph.", 6, 19, 180, 9),
                       DialogOk(103, 33),
                   }}},
            {kSelectGraphDateHelp,
                {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 38, 14, 244, 135, 0,
                    {
                        DialogText("Analyze Frequency Trend of Numbers Drawing from Selected Date.", 6, 3, 230, 9),
                        DialogText("First select Start-Date for the Graph.", 6, 19, 122, 9),
                        DialogText("To select Date:", 6, 32, 57, 9),
                        DialogText("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
                                   "Draws Back or "
                                   "Forward, or/and",
                            20, 45, 221, 19),
                        DialogText("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
                                   "1 Draw Ahead, "
                                   "8 Draws Ahead, to First Entered Draw (Monday February 4, 1991), or to the Last "
                                   "Entered Draw.",
                            20, 66, 221, 27),
                        DialogText(
                            "When Date is Selected click on 'View Graph' Button to View the Graph.", 7, 99, 230, 9),
                        DialogOk(102, 113),
                    }}}},
        .secondLevel = SecondLevelEntry{kTrendGraphKind, kSelectGraphDateHelp},
        .makeView = &MakeDrawDateSelector,
        .picture = {.date = true},
    };
}

} // namespace lumostake
