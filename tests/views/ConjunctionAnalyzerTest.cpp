// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ConjunctionAnalyzer.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordPaint;
using testing::StubServices;

// These tests check the conjunction view, which shows how often each other number was drawn
// together with a tested one, in two ways: as the exact list of drawing calls and as computed
// figures. The view tests put a number and a period into the program state, paint through a
// recorder and compare text lines, so the order of drawing counts as well as the content. Clicks
// go straight to the view, and their effect on the state is read after the next paint. The figure
// tests call the counting function on the draws alone, without a window, and repeat the same cases
// as plain values.
struct ConjunctionWindow {
    explicit ConjunctionWindow(ProgramState initial = BuiltinState())
        : state(std::move(initial))
    {
    }

    // Writes both choices into the state before painting, so it overwrites whatever number was
    // there. A test that wants to see what a click alone did to a preset number must call
    // RecordPaint directly.
    std::vector<std::string> Paint(int number, int period)
    {
        state.testedNumber = static_cast<std::int16_t>(number);
        state.periodChoice = static_cast<std::int16_t>(period);
        return RecordPaint(*view);
    }

    ProgramState state;
    StubServices services;
    // Declared last because its initialiser uses state and services, which must already exist. The
    // view keeps working on these same members: tests change state after construction and the next
    // paint follows.
    std::unique_ptr<View> view = MakeConjunctionAnalyzer({state, services, kConjunctionAnalyzerKind});
};

// Keeps the tail from the first line equal to the given one, through to the end, so surplus lines
// at the end still fail a comparison. If the line is absent the result is empty, and the
// comparison fails instead of reading out of range.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first)
{
    return {std::find(lines.begin(), lines.end(), first), lines.end()};
}

// Bars are 16 pixels apart, from x 60 for number 1 to x 620 for number 36, and rise from y 355.
// The top is 355 less the height: 158 pixels end at 197.
std::string Bar(int number, int top)
{
    const std::string x = std::to_string(16 * number + 44);
    return "line " + x + " 355 " + x + " " + std::to_string(top) + " solid 3 0x7F0000";
}

// The dotted line runs from x 44 to the number's own bar at the height of its top, so its length
// grows with the number.
std::string Guide(int number, int top)
{
    const std::string y = std::to_string(top);
    return "line 44 " + y + " " + std::to_string(16 * number + 44) + " " + y + " dot 1 0xFF00FF";
}

// The bars of every number but the tested one, from 36 down, for the given
// tops (a missing number is a stub without a guide line).
std::vector<std::string> Bars(int tested, const std::map<int, int>& tops)
{
    std::vector<std::string> lines;
    for (int n = 36; n >= 1; --n) {
        if (n == tested) {
            continue;
        }
        const auto top = tops.find(n);
        if (top == tops.end()) {
            // A bar without height ends at 356, one below its start at 355, and not at 355 itself.
            lines.push_back(Bar(n, 356));
        } else {
            lines.push_back(Bar(n, top->second));
            lines.push_back(Guide(n, top->second));
        }
    }
    return lines;
}

TEST(ConjunctionAnalyzer, NumberTwentyOverThePastWeek)
{
    ConjunctionWindow window;
    const auto lines = window.Paint(20, 5);
    ASSERT_GT(lines.size(), 75u);
    EXPECT_EQ(lines[0], "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_EQ(lines[1], "line 38 357 630 357 solid 3 0x007F00");
    // Each number's label takes two lines, tens above units, so number n starts at index 2 + 2(n -
    // 1) and x 56 + 16(n - 1). Number 20 is thus at 40 and 41, x 360, and is the one in another
    // colour.
    EXPECT_EQ(lines[2], "text 56 363 0x00007F \" \"");
    EXPECT_EQ(lines[3], "text 56 376 0x00007F \"1\"");
    EXPECT_EQ(lines[40], "text 360 363 0x00FFFF \"2\"");
    EXPECT_EQ(lines[41], "text 360 376 0x00FFFF \"0\"");
    EXPECT_EQ(lines[42], "text 376 363 0x00007F \"2\"");
    EXPECT_EQ(lines[73], "text 616 376 0x00007F \"6\"");
    EXPECT_EQ(lines[74], "line 40 5 40 356 solid 3 0x007F00");

    std::vector<std::string> expected = {
        "text 55 3 0x00007F \"Past Week - 7 Draws\"",
        "text 480 5 0x00FFFF \"20\"",
        "text 558 5 0x00FFFF \"  3\"",
        "text 420 5 0x7F007F \"Number:\"",
        "text 510 5 0x7F007F \"Drawn:\"",
        "text 590 5 0x7F007F \"Times\"",
        "text 8 189 0x7F007F \"  1\"",
        "line 36 197 40 197 solid 1 0x7F007F",
        "text 8 31 0x7F007F \"  2\"",
        "line 36 39 40 39 solid 1 0x7F007F",
        "text 8 348 0x7F007F \"  0\"",
    };
    // Three draws with five companions each make 15: two numbers twice and eleven once. The range
    // of 2 gives 317 / 2 = 158 pixels per count in whole numbers, so the tops are 355 - 316 = 39
    // and 355 - 158 = 197.
    std::map<int, int> tops = {{21, 39}, {22, 39}};
    for (int n : {8, 13, 14, 24, 25, 26, 28, 29, 30, 31, 36}) {
        tops[n] = 197;
    }
    const auto bars = Bars(20, tops);
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 75, lines.end()), expected);
}

