// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DataEntry.h"
#include "ViewTestSupport.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::StubServices;

constexpr WindowKind kKind = kDataEntryKind;
using Lines = std::vector<std::string>;

// The state in which the date selector opens the entry window on a row: its
// selection set, then the window's own opening values.
ProgramState OpenedOn(int row)
{
    ProgramState state = BuiltinState();
    state.newDrawIndex = state.drawCount();
    state.selectionBound = static_cast<std::int16_t>(row);
    state.selectedDraw = static_cast<std::int16_t>(state.newDrawIndex - 183 + row);
    state.activeKind = kKind;
    state.clickX = 0;
    state.clickY = 0;
    return state;
}

// Trace lines of the slot texts, the highlight frames and the message.
std::string Slot(int i, const std::string& text)
{
    return "text " + std::to_string(48 * i + 3) + " 77 0xFF0000 \"" + text + "\"";
}

std::string Highlight(int n, const char* color)
{
    const int col = (n - 1) / 7;
    const int row = (n - 1) % 7;
    return "frame " + std::to_string(41 * col + 67) + " " + std::to_string(39 * row + 146) + " "
        + std::to_string(41 * col + 93) + " " + std::to_string(39 * row + 172) + " 4 " + color;
}

std::string Red(int n)
{
    return Highlight(n, "0x0000FF");
}
std::string Grey(int n)
{
    return Highlight(n, "0xC0C0C0");
}

const std::string kValid = "text 62 114 0xFF0000 \"    Data is VALID and CAN be Saved   \"";
const std::string kInvalid = "text 65 114 0x0000FF \"Data is INVALID and CAN'T be Saved\"";

// The lines of the six slot texts in a trace of the click routine.
Lines SlotTexts(const Lines& trace)
{
    Lines slots;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(slots),
        [](const std::string& line) { return line.find(" 77 0xFF0000 ") != std::string::npos; });
    return slots;
}

Lines EmptySlots()
{
    Lines slots;
    for (int i = 1; i <= 6; ++i) {
        slots.push_back(Slot(i, "  0 "));
    }
    return slots;
}

// The centre of the grid box of number n.
int CentreX(int n)
{
    return 41 * ((n - 1) / 7) + 79;
}
int CentreY(int n)
{
    return 39 * ((n - 1) % 7) + 158;
}

// An entry window and what it asks of the program.
struct EntryWindow {
    explicit EntryWindow(int row)
        : state(OpenedOn(row))
        , view(MakeDataEntry({state, services, kKind}))
    {
    }

    // A left press as the program delivers it: the view stores the point and
    // sends the click routine when the press is on the grid; the routine then
    // runs on the window. Empty when nothing was sent.
    Lines Press(int x, int y)
    {
        const std::size_t before = services.internals.size();
        view->Click(x, y);
        if (services.internals.size() == before) {
            return {};
        }
        EXPECT_EQ(services.internals.back(), command::kApplyEntryClick);
        return RecordInternal(*view, command::kApplyEntryClick);
    }

    ProgramState state;
    StubServices services;
    std::unique_ptr<View> view;
};

TEST(DataEntry, PaintDrawsTheLayoutThenTheSelectionOfTheRow)
{
    EntryWindow window(182);
    EXPECT_EQ(window.view->PaintEndsWith(), command::kApplyEntryClick);
    const Lines trace = RecordPaint(*window.view);

    Lines expected = {
        "frame 1 1 636 438 3 0x0000FF",
        "fillframe 355 244 630 332 5 0x0000FF",
        "text 373 260 0x7F0000 \"Use  Left Mouse Button  to  Select  or\"",
        "text 373 280 0x7F0000 \"Deselect  Numbers.    Unwanted  Old\"",
        "text 373 300 0x7F0000 \"Numbers Should be First Deselected.\"",
        "text 41 7 0x7F0000 \"Enter New Data for:\"",
        "text 80 33 0x00FFFF \"Wednesday February 26, 1997\"",
        "fillframe 44 67 82 103 3 0x0000FF",
        "fillframe 92 67 130 103 3 0x0000FF",
        "fillframe 140 67 178 103 3 0x0000FF",
        "fillframe 188 67 226 103 3 0x0000FF",
        "fillframe 236 67 274 103 3 0x0000FF",
        "fillframe 284 67 322 103 3 0x0000FF",
    };
    for (int n = 1; n <= 36; ++n) {
        const int col = (n - 1) / 7;
        const int row = (n - 1) % 7;
        expected.push_back("frame " + std::to_string(41 * col + 61) + " " + std::to_string(39 * row + 141) + " "
            + std::to_string(41 * col + 98) + " " + std::to_string(39 * row + 176) + " 3 0x7F0000");
        expected.push_back("text " + std::to_string(41 * col + 72) + " " + std::to_string(39 * row + 151)
            + " 0x7F0000 \"" + (n < 10 ? " " : "") + std::to_string(n) + "\"");
    }
    // The worked example: row 182 is the last draw, 3 8 24 25 29 34.
    const Lines selection = {
        Slot(1, "  3 "),
        Slot(2, "  8 "),
        Slot(3, " 24 "),
        Slot(4, " 25 "),
        Slot(5, " 29 "),
        Slot(6, " 34 "),
        "frame 67 224 93 250 4 0x0000FF",
        "frame 108 146 134 172 4 0x0000FF",
        "frame 190 224 216 250 4 0x0000FF",
        "frame 190 263 216 289 4 0x0000FF",
        "frame 231 146 257 172 4 0x0000FF",
        "frame 231 341 257 367 4 0x0000FF",
        kValid,
    };
    expected.insert(expected.end(), selection.begin(), selection.end());
    EXPECT_EQ(trace, expected);
    // The paint leaves clickX at 1000 so that its click routine finds nothing.
    EXPECT_EQ(window.state.clickX, 1000);
    EXPECT_EQ(window.state.clickY, 0);
}

