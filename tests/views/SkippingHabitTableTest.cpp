// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SkippingHabitTable.h"
#include "ViewTestSupport.h"
#include "support/HandMadeHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::MakeHistory;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::StubServices;
using testing::TraceLine;

// Checks the table of a number's gaps twice: as drawn, through recorded traces, and as values,
// through CountGaps. A gap is the number of draws between a drawing and the one before it, or the
// start of the history; the draws since the last drawing form an open gap, and gaps of 99 and more
// share one cell. Opened runs the view on its own state, Show returns the trace for a period, and
// that trace is compared with ExpectedTable or read back by ShownCells.
constexpr WindowKind kKind = kSkippingHabitTableKind;
constexpr int kPastSixMonths = 1;
constexpr int kPastWeek = 5;
constexpr int kWholeHistory = 6;

// gap -> count of the cells that hold something.
using Cells = std::map<int, int>;

std::string TextLine(int x, int y, std::string_view color, std::string_view text)
{
    std::string rest(color);
    rest += " \"";
    rest += text;
    rest += '"';
    return TraceLine("text", {x, y}, rest);
}

// What ShowSkippingTable draws, written out from the table's layout.
std::vector<std::string> ExpectedTable(
    int number, const Cells& cells, const std::string& periodText, const std::string& countText)
{
    std::vector<std::string> lines;
    std::string tested = std::to_string(number);
    // Numbers below 10 are padded to two places, so 2 is shown as " 2  " and 20 as "20  ".
    tested.insert(0, number < 10 ? 1 : 0, ' ');
    tested += "  ";
    lines.push_back(TextLine(610, 7, "0x00FFFF", tested));
    for (int r = 0; r <= 9; ++r) {
        for (int j = 0; j <= 9; ++j) {
            const int x = 40 * j + 147;
            // Every cell is wiped before its count is written, the empty ones too; otherwise a
            // count from an earlier period would stay.
            lines.push_back(TraceLine("fillframe", {x, 30 * r + 73, x + 25, 30 * r + 83, 1}, "0xC0C0C0"));
            // Rows are tens and columns units: gap 23 stands in row 2, column 3, its text at x =
            // 267, y = 130.
            if (auto it = cells.find(10 * r + j); it != cells.end()) {
                std::string count = std::to_string(it->second);
                // Counts are set right in three places, " 70" for 70. The size is tested first
                // because 3 - size is unsigned and would wrap for four digits.
                count.insert(0, count.size() < 3 ? 3 - count.size() : 0, ' ');
                lines.push_back(TextLine(x, 30 * r + 70, "0x7F007F", count));
            }
        }
    }
    // The count, when there is one, goes to this same place, so the blanks have to come before it.
    lines.push_back("text 200 7 0xFF0000 \"          \"");
    lines.push_back(TextLine(240, 7, "0xFF0000", periodText));
    if (!countText.empty()) {
        lines.push_back(TextLine(200, 7, "0x00FFFF", countText));
    }
    return lines;
}

// The cells as the table shows them, read back from the purple texts.
Cells ShownCells(const std::vector<std::string>& trace)
{
    Cells cells;
    for (const auto& line : trace) {
        int x = 0;
        int y = 0;
        int count = 0;
        // Only cell counts are purple, so the colour in the format keeps out the tested number and
        // the period text. %d skips the padding, and a result of 3 means that x, y and the count
        // were all read.
        if (std::sscanf(line.c_str(), "text %d %d 0x7F007F \"%d\"", &x, &y, &count) == 3) {
            // The layout of ExpectedTable turned round: a text at 427, 100 gives 10 * 1 + 7 = 17.
            cells[10 * ((y - 70) / 30) + (x - 147) / 40] = count;
        }
    }
    return cells;
}

// A view together with the state and services it runs on. The state is this object's own copy, so
// windows do not affect each other. It starts on the past six months, and the paint test relies on
// that.
struct Opened {
    explicit Opened(ProgramState s, int number)
        : state(std::move(s))
    {
        state.activeKind = kKind;
        state.periodChoice = kPastSixMonths;
        state.testedNumber = static_cast<std::int16_t>(number);
        view = MakeSkippingHabitTable({state, services, kKind});
    }
    // The view follows a change of state made after it was built, so one window can go through
    // several periods. Only the table is drawn, not the grid.
    std::vector<std::string> Show(int choice)
    {
        state.periodChoice = static_cast<std::int16_t>(choice);
        return RecordInternal(*view, command::kShowSkippingTable);
    }

