// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DataEntry.h"

#include "drawing/TextFormat.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "views/DrawDateSelector.h"
#include "views/FigureParts.h"
#include "views/WindowParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumostake {

namespace {

// "Save New Data and Exit", which shares its number with the main window's
// first launcher.
constexpr int kSaveEntry = 1000;

} // namespace

namespace {

// A press inside this rectangle is a click on the number grid.
constexpr int kGridLeft = 63;
// At x 302, trunc(244 / 41.0) is 5, the last column; at y 410, trunc(270 / 39.0) is 6, the last
// row. The rectangle thus ends inside the cells that EntryNumberAt knows.
constexpr int kGridRight = 302;
constexpr int kGridTop = 143;
constexpr int kGridBottom = 410;

// The paint leaves this clickX behind so that the click routine it ends with
// finds no pending click.
constexpr std::int16_t kNoClickX = 1000;

// Number n (1..36) lies in column (n - 1) div 7 and row (n - 1) mod 7.
int ColumnOf(int n)
{
    return (n - 1) / 7;
}
// Number 9 lies in column 1 and row 1, and number 36 alone in column 5.
int RowOf(int n)
{
    return (n - 1) % 7;
}

} // namespace

int EntryNumberAt(int x, int y)
{
    // Columns are 41 pixels apart and rows 39, as Paint draws the boxes: the point (120, 200)
    // gives column trunc(62 / 41.0) = 1 and row trunc(60 / 39.0) = 1, which is number 9.
    const int col = static_cast<int>(std::trunc((x - 58) / 41.0));
    const int row = static_cast<int>(std::trunc((y - 140) / 39.0));
    // Column 5 holds only 36 at row 0; the last test turns away the six empty places below it.
    if (col >= 0 && col <= 5 && row >= 0 && row <= 6 && 7 * col + row < game::kHighestNumber) {
        return 7 * col + row + 1;
    }
    return 0;
}

// n must be 1..36: a 0 would match an empty slot and be reported as deselected.
EntryToggle ToggleEntry(const EntrySelection& selection, int n)
{
    EntryToggle toggle{selection, false};
    EntrySelection& slots = toggle.selection;
    if (auto selected = std::find(slots.begin(), slots.end(), n); selected != slots.end()) {
        *selected = 0;
        toggle.deselected = true;
    } else if (auto empty = std::find(slots.begin(), slots.end(), 0); empty != slots.end()) {
        *empty = static_cast<std::uint8_t>(n);
    } else {
        // All six slots are taken, so the copy goes back unchanged; an old number must be
        // deselected first.
        return toggle;
    }
    // From 0 0 3 9 20 31, a click on 9 leaves 0 0 0 3 20 31, and a click on 5 gives 0 3 5 9 20 31.
    std::sort(slots.begin(), slots.end());
    return toggle;
}

EntryFigures FiguresOfEntry(const EntrySelection& selection)
{
    EntryFigures f;
    f.selection = selection;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        f.slotTexts[i] = " " + RightAligned(selection[i], 2) + " ";
    }
    // Only empty slots are looked for here: ToggleEntry adds no number twice, and the grid yields
    // only 1..36.
    f.valid = std::find(selection.begin(), selection.end(), 0) == selection.end();
    return f;
}

namespace {

// The highlight frame inside the grid box of number n.
void HighlightFrame(DrawContext& dc, int n, Color color)
{
    // For number 9 the frame runs from (108, 185) to (134, 211), inside the box from (102, 180) to
    // (139, 215) that Paint draws.
    const int col = ColumnOf(n);
    const int row = RowOf(n);
    dc.DrawFrame(41 * col + 67, 39 * row + 146, 41 * col + 93, 39 * row + 172, 4, color);
}

// The data entry window (kind 13): the six numbers of the chosen draw, a grid
// of the numbers 1..36 on which a click selects or deselects a number, and
// whether the selection can be saved.
class DataEntry final : public View {
public:
    // The date window has left the chosen RecentDraws row in selectionBound. Its numbers are
    // copied, so clicks change nothing stored until Command passes them to StoreDraw.
    explicit DataEntry(ViewEnv env)
        : env_(env)
        , entrySelection(env.state.recentDraws.Row(env.state.selectionBound).numbers)
    {
    }

    void Paint(DrawContext& dc) override
    {
        ProgramState& state = env_.state;
        dc.SetTextBackground(colors::kLightGrey);
        dc.DrawFrame(1, 1, 636, 438, 3, colors::kRed);
        dc.FillFrame(355, 244, 630, 332, 5, colors::kRed);
        // Paint ends with the click routine, and a click still pending would toggle its number
        // again at each repaint. x 1000 gives column trunc(942 / 41.0) = 22, which EntryNumberAt
        // turns into 0.
        state.clickX = kNoClickX;

        dc.SetTextColor(colors::kDarkBlue);
        TextOut(dc, 373, 260, "Use  Left Mouse Button  to  Select  or");
        TextOut(dc, 373, 280, "Deselect  Numbers.    Unwanted  Old");
        TextOut(dc, 373, 300, "Numbers Should be First Deselected.");
        TextOut(dc, 41, 7, "Enter New Data for:");

        dc.SetTextColor(colors::kYellow);
        TextOut(dc, 80, 33, TextsOfSelectedDraw(state.selectedDraw).dateText);

        for (int i = 1; i <= game::kNumbersPerDraw; ++i) {
            dc.FillFrame(48 * i - 4, 67, 48 * i + 34, 103, 3, colors::kRed);
        }

        dc.SetTextColor(colors::kDarkBlue);
        for (int n = 1; n <= game::kHighestNumber; ++n) {
            const int col = ColumnOf(n);
            const int row = RowOf(n);
            dc.DrawFrame(41 * col + 61, 39 * row + 141, 41 * col + 98, 39 * row + 176, 3, colors::kDarkBlue);
            TextOut(dc, 41 * col + 72, 39 * row + 151, RightAligned(n, 2));
        }
    }