TEST(DataEntry, WorkedExampleDeselects24AndSelects17)
{
    EntryWindow window(182);
    RecordPaint(*window.view);

    EXPECT_EQ(window.Press(202, 236),
        (Lines{
            "frame 190 224 216 250 4 0xC0C0C0",
            Slot(1, "  0 "),
            Slot(2, "  3 "),
            Slot(3, "  8 "),
            Slot(4, " 25 "),
            Slot(5, " 29 "),
            Slot(6, " 34 "),
            Red(3),
            Red(8),
            Red(25),
            Red(29),
            Red(34),
            kInvalid,
        }));
    EXPECT_EQ(window.state.clickX, 202);
    EXPECT_EQ(window.state.clickY, 236);

    EXPECT_EQ(window.Press(160, 236),
        (Lines{
            Slot(1, "  3 "),
            Slot(2, "  8 "),
            Slot(3, " 17 "),
            Slot(4, " 25 "),
            Slot(5, " 29 "),
            Slot(6, " 34 "),
            Red(3),
            Red(8),
            "frame 149 224 175 250 4 0x0000FF",
            Red(25),
            Red(29),
            Red(34),
            kValid,
        }));

    // The corrected draw is stored as the draw of row 182, then the window closes.
    window.view->Command(1000);
    ASSERT_EQ(window.services.stored.size(), 1u);
    EXPECT_EQ(window.services.stored[0].first, 182);
    EXPECT_EQ(window.services.stored[0].second, (DrawRecord{{3, 8, 17, 25, 29, 34}}));
    EXPECT_EQ(window.services.secondLevelCloses, 1);
}

TEST(DataEntry, TheNewDrawRowOpensEmptyAndInvalid)
{
    EntryWindow window(183);
    const Lines trace = RecordPaint(*window.view);
    EXPECT_EQ(trace[6], "text 80 33 0x00FFFF \"Thursday February 27, 1997\"");
    const Lines tail(trace.end() - 7, trace.end());
    Lines expected = EmptySlots();
    expected.push_back(kInvalid);
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(), [](const std::string& l) { return l.find(" 4 0x") != l.npos; }), 0);
}

// Where a press lands, on the empty new-draw row: the number it selects, 0 for
// a press that reaches the click routine and selects nothing, -1 for one that
// does not reach it.
TEST(DataEntry, PressesSelectTheNumberOfTheirCell)
{
    const struct {
        int x;
        int y;
        int number;
    } cases[] = {
        {62, 160, -1},
        {63, 160, 1},
        {98, 160, 1},
        {99, 160, 8},
        {100, 160, 8},
        {101, 160, 8},
        {302, 160, 36},
        {303, 160, -1},
        {80, 142, -1},
        {80, 143, 1},
        {80, 176, 1},
        {80, 177, 1},
        {80, 178, 1},
        {80, 179, 2},
        {80, 410, 7},
        {80, 411, -1},
        {260, 400, 35},
        {302, 179, 0}, // the empty cells of column 5, below 36
        {290, 250, 0},
        {270, 300, 0},
        {302, 410, 0},
        {0, 0, -1},
        {637, 439, -1},
    };
    for (const auto& c : cases) {
        EntryWindow window(183);
        RecordPaint(*window.view);
        const Lines trace = window.Press(c.x, c.y);
        EXPECT_EQ(window.state.clickX, c.x);
        EXPECT_EQ(window.state.clickY, c.y);
        if (c.number < 0) {
            EXPECT_TRUE(trace.empty()) << c.x << "," << c.y;
            continue;
        }
        Lines expected = EmptySlots();
        if (c.number > 0) {
            expected.back() = Slot(6, " " + RightAligned(c.number, 2) + " ");
            expected.push_back(Red(c.number));
        }
        expected.push_back(kInvalid);
        EXPECT_EQ(trace, expected) << c.x << "," << c.y;
    }
}

