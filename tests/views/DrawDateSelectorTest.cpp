// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DrawDateSelector.h"
#include "ViewTestSupport.h"
#include "support/Kinds.h"
#include "views/DataEntry.h"
#include "views/FrequencyChart.h"
#include "views/TrendGraph.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::Kind;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::StubServices;

// The state of a freshly opened date window of kind: activeKind is set by the
// window before its view is made.
ProgramState OpenedState(WindowKind kind)
{
    ProgramState state = BuiltinState();
    state.activeKind = kind;
    return state;
}

// The month calendar that ShowSelectedDraw drew (its trace without the date
// line and the title), one text a week row: each cell is its day in two
// characters and '*' when it is framed in red, blank otherwise. Checks on the
// way that every cell draws its frame, then its text, at the cell's place.
std::vector<std::string> CalendarPicture(const std::vector<std::string>& trace)
{
    // The result is six strings of 21 characters: a cell gives three characters whether it holds a
    // day or not, so the columns line up and an expected month can be written as a picture.
    std::vector<std::string> rows;
    for (int r = 1; r <= 6; ++r) {
        std::string row;
        for (int w = 1; w <= 7; ++w) {
            // Entries 0 and 1 are the date line and the title, and a cell then takes two entries.
            // The cell in week row 5, weekday column 4 is number 4 * 7 + 3 = 31, so its frame is
            // entry 64 and its text entry 65.
            const std::size_t at = 2 + 2 * static_cast<std::size_t>((r - 1) * 7 + (w - 1));
            const std::string frame = "frame " + std::to_string(40 * w - 15) + " " + std::to_string(36 * r + 55) + " "
                + std::to_string(40 * w + 14) + " " + std::to_string(36 * r + 80) + " 3 ";
            const std::string text
                = "text " + std::to_string(40 * w - 12) + " " + std::to_string(36 * r + 60) + " 0x000000 \"";
            // The function returns a value, so it can use only the EXPECT forms; the ASSERT forms
            // need a void function. A trace that is too short makes at() throw, which fails the
            // test instead of reading past the end. The frame prefix stops before the colour,
            // which is checked on its own below.
            EXPECT_TRUE(trace.at(at).starts_with(frame)) << trace.at(at);
            EXPECT_TRUE(trace.at(at + 1).starts_with(text)) << trace.at(at + 1);
            const bool red = trace.at(at).ends_with("0x0000FF");
            EXPECT_TRUE(red || trace.at(at).ends_with("0xC0C0C0")) << trace.at(at);
            // What remains is the text between the quotes: the prefix ends with the opening quote,
            // and the extra 1 drops the closing one.
            const std::string chars = trace.at(at + 1).substr(text.size(), trace.at(at + 1).size() - text.size() - 1);
            // A cell without a day is drawn as five blanks, while a day is four characters such as
            // " 26 ". The two widths tell the cases apart, and an empty cell must not carry the
            // red frame.
            if (chars == "     ") {
                EXPECT_FALSE(red);
                row += "   ";
            } else {
                EXPECT_EQ(chars.size(), 4u) << chars;
                EXPECT_EQ(chars.front(), ' ');
                EXPECT_EQ(chars.back(), ' ');
                row += chars.substr(1, 2) + (red ? "*" : " ");
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The last count entries, in their order. The trace must hold at least that many, since the
// iterator arithmetic does not check; callers in doubt about the length assert it first.
std::vector<std::string> Tail(const std::vector<std::string>& trace, std::size_t count)
{
    return {trace.end() - static_cast<std::ptrdiff_t>(count), trace.end()};
}

// Making the view is what writes the opening values into the state. With 2215 built-in draws the
// newest index is 2214. Kinds 5 and 8 keep the draw count in selectionBound, whereas kind 7 keeps
// a row of recentDraws there, which is why 182 stays the same when the history grows.
TEST(DrawDateSelector, OpeningValuesFollowTheKindAndDrawCount)
{
    struct Case {
        int kind;
        bool grown; // one draw appended to the built-in history
        int selectedDraw;
        int selectionBound;
        int newDrawIndex; // -1: not set by this kind
    };
    // For kind 7 the three values belong together: selectedDraw is newDrawIndex - 183 + row, so
    // 2215 - 183 + 182 = 2214, and after one more draw 2216 - 183 + 182 = 2215.
    const Case cases[] = {
        {5, false, 2214, 2215, -1},
        {8, false, 0, 2215, -1},
        {7, false, 2214, 182, 2215},
        {5, true, 2215, 2216, -1},
        {8, true, 0, 2216, -1},
        {7, true, 2215, 182, 2216},
    };
    for (const Case& c : cases) {
        ProgramState state = OpenedState(Kind(c.kind));
        if (c.grown) {
            // A false result goes with a draw that was added: the grown rows expect counts one
            // higher. The recent draws are then rebuilt from the longer history, so that both
            // describe the same newest draw.
            ASSERT_FALSE(state.history.AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}}));
            BuildRecentDraws(state.history, state.recentDraws);
        }
        // A marker no opening would store. If it is still there after the view is made, the kind
        // left newDrawIndex alone, as the -1 rows expect.
        state.newDrawIndex = -1;
        StubServices services;
        // The returned view can be dropped at once, because the checks look only at the state and
        // at the services. Opening must not ask for a redraw either, hence the empty list of
        // internal commands.
        MakeDrawDateSelector({state, services, Kind(c.kind)});
        EXPECT_EQ(state.selectedDraw, c.selectedDraw) << c.kind << " " << c.grown;
        EXPECT_EQ(state.selectionBound, c.selectionBound) << c.kind << " " << c.grown;
        EXPECT_EQ(state.newDrawIndex, c.newDrawIndex) << c.kind << " " << c.grown;
        EXPECT_TRUE(services.internals.empty());
    }
}

TEST(DrawDateSelector, Kind5OpensOnWednesdayFebruary26_1997)
{
    // The view works on this object and on the services, not on copies, as later tests show by
    // changing the state behind it. Both are declared before the view so that they outlive it.
    ProgramState state = OpenedState(kSelectChartDateKind);
    StubServices services;
    auto view = MakeDrawDateSelector({state, services, kSelectChartDateKind});
    EXPECT_EQ(view->PaintEndsWith(), command::kShowSelectedDraw);

    // One paint records the fixed layout and then the lines of the closing command, so the trace
    // is split below at entry 35.
    const auto trace = RecordPaint(*view);
    const std::vector<std::string> layout = {
        "frame 1 1 636 438 3 0x0000FF",
        "frame 5 5 313 434 3 0xFF00FF",
        "frame 313 5 632 434 3 0xFF00FF",
        "text 330 60 0x7F0000 \"Tarvellia 'Lumostake!' Numbers Drawn on:\"",
        "text 330 276 0x7F0000 \"Select End-Date for the Chart using Calendar\"",
        "line 20 14 20 301 solid 2 0xFF0000",
        "line 60 50 60 300 solid 2 0xFF0000",
        "line 100 50 100 300 solid 2 0xFF0000",
        "line 140 50 140 300 solid 2 0xFF0000",
        "line 180 50 180 300 solid 2 0xFF0000",
        "line 220 50 220 300 solid 2 0xFF0000",
        "line 260 50 260 300 solid 2 0xFF0000",
        "line 300 14 300 301 solid 2 0xFF0000",
        "line 21 14 300 14 solid 2 0xFF0000",
        "line 21 50 300 50 solid 2 0xFF0000",
        "line 21 86 300 86 solid 2 0xFF0000",
        "line 21 122 300 122 solid 2 0xFF0000",
        "line 21 158 300 158 solid 2 0xFF0000",
        "line 21 194 300 194 solid 2 0xFF0000",
        "line 21 230 300 230 solid 2 0xFF0000",
        "line 21 266 300 266 solid 2 0xFF0000",
        "line 21 302 300 302 solid 2 0xFF0000",
        "frame 336 158 371 194 3 0xFF00FF",
        "frame 384 158 419 194 3 0xFF00FF",
        "frame 432 158 467 194 3 0xFF00FF",
        "frame 480 158 515 194 3 0xFF00FF",
        "frame 528 158 563 194 3 0xFF00FF",
        "frame 576 158 611 194 3 0xFF00FF",
        "text 27 60 0x00FFFF \"Sun\"",
        "text 67 60 0x00FFFF \"Mon\"",
        "text 107 60 0x00FFFF \"Tue\"",
        "text 147 60 0x00FFFF \"Wed\"",
        "text 187 60 0x00FFFF \"Thu\"",
        "text 227 60 0x00FFFF \"Fri\"",
        "text 267 60 0x00FFFF \"Sat\"",
    };
    // The closing command adds 2 lines for date and title, 84 for 42 cells of a frame and a text,
    // and 6 for the numbers. It is an assertion because the iterators below step 35 entries into
    // the trace.
    ASSERT_EQ(trace.size(), layout.size() + 2 + 84 + 6);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 35), layout);

    const std::vector<std::string> shown(trace.begin() + 35, trace.end());
    // 27 characters centred with 12 blanks on each side.
    EXPECT_EQ(shown[0], "text 320 96 0x00FFFF \"            Wednesday February 26, 1997            \"");
    // The title is filled in the same way as the date line, to a width of 30: 14 characters take 8
    // blanks on each side.
    EXPECT_EQ(shown[1], "text 82 24 0x000000 \"        February  1997        \"");
    const std::vector<std::string> february1997 = {
        "                   1 ",
        " 2  3  4  5  6  7  8 ",
        " 9 10 11 12 13 14 15 ",
        "16 17 18 19 20 21 22 ",
        "23 24 25 26*27 28    ",
        "                     ",
    };
    EXPECT_EQ(CalendarPicture(shown), february1997);
    // Cells outside the month are drawn too, blank and with a grey frame. The closing command also
    // runs alone after a navigation step, when the cells may still show another month.
    EXPECT_EQ(shown[2], "frame 25 91 54 116 3 0xC0C0C0");
    EXPECT_EQ(shown[3], "text 28 96 0x000000 \"     \"");
    // Day 26 is cell 31, counted from 0: column 4 gives x = 40 * 4 - 15 = 145 and week row 5 gives
    // y = 36 * 5 + 55 = 235.
    EXPECT_EQ(shown[2 + 2 * 31], "frame 145 235 174 260 3 0x0000FF");
    EXPECT_EQ(shown[3 + 2 * 31], "text 148 240 0x000000 \" 26 \"");
    const std::vector<std::string> numbers = {
        "text 342 168 0xFF0000 \"  3 \"",
        "text 390 168 0xFF0000 \"  8 \"",
        "text 438 168 0xFF0000 \" 24 \"",
        "text 486 168 0xFF0000 \" 25 \"",
        "text 534 168 0xFF0000 \" 29 \"",
        "text 582 168 0xFF0000 \" 34 \"",
    };
    EXPECT_EQ(Tail(shown, 6), numbers);

    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).dateText, "Wednesday February 26, 1997");
    // The count is the index plus one, here 2214 + 1. The date text is filled with blanks to 29
    // characters before the bracket, so these 27 characters get two.
    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).countText,
        "Wednesday February 26, 1997  "
        " ("
        "2215"
        " Draws)");
}

