// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Patterns.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::StubServices;
using testing::TraceLine;

// Checks the window that plots the last 182 draws as columns of ticks, one tick for each drawn
// number. The window tests build a view over a program state and stub services, record its drawing
// as text lines and compare them with coordinates worked out here. A click only stores its
// position and asks for the routine that shows the indicated number; that routine turns the
// position into a number, clears it and draws the ticks. The last tests check the same figures and
// row bands as plain values, without a view.
constexpr WindowKind kKind = kPatternsKind;

// The window as the program opens it: no pending click.
ProgramState OpenedState(ProgramState state)
{
    state.activeKind = kKind;
    state.periodChoice = 1;
    // -1 stands for no pending click. With a position inside the rows left here, the first paint
    // would replace the tested number.
    state.clickY = -1;
    return state;
}

// k is the draw's column and v the number's row, both counted from 1. Tick(1, 4) has its left edge
// at 3 x 1 + 45 = 48 and its top at 9 x 4 + 24 = 60.
std::string Tick(int k, int v, const char* color)
{
    return TraceLine("fillframe", {3 * k + 45, 9 * v + 24, 3 * k + 46, 9 * v + 30, 1}, color);
}

// Keeps the order of the trace: draw by draw, and ascending within a draw. The window's border is
// traced as "frame", so the prefix does not pick it up.
std::vector<std::string> Ticks(const std::vector<std::string>& trace)
{
    std::vector<std::string> ticks;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(ticks),
        [](const std::string& line) { return line.starts_with("fillframe "); });
    return ticks;
}

long CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

TEST(Patterns, PaintDrawsTheStaticPartThenTheIndicatedNumber)
{
    ProgramState state = OpenedState(BuiltinState());
    StubServices services;
    auto view = MakePatterns({state, services, kKind});
    EXPECT_EQ(view->PaintEndsWith(), command::kShowIndicatedNumber);

    const auto trace = RecordPaint(*view);
    // The border, 182 scale marks, four captions, the indicated number and six ticks a draw make
    // 1280 lines. A wrong count has to end the test here, since the fixed indexes below could read
    // past the end.
    ASSERT_EQ(trace.size(), 1u + 182u + 4u + 1u + 182u * 6u);
    EXPECT_EQ(trace[0], "frame 1 1 636 438 3 0xFF007F");
    EXPECT_EQ(trace[1], "line 48 358 48 363 solid 1 0x00007F");
    EXPECT_EQ(trace[182], "line 591 358 591 363 solid 1 0x00007F");
    const std::vector<std::string> texts(trace.begin() + 183, trace.begin() + 188);
    EXPECT_EQ(texts,
        (std::vector<std::string>{
            "text 47 370 0x7F0000 \"<-6 Months Back\"",
            "text 531 370 0x7F0000 \"Present->\"",
            "text 270 370 0xFF0000 \"6 Month Draws\"",
            "text 480 7 0x00007F \"Indicated Number:\"",
            "text 604 7 0x00FFFF \" 1 \"",
        }));
    // Row 1 is draw 2033 (4 8 9 18 27 30), row 182 draw 2214 (3 8 24 25 29 34).
    EXPECT_EQ(trace[188], Tick(1, 4, "0x7F007F"));
    EXPECT_EQ(trace[193], Tick(1, 30, "0x7F007F"));
    EXPECT_EQ(trace.back(), Tick(182, 34, "0x7F007F"));
    EXPECT_EQ(state.testedNumber, 1);
}