    // Members are destroyed in reverse order, so the view, declared last, goes before the state
    // and services it was given.
    ProgramState state;
    StubServices services;
    std::unique_ptr<View> view;
};

TEST(SkippingHabitTable, TheWorkedExamplesOfTheShippedHistory)
{
    const struct {
        int number;
        int choice;
        Cells cells;
        const char* periodText;
        const char* countText;
    } cases[] = {
        {20, kPastWeek, {{0, 1}, {1, 2}, {2, 1}}, "     Past Week - 7 Draws               ", ""},
        {1, kPastWeek, {{23, 1}}, "     Past Week - 7 Draws               ", ""},
        {20, kPastSixMonths,
            {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 1}, {6, 1}, {8, 1}, {9, 2}, {11, 1}, {12, 1}, {13, 2},
                {17, 2}},
            "  Past 6 Months - 182 Draws        ", ""},
    };
    for (const auto& c : cases) {
        Opened window(BuiltinState(), c.number);
        EXPECT_EQ(window.Show(c.choice), ExpectedTable(c.number, c.cells, c.periodText, c.countText))
            << c.number << " " << c.choice;
    }
}

TEST(SkippingHabitTable, NumberTwoSinceTheFirstDraw)
{
    Opened window(BuiltinState(), 2);
    const auto trace = window.Show(kWholeHistory);
    EXPECT_EQ(ShownCells(trace).at(0), 70);
    EXPECT_EQ(trace[0], "text 610 7 0x00FFFF \" 2  \"");
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(trace.end() - 3, trace.end()),
        (std::vector<std::string>{
            "text 200 7 0xFF0000 \"          \"",
            "text 240 7 0xFF0000 \"  Draws since February 4, 1991\"",
            "text 200 7 0x00FFFF \"2215\"",
        }));
}

TEST(SkippingHabitTable, EachPeriodWritesItsTextAndOnlyTheWholeHistoryTheCount)
{
    const char* texts[] = {
        "  Past 6 Months - 182 Draws        ",
        "   Past 3 Months - 91 Draws         ",
        "   Past 6 Weeks - 42 Draws          ",
        "   Past 3 Weeks - 21 Draws          ",
        "     Past Week - 7 Draws               ",
        "  Draws since February 4, 1991",
    };
    Opened window(BuiltinState(), 20);
    for (int choice = 1; choice <= 6; ++choice) {
        const auto trace = window.Show(choice);
        // The blanks mark where the closing lines begin. Comparing everything from there to the
        // end also proves that no count follows for the five shorter periods.
        const auto period = std::find(trace.begin(), trace.end(), "text 200 7 0xFF0000 \"          \"");
        ASSERT_NE(period, trace.end()) << choice;
        std::vector<std::string> expected{*period, TextLine(240, 7, "0xFF0000", texts[choice - 1])};
        if (choice == kWholeHistory) {
            expected.push_back("text 200 7 0x00FFFF \"2215\"");
        }
        EXPECT_EQ(std::vector<std::string>(period, trace.end()), expected) << choice;
    }
}

TEST(SkippingHabitTable, AShorterPeriodWipesTheCellsThatBecomeEmpty)
{
    Opened window(BuiltinState(), 20);
    ASSERT_EQ(ShownCells(window.Show(kPastSixMonths)).size(), 13u);
    const auto trace = window.Show(kPastWeek);
    EXPECT_EQ(ShownCells(trace), (Cells{{0, 1}, {1, 2}, {2, 1}}));
    // Cell 17 held 2 a moment ago: it is wiped and nothing is written there.
    const auto wipe = std::find(trace.begin(), trace.end(), "fillframe 427 103 452 113 1 0xC0C0C0");
    ASSERT_NE(wipe, trace.end());
    // The line after the wipe of cell 17 must be the wipe of cell 18, at x = 467; a count would
    // stand between the two.
    EXPECT_TRUE((wipe + 1)->starts_with("fillframe 467 103 ")) << *(wipe + 1);
}