TEST(DrawDateSelector, Kind8OpensOnTheFirstDraw)
{
    ProgramState state = OpenedState(kSelectGraphDateKind);
    StubServices services;
    auto view = MakeDrawDateSelector({state, services, kSelectGraphDateKind});
    const auto trace = RecordPaint(*view);
    // Same number of entries as for kind 5: the kinds differ in the prompt at entry 4 and in the
    // draw shown, not in the structure of the trace.
    ASSERT_EQ(trace.size(), 35u + 2 + 84 + 6);
    EXPECT_EQ(trace[4], "text 324 276 0x7F0000 \"Select Start-Date for the Graph using Calendar\"");

    const std::vector<std::string> shown(trace.begin() + 35, trace.end());
    // 24 characters: 13 blanks on each side give 50.
    EXPECT_EQ(shown[0], "text 320 96 0x00FFFF \"             Monday February  4, 1991             \"");
    EXPECT_EQ(shown[1], "text 82 24 0x000000 \"        February  1991        \"");
    const std::vector<std::string> february1991 = {
        "                1  2 ",
        " 3  4* 5  6  7  8  9 ",
        "10 11 12 13 14 15 16 ",
        "17 18 19 20 21 22 23 ",
        "24 25 26 27 28       ",
        "                     ",
    };
    EXPECT_EQ(CalendarPicture(shown), february1991);
    const std::vector<std::string> numbers = {
        "text 342 168 0xFF0000 \"  2 \"",
        "text 390 168 0xFF0000 \"  3 \"",
        "text 438 168 0xFF0000 \"  8 \"",
        "text 486 168 0xFF0000 \" 10 \"",
        "text 534 168 0xFF0000 \" 26 \"",
        "text 582 168 0xFF0000 \" 29 \"",
    };
    EXPECT_EQ(Tail(shown, 6), numbers);
    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).dateText, "Monday February  4, 1991");
    // Index 0 counts as one draw, which takes the singular word. The 24 characters of the date get
    // five blanks to reach 29.
    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).countText,
        "Monday February  4, 1991     "
        " ("
        "1"
        " Draw)");
}