TEST(DataEntry, SixClicksInAnyOrderGiveTheAscendingValidSelection)
{
    std::array<int, 6> order = {5, 12, 17, 23, 31, 36};
    int orders = 0;
    do {
        EntryWindow window(183);
        RecordPaint(*window.view);
        Lines last;
        for (int n : order) {
            last = window.Press(CentreX(n), CentreY(n));
        }
        ASSERT_EQ(last,
            (Lines{
                Slot(1, "  5 "),
                Slot(2, " 12 "),
                Slot(3, " 17 "),
                Slot(4, " 23 "),
                Slot(5, " 31 "),
                Slot(6, " 36 "),
                Red(5),
                Red(12),
                Red(17),
                Red(23),
                Red(31),
                Red(36),
                kValid,
            }))
            << orders;
        window.view->Command(1000);
        ASSERT_EQ(window.services.stored.size(), 1u);
        EXPECT_EQ(window.services.stored[0].first, 183);
        EXPECT_EQ(window.services.stored[0].second, (DrawRecord{{5, 12, 17, 23, 31, 36}}));
        EXPECT_EQ(window.services.secondLevelCloses, 1);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}

TEST(DataEntry, AFullSelectionRefusesASeventhNumber)
{
    EntryWindow window(182);
    RecordPaint(*window.view);
    const Lines trace = window.Press(CentreX(1), CentreY(1));
    EXPECT_EQ(SlotTexts(trace),
        (Lines{Slot(1, "  3 "), Slot(2, "  8 "), Slot(3, " 24 "), Slot(4, " 25 "), Slot(5, " 29 "), Slot(6, " 34 ")}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), Red(1)), 0);
    EXPECT_EQ(trace.back(), kValid);
    // Once a number is deselected, the refused one can be taken.
    window.Press(CentreX(34), CentreY(34));
    EXPECT_EQ(SlotTexts(window.Press(CentreX(1), CentreY(1))),
        (Lines{Slot(1, "  1 "), Slot(2, "  3 "), Slot(3, "  8 "), Slot(4, " 24 "), Slot(5, " 25 "), Slot(6, " 29 ")}));
}

TEST(DataEntry, ClickingANumberTwiceLeavesTheSelectionAsItWas)
{
    EntryWindow window(182);
    const Lines painted = RecordPaint(*window.view);
    const Lines opening(painted.end() - 13, painted.end());
    const Lines deselected = window.Press(CentreX(29), CentreY(29));
    EXPECT_EQ(deselected.front(), Grey(29));
    EXPECT_EQ(deselected.back(), kInvalid);
    EXPECT_EQ(window.Press(CentreX(29), CentreY(29)), opening);
}

TEST(DataEntry, RepaintingAppliesNoClickAgain)
{
    EntryWindow window(182);
    RecordPaint(*window.view);
    window.Press(202, 236);
    const Lines repainted = RecordPaint(*window.view);
    EXPECT_EQ(window.state.clickX, 1000);
    EXPECT_EQ(window.state.clickY, 236);
    const Lines tail(repainted.end() - 12, repainted.end());
    EXPECT_EQ(tail,
        (Lines{
            Slot(1, "  0 "),
            Slot(2, "  3 "),
            Slot(3, "  8 "),
            Slot(4, " 25 "),
            Slot(5, " 29 "),
            Slot(6, " 34 "),
            Red(3),
            Red(8),
            Red(25),
            Red(29),
            Red(34),
            kInvalid,
        }));
    EXPECT_EQ(std::count(repainted.begin(), repainted.end(), Grey(24)), 0);
}

TEST(DataEntry, SaveDoesNothingWhileASlotIsEmpty)
{
    EntryWindow window(182);
    RecordPaint(*window.view);
    window.Press(202, 236);
    window.view->Command(1000);
    EXPECT_TRUE(window.services.stored.empty());
    EXPECT_EQ(window.services.secondLevelCloses, 0);

    EntryWindow fresh(183);
    RecordPaint(*fresh.view);
    fresh.view->Command(1000);
    EXPECT_TRUE(fresh.services.stored.empty());
    EXPECT_EQ(fresh.services.secondLevelCloses, 0);
}