TEST(Patterns, TheIndicatedNumberHasYellowTicksAndTheOthersDarkMagenta)
{
    ProgramState state = OpenedState(BuiltinState());
    // 8 is in both the first and the last draw, so this one number checks both ends of the plot.
    state.testedNumber = 8;
    StubServices services;
    auto view = MakePatterns({state, services, kKind});

    const auto ticks = Ticks(RecordInternal(*view, command::kShowIndicatedNumber));
    ASSERT_EQ(ticks.size(), 182u * 6u);
    EXPECT_EQ(ticks[0], Tick(1, 4, "0x7F007F"));
    EXPECT_EQ(ticks[1], Tick(1, 8, "0x00FFFF"));
    EXPECT_EQ(ticks[2], Tick(1, 9, "0x7F007F"));
    // Row 182 begins at index 181 x 6 = 1086 and 8 is its second number, which gives 1087 = 182 x
    // 6 - 5.
    EXPECT_EQ(ticks[182 * 6 - 5], Tick(182, 8, "0x00FFFF"));
    int rowsWith8 = 0;
    for (int k = 1; k <= 182; ++k) {
        rowsWith8 += state.recentDraws.Row(k).Contains(8) ? 1 : 0;
    }
    const long yellow
        = std::count_if(ticks.begin(), ticks.end(), [](const std::string& line) { return line.ends_with("0x00FFFF"); });
    EXPECT_EQ(yellow, rowsWith8);
    for (const auto& tick : ticks) {
        int left = 0;
        int top = 0;
        ASSERT_EQ(std::sscanf(tick.c_str(), "fillframe %d %d", &left, &top), 2);
        // This compares both ways: a yellow tick has to lie at top 96, the row of number 8, and a
        // tick at top 96 has to be yellow.
        EXPECT_EQ(tick.ends_with("0x00FFFF"), top == 9 * 8 + 24) << tick;
    }
}

TEST(Patterns, TheIndicatedNumberIsWrittenInThreeCharacters)
{
    // The number is right-aligned in two places and followed by a space. 9 and 10 lie on either
    // side of the change in padding.
    const struct {
        int number;
        const char* text;
    } cases[] = {{1, "\" 1 \""}, {7, "\" 7 \""}, {9, "\" 9 \""}, {10, "\"10 \""}, {12, "\"12 \""}, {36, "\"36 \""}};
    ProgramState state = OpenedState(BuiltinState());
    StubServices services;
    auto view = MakePatterns({state, services, kKind});
    for (const auto& c : cases) {
        // The view is made once, before the loop, so a new number reaches it through the state
        // they share.
        state.testedNumber = static_cast<std::int16_t>(c.number);
        const auto trace = RecordInternal(*view, command::kShowIndicatedNumber);
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace[0], std::string("text 604 7 0x00FFFF ") + c.text) << c.number;
    }
}

TEST(Patterns, AClickOnTheRowsSelectsTheRowsNumberAndAnyOtherClickNothing)
{
    // The rows cover y = 30 to 353, and the cases lie just inside and just outside both ends.
    // After an ignored click the number is still the 5 set below.
    const struct {
        int y;
        bool pending;
        int number; // after the routine has run
    } cases[] = {
        {29, false, 5},
        {30, true, 1},
        {38, true, 1},
        {39, true, 2},
        {353, true, 36},
        {354, false, 5},
        {375, false, 5},
    };
    for (const auto& c : cases) {
        ProgramState state = OpenedState(BuiltinState());
        state.testedNumber = 5;
        StubServices services;
        auto view = MakePatterns({state, services, kKind});

        view->Click(300, c.y);
        EXPECT_EQ(state.clickX, 300) << c.y;
        EXPECT_EQ(state.clickY, c.pending ? c.y : -1) << c.y;
        // The stub notes the command without running it, which is why the position is still
        // pending at this point.
        EXPECT_EQ(services.internals, c.pending ? std::vector<int>{command::kShowIndicatedNumber} : std::vector<int>{})
            << c.y;
        // The routine that the click sends, or a later repaint, applies what is pending.
        const auto trace = RecordPaint(*view);
        EXPECT_EQ(state.testedNumber, c.number) << c.y;
        EXPECT_EQ(state.clickY, -1) << c.y;
        std::string shown = "0x00FFFF \"";
        if (c.number < 10) {
            shown += ' ';
        }
        shown += std::to_string(c.number);
        shown += " \"";
        EXPECT_EQ(CountOf(trace, TraceLine("text", {604, 7}, shown)), 1) << c.y;
    }
}