TEST(DrawDateSelector, PromptFollowsTheWindowTheUserWorksIn)
{
    struct Case {
        int kind;
        int activeKind;
        const char* line;
    };
    // Both rows of a kind expect the same line: the prompt must stay what it was when a window of
    // another kind has become the active one.
    const Case cases[] = {
        {5, 5, "text 330 276 0x7F0000 \"Select End-Date for the Chart using Calendar\""},
        {5, 11, "text 330 276 0x7F0000 \"Select End-Date for the Chart using Calendar\""},
        {7, 7, "text 350 276 0x7F0000 \"Please use Calendar to Select the Date\""},
        {7, 13, "text 350 276 0x7F0000 \"Please use Calendar to Select the Date\""},
        {8, 8, "text 324 276 0x7F0000 \"Select Start-Date for the Graph using Calendar\""},
        {8, 12, "text 324 276 0x7F0000 \"Select Start-Date for the Graph using Calendar\""},
    };
    for (const Case& c : cases) {
        ProgramState state = OpenedState(Kind(c.kind));
        StubServices services;
        auto view = MakeDrawDateSelector({state, services, Kind(c.kind)});
        // Changed only after the view is made, since the opening expects the selector's own kind
        // to be active.
        state.activeKind = Kind(c.activeKind);
        EXPECT_EQ(RecordPaint(*view).at(4), c.line) << c.kind << " under " << c.activeKind;
    }
}