    // The slot texts, highlights and verdict come from ApplyEntryClick, so a repaint and a click
    // share one routine for them.
    int PaintEndsWith() const override { return command::kApplyEntryClick; }

    void Internal(int n, DrawContext& dc) override
    {
        if (n == command::kApplyEntryClick) {
            ApplyEntryClick(dc);
        }
    }

    void Click(int x, int y) override
    {
        // The internal command carries only its id, so the position travels through the program
        // state.
        env_.state.clickX = static_cast<std::int16_t>(x);
        env_.state.clickY = static_cast<std::int16_t>(y);
        if (x >= kGridLeft && x <= kGridRight && y >= kGridTop && y <= kGridBottom) {
            env_.services.SendInternalCommand(command::kApplyEntryClick);
        }
    }

    void Command(int id) override
    {
        // entryValid is the verdict last shown, so a save is ignored while a slot is empty.
        if (id != kSaveEntry || !entryValid) {
            return;
        }
        // When the store cannot be written nothing has changed: the window
        // stays open with its selection and the program says why.
        if (env_.services.StoreDraw(env_.state.selectionBound, DrawRecord{entrySelection})) {
            env_.services.CloseSecondLevel();
        }
    }

private:
    void ApplyEntryClick(DrawContext& dc)
    {
        const ProgramState& state = env_.state;
        dc.SetTextBackground(colors::kLightGrey);

        if (const int n = EntryNumberAt(state.clickX, state.clickY); n != 0) {
            const EntryToggle toggle = ToggleEntry(entrySelection, n);
            // The red pass below frames only numbers still selected, so the frame of a dropped
            // number has to be covered with the background colour here.
            if (toggle.deselected) {
                HighlightFrame(dc, n, colors::kLightGrey);
            }
            entrySelection = toggle.selection;
        }
        const EntryFigures f = FiguresOfEntry(entrySelection);

        dc.SetTextColor(colors::kBlue);
        for (int i = 1; i <= game::kNumbersPerDraw; ++i) {
            TextOut(dc, 48 * i + 3, 77, f.slotTexts[static_cast<std::size_t>(i - 1)], 4);
        }
        for (std::uint8_t v : f.selection) {
            // An empty slot has no box: RowOf(0) is -1, which would put a frame above the grid.
            if (v != 0) {
                HighlightFrame(dc, v, colors::kRed);
            }
        }

        entryValid = f.valid;
        if (entryValid) {
            dc.SetTextColor(colors::kBlue);
            // The blanks at both ends widen this text to 37 characters, so that it covers the 34
            // of the INVALID message written at nearly the same place.
            TextOut(dc, 62, 114, "    Data is VALID and CAN be Saved   ", 37);
        } else {
            dc.SetTextColor(colors::kRed);
            TextOut(dc, 65, 114, "Data is INVALID and CAN'T be Saved");
        }
    }

    ViewEnv env_;
    EntrySelection entrySelection;
    // No slot is empty; recomputed each time the selection is shown.
    bool entryValid = false;
};

} // namespace

std::unique_ptr<View> MakeDataEntry(ViewEnv env)
{
    return std::make_unique<DataEntry>(env);
}

namespace {

constexpr int kEntryHelp = 1152;

// A click in the middle of the number's box.
ClientPoint ClickOnBox(int n)
{
    // Number 36 gives (284, 158), which lies in Click's rectangle and which EntryNumberAt turns
    // back into 36.
    return {41 * ((n - 1) / 7) + 79, 39 * ((n - 1) % 7) + 158};
}

} // namespace

// The parent is the entry's date window, whose selection this window edits.
WindowDescription DataEntryWindow()
{
    return {
        .kind = kDataEntryKind,
        .caption = "Enter New Data",
        .menuName = "menu_3",
        .menu = {HelpPopup({MenuItem("Enter New or Change Old Data Help", kEntryHelp)})},
        .parent = kSelectEntryDateKind,
        .buttons = {
            {kSaveEntry, "Save New Data and Exit", 353, 140, 279, 80},
            {command::kCloseSecondLevel, "Exit without Saving", 353, 356, 279, 80},
        },
        .dialogs = {{kEntryHelp,
            {"DIALOG_7b", "Enter New or Change Old Data Help", 26, 14, 269, 129, 0,
                {
                    DialogText("Enter New or Change Old Numbers for Selected Date.", 6, 3, 181, 9),
                    DialogText("New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will be inside "
                         "Red Rectangle.",
                        6, 17, 230, 18),
                    DialogText("Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse Button over "
                         "the Number. Red Rectangle should disappear. Select New Number by Clicking Left Mouse Button over "
                         "Desired Number.",
                        6, 39, 253, 24),
                    DialogText("Selected Number will be Inside a Red Rectangle.", 6, 63, 171, 9),
                    DialogText("When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New "
                         "Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit "
                         "without Saving' Button.",
                        6, 77, 265, 27),
                    DialogOk(114, 108),
                }}}},
        .opening = {.clickX = 0, .clickY = 0},
        .takesClicks = true,
        .clickOn = &ClickOnBox,
        .saveButton = kSaveEntry,
        .makeView = &MakeDataEntry,
        .picture = {.date = true},
    };
}

} // namespace lumostake