TEST(SkippingHabitTable, EveryCellTotalsTheDrawingsInTheWindowAndTheOpenGap)
{
    ProgramState state = BuiltinState();
    for (int number = 1; number <= 36; ++number) {
        Opened window(state, number);
        // -1 stands for a number never drawn; it is below 2214 as well, so the open gap is still
        // expected.
        int lastDrawing = -1;
        for (int i = 0; i < 2215; ++i) {
            if (state.history.HistoryDraw(i).Contains(number)) {
                lastDrawing = i;
            }
        }
        for (int choice = 1; choice <= 6; ++choice) {
            const int length = choice == kWholeHistory ? 2215 : game::PeriodLength(choice);
            int drawings = 0;
            for (int i = 2215 - length; i < 2215; ++i) {
                drawings += state.history.HistoryDraw(i).Contains(number) ? 1 : 0;
            }
            int total = 0;
            for (const auto& [gap, count] : ShownCells(window.Show(choice))) {
                total += count;
            }
            // Each drawing in the window closes one gap, wherever that gap began, and a number
            // absent from the last draw, 2214, adds its open gap. For 20 in the past week that is
            // 3 + 1 = 4.
            EXPECT_EQ(total, drawings + (lastDrawing < 2214 ? 1 : 0)) << number << " " << choice;
        }
    }
}

TEST(SkippingHabitTable, LongGapsLandInTheLastCellAndTheCountFollowsTheHistory)
{
    // Number 5 in draws 99, 250 and 299, the last: gaps 99, 150 and 48, no
    // open gap. Draws 297 and 298 hold 6: gaps 297 and 0, then the open gap 1.
    auto drawOf = [](int i) {
        if (i == 99 || i == 250 || i == 299) {
            return DrawRecord{{1, 2, 3, 4, 5, 7}};
        }
        if (i == 297 || i == 298) {
            return DrawRecord{{6, 8, 9, 10, 11, 12}};
        }
        return DrawRecord{{13, 14, 15, 16, 17, 18}};
    };
    ProgramState state;
    state.history = MakeHistory(300, drawOf);
    BuildRecentDraws(state.history, state.recentDraws);
    ASSERT_EQ(state.drawCount(), 300);

    Opened five(state, 5);
    EXPECT_EQ(five.Show(kWholeHistory), ExpectedTable(5, {{48, 1}, {99, 2}}, "  Draws since February 4, 1991", "300"));
    // The past week holds only the drawing in the last draw.
    EXPECT_EQ(ShownCells(five.Show(kPastWeek)), (Cells{{48, 1}}));

    Opened six(state, 6);
    EXPECT_EQ(ShownCells(six.Show(kWholeHistory)), (Cells{{0, 1}, {1, 1}, {99, 1}}));
    // Both drawings of 6 lie in the week, so the cells equal those of the whole history, the gap
    // of 297 included.
    EXPECT_EQ(ShownCells(six.Show(kPastWeek)), (Cells{{0, 1}, {1, 1}, {99, 1}}));
}

TEST(SkippingHabitTable, PaintDrawsTheGridAndLabelsThenTheTable)
{
    Opened window(BuiltinState(), 20);
    EXPECT_EQ(window.view->PaintEndsWith(), command::kShowSkippingTable);
    const auto trace = RecordPaint(*window.view);
    // The head is 1 frame, 10 unit labels, 9 labels of tens, 18 thin lines, 6 thick ones and the
    // caption, 45 lines in all; a change to the grid moves this number and the indices below.
    const std::vector<std::string> head(trace.begin(), trace.begin() + 45);
    EXPECT_EQ(head[0], "frame 1 1 636 438 3 0x0000FF");
    EXPECT_EQ(head[1], "text 156 40 0x000000 \"0\"");
    EXPECT_EQ(head[10], "text 516 40 0x000000 \"9\"");
    EXPECT_EQ(head[11], "text 111 100 0x000000 \"10\"");
    EXPECT_EQ(head[19], "text 111 340 0x000000 \"90\"");
    EXPECT_EQ(head[20], "line 102 93 536 93 solid 2 0x0000FF");
    EXPECT_EQ(head[28], "line 102 333 536 333 solid 2 0x0000FF");
    EXPECT_EQ(head[29], "line 179 36 179 360 solid 2 0x0000FF");
    EXPECT_EQ(head[37], "line 499 36 499 360 solid 2 0x0000FF");
    EXPECT_EQ(std::vector<std::string>(head.begin() + 38, head.end()),
        (std::vector<std::string>{
            "line 98 32 539 32 solid 5 0x0000FF",
            "line 98 62 539 62 solid 5 0x0000FF",
            "line 98 363 539 363 solid 5 0x0000FF",
            "line 98 35 98 363 solid 5 0x0000FF",
            "line 138 35 138 363 solid 5 0x0000FF",
            "line 539 35 539 363 solid 5 0x0000FF",
            "text 500 7 0x7F0000 \"Tested Number:\"",
        }));
    const std::vector<std::string> table(trace.begin() + 45, trace.end());
    // Painting ends with the table command, so the rest of the trace is what Show gives for the
    // same period.
    EXPECT_EQ(table, window.Show(kPastSixMonths));
}