TEST(DrawDateSelector, NavigationOfKinds5And8)
{
    struct Case {
        int kind;
        int from;
        int command;
        int to;
    };
    // Commands 1024 and 1025 step by 1, 1026 and 1027 by 8, and 1028 and 1029 jump to the first
    // and the newest draw. 301 to 304 go back by 100, 200, 500 and 1000, and 401 to 404 go forward
    // by the same amounts. Results are held within 0 and 2214: 499 - 500 gives 0, and 1213 + 1000
    // gives 2213 while 2000 + 1000 gives 2214.
    const Case cases[] = {
        {5, 2000, 1024, 1999},
        {5, 0, 1024, 0},
        {5, 2213, 1025, 2214},
        {5, 2214, 1025, 2214}, // unchanged, still redrawn
        {5, 5, 1026, 0},
        {5, 8, 1026, 0},
        {5, 9, 1026, 1},
        {5, 2206, 1027, 2214},
        {5, 2207, 1027, 2214},
        {5, 2205, 1027, 2213},
        {5, 1500, 1028, 0},
        {5, 3, 1029, 2214},
        {5, 100, 301, 0},
        {5, 99, 301, 0},
        {5, 450, 302, 250},
        {5, 499, 303, 0},
        {5, 1999, 304, 999},
        {5, 2000, 404, 2214},
        {5, 1214, 404, 2214},
        {5, 1213, 404, 2213},
        {5, 2114, 401, 2214},
        {5, 2113, 401, 2213},
        {8, 0, 402, 200},
        {8, 1714, 403, 2214},
        {8, 1000, 1027, 1008},
        {8, 0, 1024, 0},
    };
    for (const Case& c : cases) {
        ProgramState state = OpenedState(Kind(c.kind));
        StubServices services;
        auto view = MakeDrawDateSelector({state, services, Kind(c.kind)});
        // Set after the view is made, because making it overwrites selectedDraw with the opening
        // value.
        state.selectedDraw = static_cast<std::int16_t>(c.from);
        view->Command(c.command);
        EXPECT_EQ(state.selectedDraw, c.to) << c.kind << ": " << c.command << " from " << c.from;
        EXPECT_EQ(state.selectionBound, 2215);
        // Exactly one redraw is asked for, even when the selection was already at its limit. The
        // stub only notes the request, so nothing is drawn here.
        EXPECT_EQ(services.internals, std::vector<int>{command::kShowSelectedDraw}) << c.command;
    }
}