struct ClickCase {
    int x;
    int y;
    int number; // 0: the click is refused
};

TEST(ConjunctionAnalyzer, ClickBandsChooseTheTestedNumber)
{
    // The pairs sit on both sides of each limit: x is accepted from 50 to 625 and y from 31 to
    // 392, ends included. Each number owns 16 pixels of x, so 65 is still number 1 and 66 is
    // already number 2.
    const ClickCase cases[] = {
        {49, 200, 0},
        {50, 200, 1},
        {65, 200, 1},
        {66, 200, 2},
        {625, 200, 36},
        {626, 200, 0},
        {300, 30, 0},
        {300, 31, 16},
        {300, 392, 16},
        {300, 393, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A new window for each case, since an accepted click would otherwise carry over into the
        // next one.
        ConjunctionWindow window;
        window.state.testedNumber = 5;
        window.state.periodChoice = 1;
        window.view->Click(c.x, c.y);
        EXPECT_EQ(window.services.repaints,
            c.number == 0 ? std::vector<WindowKind>{} : std::vector<WindowKind>{kConjunctionAnalyzerKind});
        // The clicked number is looked for in the state only after a paint. After a refused click
        // the paint must leave the preset 5 alone.
        RecordPaint(*window.view);
        EXPECT_EQ(window.state.testedNumber, c.number == 0 ? 5 : c.number);
    }
}

TEST(ConjunctionAnalyzer, TheLastAcceptedClickRulesEveryRepaintUntilARefusedOne)
{
    ConjunctionWindow window;
    window.view->Click(100, 200);
    // Paint writes 9 into the state, yet the view puts the clicked 4 back while painting, and does
    // so again after a change of period. Only the refused click at x 626 lets the 9 stand.
    window.Paint(9, 1);
    EXPECT_EQ(window.state.testedNumber, 4);
    window.Paint(9, 2);
    EXPECT_EQ(window.state.testedNumber, 4);
    window.view->Click(626, 200);
    window.Paint(9, 2);
    EXPECT_EQ(window.state.testedNumber, 9);
}

TEST(ConjunctionAnalyzer, ATestedNumberNotDrawnInThePeriod)
{
    ConjunctionWindow window;
    // The number is padded to two characters and the count to three, so the search text needs its
    // leading blank to match.
    const auto tail = From(window.Paint(1, 5), "text 480 5 0x00FFFF \" 1\"");
    std::vector<std::string> expected = {
        "text 480 5 0x00FFFF \" 1\"",
        "text 558 5 0x00FFFF \"  0\"",
        "text 420 5 0x7F007F \"Number:\"",
        "text 510 5 0x7F007F \"Drawn:\"",
        "text 590 5 0x7F007F \"Times\"",
        "text 8 30 0x7F007F \"  1\"",
        "line 36 38 40 38 solid 1 0x7F007F",
        "text 8 348 0x7F007F \"  0\"",
    };
    // An empty map makes every bar a stub: no number can come up together with one that was not
    // drawn.
    const auto bars = Bars(1, {});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(tail, expected);
}

TEST(ConjunctionAnalyzer, ATestedNumberDrawnOnce)
{
    // Number 2 is drawn only in row 176: 2 4 22 26 27 34.
    ConjunctionWindow window;
    const auto tail = From(window.Paint(2, 5), "text 558 5 0x00FFFF \"  1\"");
    std::vector<std::string> expected = {
        "text 558 5 0x00FFFF \"  1\"",
        "text 420 5 0x7F007F \"Number:\"",
        "text 510 5 0x7F007F \"Drawn:\"",
        "text 590 5 0x7F007F \"Time\"",
        "text 8 30 0x7F007F \"  1\"",
        "line 36 38 40 38 solid 1 0x7F007F",
        "text 8 348 0x7F007F \"  0\"",
    };
    const auto bars = Bars(2, {{4, 38}, {22, 38}, {26, 38}, {27, 38}, {34, 38}});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(tail, expected);
}

TEST(ConjunctionAnalyzer, EqualCountsScaleAsARangeOfOne)
{
    // Number 1 with five others in each of the last 7 draws: every other
    // number comes up once with it.
    ProgramState state = BuiltinState();
    for (int j = 0; j < 7; ++j) {
        auto& numbers = state.recentDraws.Row(176 + j).numbers;
        numbers[0] = 1;
        for (int i = 1; i < 6; ++i) {
            // 5j + i + 1 runs through 2..6 for j = 0 up to 32..36 for j = 6, so the seven rows
            // hold each of 2..36 exactly once beside number 1.
            numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(5 * j + i + 1);
        }
    }
    ConjunctionWindow window(std::move(state));
    const auto tail = From(window.Paint(1, 5), "text 590 5 0x7F007F \"Times\"");
    std::vector<std::string> expected = {
        "text 590 5 0x7F007F \"Times\"",
        "text 8 30 0x7F007F \"  2\"",
        "line 36 38 40 38 solid 1 0x7F007F",
        "text 8 348 0x7F007F \"  1\"",
    };
    // Every companion has the lowest count, 1, which is the base line of the scale, so the bars
    // are stubs although the counts are not zero. The upper label is 2, one above the base.
    const auto bars = Bars(1, {});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(tail, expected);
}

// ---- The figures, as values ----

TEST(ConjunctionFigures, NumberTwentyOverThePastWeek)
{
    const ConjunctionFigures f = CountConjunctions(BuiltinState().recentDraws, 20, 5);
    EXPECT_EQ(f.firstRow, 176);
    EXPECT_EQ(f.timesDrawn, 3);
    // Indexed by number less one. The tested number's own entry stays 0 although it was drawn
    // three times.
    std::array<int, 36> counts{};
    for (int n : {21, 22}) {
        counts[static_cast<std::size_t>(n - 1)] = 2;
    }
    for (int n : {8, 13, 14, 24, 25, 26, 28, 29, 30, 31, 36}) {
        counts[static_cast<std::size_t>(n - 1)] = 1;
    }
    EXPECT_EQ(f.counts, counts);
    EXPECT_EQ(f.highestCount, 2);
    EXPECT_EQ(f.lowestCount, 0);
    EXPECT_EQ(f.pixelsPerCount, 158);
    EXPECT_EQ(f.labelStep, 1);
    // "  1" at y 189 with its tick at 197, "  2" at y 31 with its tick at 39.
    EXPECT_EQ(f.axis, (std::vector<AxisMark>{{1, 158, true}, {2, 316, true}}));
    // The omitted value is a number, while the heights are indexed from 0: entry 20 is number 21,
    // entry 7 is number 8 and entry 0 is number 1.
    EXPECT_EQ(f.bars.omitted, 20);
    EXPECT_EQ(f.bars.heights[20], 316);
    EXPECT_EQ(f.bars.heights[7], 158);
    EXPECT_EQ(f.bars.heights[0], 0);
    EXPECT_FALSE(f.bars.guided[0]);
}

TEST(ConjunctionFigures, TheScaleOfRareAndEqualCompanions)
{
    const struct {
        const char* what;
        int tested;
        int timesDrawn;
        int highest;
        int lowest;
        int pixelsPerCount;
        int companions; // numbers with a bar above the stub
    } cases[] = {
        // Never drawn in the week: highestCount stays 1.
        {"number 1, not drawn", 1, 0, 1, 0, 317, 0},
        // Drawn once, in 2 4 22 26 27 34: its five companions rise 317 pixels.
        {"number 2, drawn once", 2, 1, 1, 0, 317, 5},
    };
    const ProgramState state = BuiltinState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ConjunctionFigures f = CountConjunctions(state.recentDraws, c.tested, 5);
        EXPECT_EQ(f.timesDrawn, c.timesDrawn);
        EXPECT_EQ(f.highestCount, c.highest);
        EXPECT_EQ(f.lowestCount, c.lowest);
        EXPECT_EQ(f.pixelsPerCount, c.pixelsPerCount);
        // With a lowest count of 0 and a highest of 1 the range is one count, so a single mark
        // takes the full 317 pixels in both cases.
        EXPECT_EQ(f.axis, (std::vector<AxisMark>{{1, 317, true}}));
        EXPECT_EQ(std::count(f.bars.guided.begin(), f.bars.guided.end(), true), c.companions);
    }

    // Every other number once with number 1 in the week: no range, scaled as 1.
    ProgramState equal = BuiltinState();
    for (int j = 0; j < 7; ++j) {
        auto& numbers = equal.recentDraws.Row(176 + j).numbers;
        numbers[0] = 1;
        for (int i = 1; i < 6; ++i) {
            numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(5 * j + i + 1);
        }
    }
    const ConjunctionFigures f = CountConjunctions(equal.recentDraws, 1, 5);
    EXPECT_EQ(f.timesDrawn, 7);
    EXPECT_EQ(f.highestCount, 1);
    EXPECT_EQ(f.lowestCount, 1);
    EXPECT_EQ(f.pixelsPerCount, 317);
    // The mark's value counts from the lowest count: 1 + 1 = 2 at the full height, even though no
    // number reaches 2.
    EXPECT_EQ(f.axis, (std::vector<AxisMark>{{2, 317, true}}));
}

TEST(ConjunctionFigures, ClickBands)
{
    const struct {
        int x;
        int number;
    } cases[] = {{50, 1}, {65, 1}, {66, 2}, {81, 2}, {82, 3}, {609, 35}, {610, 36}, {625, 36}};
    // The expected numbers follow (x - 34) / 16 in whole numbers: 609 gives 575 / 16 = 35 and 610
    // gives 36. Only x from 50 to 625 is tried here; refusals are tested through the view's Click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ConjunctionNumberAt(c.x), c.number);
    }
}

} // namespace
} // namespace lumostake