TEST(Patterns, TheXOfAClickPlaysNoPart)
{
    // 47 is left of the first column at x = 48, and 637 is right of the last one at 591. The y
    // used below is 268, inside the band 264 to 272 of number 27.
    for (const int x : {0, 47, 49, 637}) {
        ProgramState state = OpenedState(BuiltinState());
        StubServices services;
        auto view = MakePatterns({state, services, kKind});
        view->Click(x, 9 * 27 + 25);
        RecordInternal(*view, command::kShowIndicatedNumber);
        EXPECT_EQ(state.testedNumber, 27) << x;
    }
}

TEST(Patterns, ABlankDrawAndAnAbsentNumberDrawNoTick)
{
    ProgramState state = OpenedState(ProgramState{});
    // 7 is in neither of the two draws filled in below, so no tick may turn yellow.
    state.testedNumber = 7;
    state.recentDraws.Row(5) = DrawRecord{{1, 2, 3, 4, 5, 6}};
    state.recentDraws.Row(182) = DrawRecord{{31, 32, 33, 34, 35, 36}};
    StubServices services;
    auto view = MakePatterns({state, services, kKind});

    const auto ticks = Ticks(RecordInternal(*view, command::kShowIndicatedNumber));
    std::vector<std::string> expected;
    for (int v = 1; v <= 6; ++v) {
        expected.push_back(Tick(5, v, "0x7F007F"));
    }
    for (int v = 31; v <= 36; ++v) {
        expected.push_back(Tick(182, v, "0x7F007F"));
    }
    EXPECT_EQ(ticks, expected);
}

// ---- The figures, as values ----

TEST(PatternFigures, TheLast182DrawsOldestFirst)
{
    const ProgramState state = BuiltinState();
    const PatternFigures f = PatternOf(state.recentDraws, 7);
    EXPECT_EQ(f.indicatedNumber, 7);
    EXPECT_EQ(f.columns.front(), (DrawRecord{{4, 8, 9, 18, 27, 30}}));
    EXPECT_EQ(f.columns.back(), (DrawRecord{{3, 8, 24, 25, 29, 34}}));
    // A row holds a tick for each draw of the number: the six months' counts.
    EXPECT_EQ(f.ticks[3], 44);
    // The counts are indexed from 0, so entry 14 belongs to number 15 and entry 3 above to number
    // 4.
    EXPECT_EQ(f.ticks[14], 22);
    int total = 0;
    for (int ticks : f.ticks) {
        total += ticks;
    }
    EXPECT_EQ(total, 6 * 182);
}

TEST(PatternFigures, ABlankDrawHasNoTick)
{
    ProgramState state = BuiltinState();
    for (int k = 1; k <= 182; ++k) {
        state.recentDraws.Row(k) = k == 5 ? DrawRecord{{1, 2, 3, 4, 5, 6}} : DrawRecord{};
    }
    const PatternFigures f = PatternOf(state.recentDraws, 7);
    EXPECT_EQ(f.ticks[0], 1);
    EXPECT_EQ(f.ticks[6], 0);
    // A blank draw keeps its column; without it the later draws would move to the left.
    EXPECT_TRUE(f.columns[0].IsBlank());
}

TEST(PatternFigures, RowBands)
{
    // Number v owns y = 9v + 21 to 9v + 29, so 39 to 47 gives 2 and 345 to 353 gives 36.
    const struct {
        int y;
        int number;
    } cases[] = {{30, 1}, {38, 1}, {39, 2}, {47, 2}, {48, 3}, {344, 35}, {345, 36}, {353, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(PatternNumberAt(c.y), c.number);
    }
}

} // namespace
} // namespace lumostake