TEST(DrawDateSelector, NavigationOfKind7MovesRowAndIndexTogether)
{
    struct Case {
        int fromRow;
        int command;
        int toRow;
    };
    // Rows run from 1 to 183, and row 183 is the draw being entered. Steps are held within that
    // range: 175 + 8 reaches 183 exactly, 176 + 8 is cut back to it, and 8 - 8 becomes 1. Command
    // 1029 goes to row 182, the newest stored draw, even from row 183.
    const Case cases[] = {
        {182, 1024, 181},
        {1, 1024, 1},
        {182, 1025, 183},
        {183, 1025, 183}, // unchanged, still redrawn
        {176, 1027, 183},
        {175, 1027, 183},
        {168, 1027, 176},
        {183, 1027, 183},
        {8, 1026, 1},
        {9, 1026, 1},
        {10, 1026, 2},
        {1, 1026, 1},
        {183, 1029, 182},
        {20, 1029, 182},
    };
    for (const Case& c : cases) {
        ProgramState state = OpenedState(kSelectEntryDateKind);
        StubServices services;
        auto view = MakeDrawDateSelector({state, services, kSelectEntryDateKind});
        state.selectionBound = static_cast<std::int16_t>(c.fromRow);
        // Row and index have to be set as a pair, index = 2032 + row with the built-in history.
        // Row 1 is index 2033 and row 183 is index 2215, one past the last stored draw.
        state.selectedDraw = static_cast<std::int16_t>(2215 - 183 + c.fromRow);
        view->Command(c.command);
        EXPECT_EQ(state.selectionBound, c.toRow) << c.command << " from row " << c.fromRow;
        EXPECT_EQ(state.selectedDraw, 2215 - 183 + c.toRow) << c.command << " from row " << c.fromRow;
        EXPECT_EQ(state.newDrawIndex, 2215);
        EXPECT_EQ(services.internals, std::vector<int>{command::kShowSelectedDraw}) << c.command;
    }
}

TEST(DrawDateSelector, NavigationIsIgnoredUnderASecondLevelWindow)
{
    // A selector paired with the window that can be active above it. While that window is active,
    // the selector must leave the selection alone, as the window above relies on the same state
    // fields.
    const std::pair<WindowKind, WindowKind> windows[] = {{kSelectChartDateKind, kFrequencyChartKind},
        {kSelectGraphDateKind, kTrendGraphKind}, {kSelectEntryDateKind, kDataEntryKind}};
    for (const auto& [kind, above] : windows) {
        for (int command : {1024, 1025, 1026, 1027, 1028, 1029, 301, 404}) {
            ProgramState state = OpenedState(kind);
            StubServices services;
            auto view = MakeDrawDateSelector({state, services, kind});
            // Values in mid-range: for the first two kinds each command in the list would move
            // 1000 somewhere else, so an unchanged value proves that the command was ignored and
            // not merely held at a limit.
            state.selectedDraw = 1000;
            // The field is a row for the entry selector and the draw count for the other two, so
            // it needs a fitting value for each.
            state.selectionBound = kind == kSelectEntryDateKind ? 100 : 2215;
            state.activeKind = above;
            view->Command(command);
            EXPECT_EQ(state.selectedDraw, 1000) << kind << ": " << command;
            EXPECT_EQ(state.selectionBound, kind == kSelectEntryDateKind ? 100 : 2215) << kind << ": " << command;
            EXPECT_TRUE(services.internals.empty()) << kind << ": " << command;
        }
    }
}