TEST(DataEntry, AFailedSaveKeepsTheWindowAndItsSelection)
{
    EntryWindow window(182);
    RecordPaint(*window.view);
    window.Press(202, 236);
    window.Press(160, 236);
    window.services.storeSucceeds = false;
    window.view->Command(1000);
    ASSERT_EQ(window.services.stored.size(), 1u);
    EXPECT_EQ(window.services.secondLevelCloses, 0);

    // The selection is still there, and a later save offers it again.
    const Lines repainted = RecordPaint(*window.view);
    EXPECT_EQ(SlotTexts(repainted),
        (Lines{Slot(1, "  3 "), Slot(2, "  8 "), Slot(3, " 17 "), Slot(4, " 25 "), Slot(5, " 29 "), Slot(6, " 34 ")}));
    EXPECT_EQ(repainted.back(), kValid);
    window.services.storeSucceeds = true;
    window.view->Command(1000);
    ASSERT_EQ(window.services.stored.size(), 2u);
    EXPECT_EQ(window.services.stored[1].second, (DrawRecord{{3, 8, 17, 25, 29, 34}}));
    EXPECT_EQ(window.services.secondLevelCloses, 1);
}

TEST(DataEntry, OnlyTheSaveButtonStores)
{
    EntryWindow window(182);
    RecordPaint(*window.view);
    for (int id : {1012, 1013, 1022, 1024, 1152}) {
        window.view->Command(id);
    }
    EXPECT_TRUE(window.services.stored.empty());
    EXPECT_EQ(window.services.secondLevelCloses, 0);
}

TEST(DataEntry, TheSelectionStartsFromTheChosenRow)
{
    // Row 1 is the oldest draw of the ring, history index 2033: 4 8 9 18 27 30.
    EntryWindow window(1);
    const Lines trace = RecordPaint(*window.view);
    EXPECT_EQ(trace[6], "text 80 33 0x00FFFF \"" + DrawDateText(2033, " ") + "\"");
    EXPECT_EQ(SlotTexts(trace),
        (Lines{Slot(1, "  4 "), Slot(2, "  8 "), Slot(3, "  9 "), Slot(4, " 18 "), Slot(5, " 27 "), Slot(6, " 30 ")}));
}

// ---- The figures, as values ----

TEST(EntryFigures, TheWorkedExampleOfRow182)
{
    const EntrySelection stored = {3, 8, 24, 25, 29, 34};
    const EntryFigures opened = FiguresOfEntry(stored);
    EXPECT_EQ(opened.slotTexts, (std::array<std::string, 6>{"  3 ", "  8 ", " 24 ", " 25 ", " 29 ", " 34 "}));
    EXPECT_TRUE(opened.valid);

    // A click at (202, 236) is on 24: its slot empties and the slots sort.
    ASSERT_EQ(EntryNumberAt(202, 236), 24);
    const EntryToggle off = ToggleEntry(stored, 24);
    EXPECT_TRUE(off.deselected);
    EXPECT_EQ(off.selection, (EntrySelection{0, 3, 8, 25, 29, 34}));
    const EntryFigures invalid = FiguresOfEntry(off.selection);
    EXPECT_EQ(invalid.slotTexts[0], "  0 ");
    EXPECT_FALSE(invalid.valid);

    // A click at (160, 236) is on 17, which fills the empty slot.
    ASSERT_EQ(EntryNumberAt(160, 236), 17);
    const EntryToggle on = ToggleEntry(off.selection, 17);
    EXPECT_FALSE(on.deselected);
    EXPECT_EQ(on.selection, (EntrySelection{3, 8, 17, 25, 29, 34}));
    EXPECT_TRUE(FiguresOfEntry(on.selection).valid);
}

TEST(EntryFigures, TheCellOfEachNumberOnTheGrid)
{
    const struct {
        int x;
        int y;
        int number;
    } cases[] = {
        {63, 143, 1},
        {98, 176, 1},
        // The three pixels left of a box and the one above it belong to it.
        {58, 140, 1},
        // Just past a box: the next column's number.
        {99, 150, 8},
        {101, 150, 8},
        // The two pixels below a box belong to it, the third to the number below.
        {70, 177, 1},
        {70, 178, 1},
        {70, 179, 2},
        {302, 150, 36},
        // The empty cells of the last column below 36.
        {302, 200, 0},
        {290, 400, 0},
        // Truncated toward zero, the first column reaches far left (the
        // window takes presses only from x 63 on); past the last row nothing.
        {18, 150, 1},
        {16, 150, 0},
        {70, 413, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(EntryNumberAt(c.x, c.y), c.number);
    }
}

TEST(EntryFigures, AFullSelectionTakesNoSeventhNumber)
{
    const EntrySelection full = {3, 8, 24, 25, 29, 34};
    const EntryToggle refused = ToggleEntry(full, 1);
    EXPECT_FALSE(refused.deselected);
    EXPECT_EQ(refused.selection, full);
    // Six numbers in any order end ascending.
    EntrySelection selection{};
    for (int n : {30, 2, 17, 36, 9, 11}) {
        selection = ToggleEntry(selection, n).selection;
    }
    EXPECT_EQ(selection, (EntrySelection{2, 9, 11, 17, 30, 36}));
    EXPECT_TRUE(FiguresOfEntry(selection).valid);
}

} // namespace
} // namespace lumostake