// ---- The figures, as values ----

Cells FilledCells(const SkippingFigures& f)
{
    Cells cells;
    for (std::size_t g = 0; g < f.gapHistogram.size(); ++g) {
        // Zero cells are left out, as the table leaves them blank, so the lists have the same form
        // as those of ShownCells.
        if (f.gapHistogram[g] > 0) {
            cells[static_cast<int>(g)] = f.gapHistogram[g];
        }
    }
    return cells;
}

TEST(SkippingFigures, TheWorkedExamplesOfTheShippedHistory)
{
    // Gaps of 20 in the week: draw 2209 closes one of 1, reaching back to 2207, draw 2212 one of 2
    // and draw 2213 one of 0; draw 2214 leaves an open gap of 1. Cell 1 thus holds 2.
    const struct {
        int number;
        int choice;
        int windowLength;
        int drawings;
        int openGap;
        Cells cells;
    } cases[] = {
        // Drawn in 2207, 2209, 2212 and 2213; 2207 lies before the week.
        {20, kPastWeek, 7, 3, 1, {{0, 1}, {1, 2}, {2, 1}}},
        // Last drawn in 2191: only the open gap 23.
        {1, kPastWeek, 7, 0, 23, {{23, 1}}},
        {20, kPastSixMonths, 182, 29, 1,
            {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 1}, {6, 1}, {8, 1}, {9, 2}, {11, 1}, {12, 1}, {13, 2},
                {17, 2}}},
    };
    const ProgramState state = BuiltinState();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " in period " + std::to_string(c.choice));
        const SkippingFigures f = CountGaps(state.history, c.number, c.choice);
        EXPECT_EQ(f.windowLength, c.windowLength);
        // The whole history is examined for short periods too, because the first gap of a window
        // may begin before it.
        EXPECT_EQ(f.examined, 2215);
        EXPECT_EQ(f.drawings, c.drawings);
        EXPECT_EQ(f.openGap, c.openGap);
        EXPECT_EQ(FilledCells(f), c.cells);
    }
    // Number 2 since February 4, 1991: its first drawing, in draw 0, is a gap of 0.
    const SkippingFigures two = CountGaps(state.history, 2, kWholeHistory);
    EXPECT_EQ(two.windowLength, 2215);
    EXPECT_EQ(two.gapHistogram[0], 70);
}

TEST(SkippingFigures, LongGapsAndAHistoryOfItsOwnLength)
{
    // Number 5 in draws 99, 250 and 299, the last of 300: gaps 99, 150 and 48.
    auto drawOf = [](int i) {
        return i == 99 || i == 250 || i == 299 ? DrawRecord{{1, 2, 3, 4, 5, 7}} : DrawRecord{{13, 14, 15, 16, 17, 18}};
    };
    const DrawHistory history = MakeHistory(300, drawOf);
    const SkippingFigures whole = CountGaps(history, 5, kWholeHistory);
    EXPECT_EQ(whole.examined, 300);
    EXPECT_EQ(whole.windowLength, 300);
    EXPECT_EQ(whole.drawings, 3);
    // 5 is in the last draw, so the open gap is 0 and is not counted; otherwise cell 0 would hold
    // 1.
    EXPECT_EQ(whole.openGap, 0);
    EXPECT_EQ(FilledCells(whole), (Cells{{48, 1}, {99, 2}}));
    // Never drawn: the open gap is the whole history, in the last cell.
    const SkippingFigures never = CountGaps(history, 36, kPastWeek);
    EXPECT_EQ(never.drawings, 0);
    // 300 although the week has only 7 draws: the open gap is not cut to the window.
    EXPECT_EQ(never.openGap, 300);
    EXPECT_EQ(FilledCells(never), (Cells{{99, 1}}));
}

} // namespace
} // namespace lumostake