TEST(DrawDateSelector, Kind7ShowsTheNumbersOfRecentDrawsRows)
{
    ProgramState state = OpenedState(kSelectEntryDateKind);
    StubServices services;
    auto view = MakeDrawDateSelector({state, services, kSelectEntryDateKind});

    // Row 183, the draw being entered: the day after the newest draw, 0 in
    // every box after start-up, and what the entry left there later.
    view->Command(1025);
    // Command only asks the services for the redraw, and the stub does not carry it out. The test
    // therefore runs the routine itself to get the lines.
    auto trace = RecordInternal(*view, command::kShowSelectedDraw);
    EXPECT_EQ(trace[0], "text 320 96 0x00FFFF \"            Thursday February 27, 1997            \"");
    for (const std::string& line : Tail(trace, 6)) {
        EXPECT_TRUE(line.ends_with("0xFF0000 \"  0 \"")) << line;
    }
    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).dateText, "Thursday February 27, 1997");
    // Written straight into the recent draws, without a new view: the next run of the routine has
    // to read the row again and show 21 in the last box.
    state.recentDraws.Row(183) = DrawRecord{{1, 5, 9, 13, 17, 21}};
    trace = RecordInternal(*view, command::kShowSelectedDraw);
    EXPECT_EQ(trace.back(), "text 582 168 0xFF0000 \" 21 \"");

    // Row 1: Thursday, August 29, 1996.
    state.selectionBound = 8;
    // Index 2040 matches row 8. Going back 8 would give row 0, so the step stops at row 1 and the
    // index at 2033.
    state.selectedDraw = 2215 - 183 + 8;
    view->Command(1026);
    ASSERT_EQ(state.selectionBound, 1);
    trace = RecordInternal(*view, command::kShowSelectedDraw);
    EXPECT_EQ(trace[0], "text 320 96 0x00FFFF \"             Thursday August 29, 1996             \"");
    const std::vector<std::string> numbers = {
        "text 342 168 0xFF0000 \"  4 \"",
        "text 390 168 0xFF0000 \"  8 \"",
        "text 438 168 0xFF0000 \"  9 \"",
        "text 486 168 0xFF0000 \" 18 \"",
        "text 534 168 0xFF0000 \" 27 \"",
        "text 582 168 0xFF0000 \" 30 \"",
    };
    EXPECT_EQ(Tail(trace, 6), numbers);
}

TEST(DrawDateSelector, CrossingAMonthRedrawsTheCalendar)
{
    ProgramState state = OpenedState(kSelectChartDateKind);
    StubServices services;
    auto view = MakeDrawDateSelector({state, services, kSelectChartDateKind});
    // Draws are one day apart, so 25 days before index 2214, February 26, is February 1. It is a
    // Saturday and thus the last cell of the first week, number 6 counted from 0.
    state.selectedDraw = 2189; // Saturday, February 1, 1997
    auto trace = RecordInternal(*view, command::kShowSelectedDraw);
    EXPECT_EQ(trace[2 + 2 * 6], "frame 265 91 294 116 3 0x0000FF");

    // One step back leaves the month. The routine alone must now replace the title, all the cells
    // and the numbers, since no full paint comes in between.
    view->Command(1024);
    trace = RecordInternal(*view, command::kShowSelectedDraw);
    EXPECT_EQ(trace[0], "text 320 96 0x00FFFF \"              Friday January 31, 1997              \"");
    EXPECT_EQ(trace[1], "text 82 24 0x000000 \"         January  1997         \"");
    // The cell of February 1 now holds January 4 and loses its red frame.
    EXPECT_EQ(trace[2 + 2 * 6], "frame 265 91 294 116 3 0xC0C0C0");
    const std::vector<std::string> january1997 = {
        "          1  2  3  4 ",
        " 5  6  7  8  9 10 11 ",
        "12 13 14 15 16 17 18 ",
        "19 20 21 22 23 24 25 ",
        "26 27 28 29 30 31*   ",
        "                     ",
    };
    EXPECT_EQ(CalendarPicture(trace), january1997);
    EXPECT_EQ(trace.back(), "text 582 168 0xFF0000 \" 35 \"");
    // Index 2188 gives 2189 draws, and the 23 characters of the date are filled with six blanks to
    // 29.
    EXPECT_EQ(TextsOfSelectedDraw(state.selectedDraw).countText,
        "Friday January 31, 1997      "
        " (2189 Draws)");
}

// ---- The figures, as values ----

TEST(SelectedDrawTexts, TheDateTextAndTheCountOfDraws)
{
    // The texts follow from the index alone, with no history passed in. That is why index 2424 can
    // be used here although the built-in history ends at 2214.
    const struct {
        int draw;
        const char* date;
        const char* count;
    } cases[] = {
        {0, "Monday February  4, 1991", "Monday February  4, 1991      (1 Draw)"},
        {1, "Tuesday February  5, 1991", "Tuesday February  5, 1991     (2 Draws)"},
        {2189, "Saturday February  1, 1997", "Saturday February  1, 1997    (2190 Draws)"},
        // 27 characters: two blanks fill it to 29.
        {2214, "Wednesday February 26, 1997", "Wednesday February 26, 1997   (2215 Draws)"},
        // The longest date text, 28 characters.
        {2424, "Wednesday September 24, 1997", "Wednesday September 24, 1997  (2425 Draws)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        const SelectedDrawTexts texts = TextsOfSelectedDraw(c.draw);
        EXPECT_EQ(texts.dateText, c.date);
        EXPECT_EQ(texts.countText, c.count);
    }
}

TEST(SelectedDrawFigures, TheNewestAndTheFirstDraw)
{
    const ProgramState state = BuiltinState();
    const SelectedDrawFigures newest
        = FiguresOfSelectedDraw(state.history, state.recentDraws, kSelectChartDateKind, 2214, 2215);
    // The weekday comes first, 3 for Wednesday, followed by day, month and year.
    EXPECT_EQ(newest.date, (DrawDate{3, 26, 2, 1997}));
    // 27 characters, 12 blanks on each side.
    EXPECT_EQ(newest.dateLine, std::string(12, ' ') + "Wednesday February 26, 1997" + std::string(12, ' '));
    EXPECT_EQ(newest.monthTitle, "        February  1997        ");
    // February 1997 starts on a Saturday.
    EXPECT_EQ(newest.days[0], (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
    // The days are weeks of seven starting on Sunday, with 0 for a cell outside the month; the
    // sixth week exists even when it is entirely empty.
    EXPECT_EQ(newest.days[4], (std::array<int, 7>{23, 24, 25, 26, 27, 28, 0}));
    EXPECT_EQ(newest.days[5], (std::array<int, 7>{}));
    EXPECT_EQ(newest.numbers, (DrawRecord{{3, 8, 24, 25, 29, 34}}));

    const SelectedDrawFigures first
        = FiguresOfSelectedDraw(state.history, state.recentDraws, kSelectGraphDateKind, 0, 2215);
    EXPECT_EQ(first.texts.dateText, "Monday February  4, 1991");
    EXPECT_EQ(first.dateLine.size(), 50u);
    EXPECT_EQ(first.days[1], (std::array<int, 7>{3, 4, 5, 6, 7, 8, 9}));
    // Index 0 lies far before the 183 rows of the recent draws, which start at index 2033, so
    // these numbers can only come from the history.
    EXPECT_EQ(first.numbers, (DrawRecord{{2, 3, 8, 10, 26, 29}}));
}

TEST(SelectedDrawFigures, TheEntryWindowShowsItsRowOfRecentDraws)
{
    ProgramState state = BuiltinState();
    // Row 183 stands for the day after the newest draw and is empty.
    const SelectedDrawFigures entry
        = FiguresOfSelectedDraw(state.history, state.recentDraws, kSelectEntryDateKind, 2215, 183);
    // Index 2215 has a date but no entry in the history, whose last index is 2214. For this kind
    // the last argument is the row, and the numbers are taken from there.
    EXPECT_EQ(entry.texts.dateText, "Thursday February 27, 1997");
    EXPECT_TRUE(entry.numbers.IsBlank());
    state.recentDraws.Row(183) = DrawRecord{{1, 5, 9, 13, 17, 21}};
    // The figures are worked out anew on each call, so the row just written shows up without any
    // further step.
    EXPECT_EQ(FiguresOfSelectedDraw(state.history, state.recentDraws, kSelectEntryDateKind, 2215, 183).numbers,
        (DrawRecord{{1, 5, 9, 13, 17, 21}}));
    // Row 1, the oldest of the ring.
    EXPECT_EQ(FiguresOfSelectedDraw(state.history, state.recentDraws, kSelectEntryDateKind, 2033, 1).numbers,
        (DrawRecord{{4, 8, 9, 18, 27, 30}}));
}

} // namespace
} // namespace lumostake
