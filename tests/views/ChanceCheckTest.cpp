// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ChanceCheck.h"

#include "ViewTestSupport.h"
#include "data/DrawCalendar.h"
#include "support/HandMadeHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BlocksInARow;
using testing::BuiltinHistory;
using testing::BuiltinState;
using testing::EveryNumberSixTimes;
using testing::HasLine;
using testing::LinesStarting;
using testing::MakeHistory;
using testing::RecordPaint;
using testing::StubServices;
using testing::TextLine;

constexpr WindowKind kKind = kChanceCheckKind;
using Lines = std::vector<std::string>;

// The chart: the zero line at y 114, +3 at 42 and -3 at 186; the texts
// below it a line of 16 pixels each from y 258.
constexpr int kZeroY = 114;
int TextY(int line)
{
    return 258 + 16 * line;
}
std::string BarX(int m)
{
    return std::to_string(16 * m + 44);
}

// The paint of the chance check on a history and a period.
Lines PaintOf(DrawHistory history, int period)
{
    ProgramState state = BuiltinState();
    state.history = std::move(history);
    state.activeKind = kKind;
    state.periodChoice = static_cast<std::int16_t>(period);
    StubServices services;
    const std::unique_ptr<View> view = MakeChanceCheck({state, services, kKind});
    return RecordPaint(*view);
}

// The lines of number m's bar as the trace has them (a cut bar has two).
Lines BarOf(const Lines& trace, int m)
{
    Lines bar;
    for (const std::string& line : LinesStarting(trace, "line " + BarX(m) + " ")) {
        if (line.find(" solid 3 ") != std::string::npos) {
            bar.push_back(line);
        }
    }
    return bar;
}

// A bar standing whole: from the zero line to its height, or a one-pixel stub.
std::string WholeBar(int m, int height, std::string_view color)
{
    return "line " + BarX(m) + " 114 " + BarX(m) + " " + std::to_string(height == 0 ? kZeroY + 1 : kZeroY - height)
        + " solid 3 " + std::string(color);
}

TEST(ChanceCheck, EveryNumberSixTimesStandsOnTheZeroLine)
{
    const ChanceChart c = ChartOfChance(EveryNumberSixTimes(), 1);
    EXPECT_EQ(c.heights, (std::array<int, 36>{}));
    EXPECT_EQ(c.cut, (std::array<bool, 36>{}));
    EXPECT_EQ(c.marked, (std::array<bool, 36>{}));
    EXPECT_EQ(c.longGap, (std::array<bool, 36>{}));

    const Lines trace = PaintOf(EveryNumberSixTimes(), 1);
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(BarOf(trace, m), Lines{WholeBar(m, 0, "0x7F007F")}) << m;
    }
    // The scale from -3 to +3, every whole value written.
    for (int value = -3; value <= 3; ++value) {
        const std::string text = (value > 0 ? "+" : "") + std::to_string(value);
        EXPECT_TRUE(HasLine(trace, TextLine(8, kZeroY - 24 * value - 8, "0x7F0000", text))) << value;
    }
    EXPECT_TRUE(HasLine(trace, "line 41 66 630 66 dot 1 0x0000FF"));
    EXPECT_TRUE(HasLine(trace, "line 41 162 630 162 dot 1 0x0000FF"));
    EXPECT_TRUE(HasLine(trace, TextLine(400, 6, "0x7F0000", "T = 0.00, 35 Degrees of Freedom")));
    const Lines texts = {
        TextLine(10, TextY(0), "0xFF0000",
            "Verdict: consistent with chance (p = 1.00); about 1 period in 20 is unusual by chance alone."),
        TextLine(10, TextY(1), "0x7F007F", "Numbers outside +/-2: none"),
        TextLine(10, TextY(2), "0x7F0000", "About 1.4 of 36 numbers stand outside +/-2 by chance alone."),
        TextLine(10, TextY(3), "0x7F007F", "Standing out once all 36 are allowed for (red bars): none"),
        TextLine(10, TextY(4), "0x7F0000",
            "Gaps: draws since a number was last drawn; red where so long a gap has a chance below 5 %."),
        TextLine(10, TextY(5), "0x7F007F", "Red gaps: none; chance alone gives 1.6 on an average day."),
        // At least six numbers stayed out of five draws of six.
        TextLine(10, TextY(6), "0x7F007F",
            "Longest gap: number 1, 5 draws; so long a gap among 36 numbers has a chance of 1.00."),
        TextLine(10, TextY(7), "0x7F0000", "Every number's chance in the next draw is 1 in 6, whatever its gap."),
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(HasLine(trace, text)) << text;
    }
}

// The built-in history's last 182 draws: the counts of the frequency
// analyzer's worked example; numbers 4 and 30 outside +-2, yet neither
// stands out once all 36 are allowed for, so no bar is red.
TEST(ChanceCheck, TheBuiltInHistorysPastSixMonths)
{
    const ChanceChart c = ChartOfChance(BuiltinHistory(), 1);
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(c.heights[i], static_cast<int>(std::trunc(c.figures.numbers[i].z * 24))) << i + 1;
    }
    EXPECT_EQ(c.marked, (std::array<bool, 36>{}));
    EXPECT_EQ(c.cut, (std::array<bool, 36>{}));

    const Lines trace = PaintOf(BuiltinHistory(), 1);
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_TRUE(HasLine(trace, TextLine(44, 6, "0x00007F", "Past 6 Months - 182 Draws")));
    EXPECT_TRUE(
        HasLine(trace, TextLine(44, 22, "0x7F0000", "from Thursday August 29, 1996 to Wednesday February 26, 1997")));
    for (const std::string& text : {
             TextLine(10, TextY(0), "0xFF0000",
                 "Verdict: consistent with chance (p = 0.46); about 1 period in 20 is unusual by chance alone."),
             TextLine(10, TextY(1), "0x7F007F", "Numbers outside +/-2: 4, 30"),
             TextLine(10, TextY(2), "0x7F0000", "About 1.7 of 36 numbers stand outside +/-2 by chance alone."),
             TextLine(10, TextY(3), "0x7F007F", "Standing out once all 36 are allowed for (red bars): none"),
             TextLine(10, TextY(5), "0x7F007F",
                 "Red gaps: 5; chance alone gives 1.6 on an average day, and 5 or more with a chance of 0.012."),
             TextLine(10, TextY(6), "0x7F007F",
                 "Longest gap: number 32, 30 draws; so long a gap among 36 numbers has a chance of 0.14."),
         }) {
        EXPECT_TRUE(HasLine(trace, text)) << text;
    }
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(BarOf(trace, m), Lines{WholeBar(m, c.heights[static_cast<std::size_t>(m - 1)], "0x7F007F")}) << m;
    }
    EXPECT_TRUE(HasLine(trace, "line 41 114 630 114 solid 1 0x007F00"));
    // The labels of the numbers, two characters written downwards.
    EXPECT_TRUE(HasLine(trace, TextLine(56, 192, "0x00FFFF", " ")));
    EXPECT_TRUE(HasLine(trace, TextLine(56, 205, "0x00FFFF", "1")));
    EXPECT_TRUE(HasLine(trace, TextLine(616, 192, "0x00FFFF", "3")));
    EXPECT_TRUE(HasLine(trace, TextLine(616, 205, "0x00FFFF", "6")));
    // Every number's gap, centred under it, the odd numbers a row above the
    // even ones, red where it is long.
    for (int m = 1; m <= 36; ++m) {
        const NumberChance& number = c.figures.numbers[static_cast<std::size_t>(m - 1)];
        const std::string gap = std::to_string(number.gap);
        const int x = 16 * m + 44 - 7 * static_cast<int>(gap.size()) / 2;
        EXPECT_TRUE(
            HasLine(trace, TextLine(x, m % 2 == 1 ? 224 : 240, number.gapChance < 0.05 ? "0x0000FF" : "0x7F0000", gap)))
            << m;
    }
}

// Numbers 1..6 drawn 24 times in 72 draws, 7..12 never, 13..18 20 times,
// 19..24 4 times, the rest 12 times: z = +-12 / sqrt 10 = +-3.79 and
// +-8 / sqrt 10 = +-2.53. The first twelve reach past the scale and stand out
// once all 36 are allowed for; the next twelve are outside +-2 but do not.
TEST(ChanceCheck, BarsBeyondTheScaleAreCutAndTheirZWritten)
{
    const DrawHistory history = BlocksInARow({24, 0, 20, 4, 12, 12});
    const ChanceChart c = ChartOfChance(history, 1);
    for (int m = 1; m <= 36; ++m) {
        const auto at = static_cast<std::size_t>(m - 1);
        const int block = (m - 1) / 6;
        EXPECT_EQ(c.cut[at], block < 2) << m;
        EXPECT_EQ(c.marked[at], block < 2) << m;
        const int height = block == 0 ? 72 : block == 1 ? -72 : block == 2 ? 60 : block == 3 ? -60 : 0;
        EXPECT_EQ(c.heights[at], height) << m;
    }

    const Lines trace = PaintOf(history, 1);
    // Above the zero line, cut at +3 (y 42): the bar to y 51, a gap, the end
    // from y 46, two strokes across the gap, and the z under the zero line,
    // the odd numbers' next to it and the even numbers' a row below.
    EXPECT_EQ(BarOf(trace, 1), (Lines{"line 60 114 60 51 solid 3 0x0000FF", "line 60 46 60 42 solid 3 0x0000FF"}));
    EXPECT_TRUE(HasLine(trace, "line 56 52 65 48 solid 1 0x7F0000"));
    EXPECT_TRUE(HasLine(trace, "line 56 49 65 45 solid 1 0x7F0000"));
    EXPECT_TRUE(HasLine(trace, TextLine(48, 116, "0x0000FF", "3.79")));
    EXPECT_TRUE(HasLine(trace, TextLine(64, 129, "0x0000FF", "3.79")));
    // Below it, cut at -3 (y 186), the z over the zero line.
    EXPECT_EQ(
        BarOf(trace, 7), (Lines{"line 156 114 156 177 solid 3 0x0000FF", "line 156 182 156 186 solid 3 0x0000FF"}));
    EXPECT_TRUE(HasLine(trace, "line 152 180 161 176 solid 1 0x7F0000"));
    EXPECT_TRUE(HasLine(trace, TextLine(142, 97, "0x0000FF", "-3.79")));
    EXPECT_TRUE(HasLine(trace, TextLine(158, 84, "0x0000FF", "-3.79")));
    // Outside +-2, not standing out: whole and purple.
    EXPECT_EQ(BarOf(trace, 13), Lines{WholeBar(13, 60, "0x7F007F")});
    EXPECT_EQ(BarOf(trace, 24), Lines{WholeBar(24, -60, "0x7F007F")});
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(1), "0x7F007F",
            "Numbers outside +/-2: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 and 10 more")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(3), "0x7F007F",
            "Standing out once all 36 are allowed for (red bars): 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more")));
}

TEST(ChanceCheck, TheZOfACutBarAsWritten)
{
    const struct {
        double z;
        const char* text;
    } cases[] = {
        {3.7947, "3.79"},
        {-3.7947, "-3.79"},
        {3.0001, "3.00"},
        {-9.994, "-9.99"},
        {9.996, "10"},
        {44.72, "45"},
        {-80.94, "-81"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(CutZText(row.z), row.text) << row.z;
    }
}

TEST(ChanceCheck, EveryNumberOutsideIsNamedUpToFourteen)
{
    // 1..6 in every one of 400 draws: z = +sqrt 2000 = 44.7; the others never:
    // z = -sqrt 80 = -8.94.
    const Lines trace = PaintOf(MakeHistory(400, [](int) { return Block(0); }), 6);
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(1), "0x7F007F",
            "Numbers outside +/-2: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 and 22 more")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(0), "0x0000FF",
            "Verdict: unusual at the 5 % level (p < 0.001); about 1 period in 20 is unusual by chance alone.")));
    EXPECT_TRUE(HasLine(trace, TextLine(44, 6, "0x00007F", "Since February 4, 1991 - 400 Draws")));
    EXPECT_TRUE(HasLine(trace, TextLine(53, 116, "0x0000FF", "45")));
    EXPECT_TRUE(HasLine(trace, TextLine(606, 84, "0x0000FF", "-8.94")));
    // Numbers 7..36 were never drawn: each gap is every draw of the history.
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(6), "0x7F007F",
            "Longest gap: number 7, 400 draws; so long a gap among 36 numbers has a chance below 0.001.")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, TextY(5), "0x7F007F",
            "Red gaps: 30; chance alone gives 1.6 on an average day, and 30 or more with a chance below 0.001.")));
}

TEST(ChanceCheck, LongGapsAreRed)
{
    // Blocks 0..4 once each, then block 5 twenty times: numbers 1..6 last
    // drawn 24 draws ago, 25..30 twenty draws ago.
    const ChanceChart c = ChartOfChance(BlocksInARow({1, 1, 1, 1, 1, 20}), 6);
    for (int m = 1; m <= 36; ++m) {
        const int gap = m > 30 ? 0 : 20 + (30 - m) / 6;
        EXPECT_EQ(c.figures.numbers[static_cast<std::size_t>(m - 1)].gap, gap) << m;
        // (5/6)^17 is the first below 5 %.
        EXPECT_EQ(c.longGap[static_cast<std::size_t>(m - 1)], gap >= 17) << m;
    }
    const Lines trace = PaintOf(BlocksInARow({1, 1, 1, 1, 1, 20}), 6);
    EXPECT_TRUE(HasLine(trace, TextLine(53, 224, "0x0000FF", "24")));
    EXPECT_TRUE(HasLine(trace, TextLine(617, 240, "0x7F0000", "0")));
    EXPECT_TRUE(HasLine(trace, TextLine(6, 232, "0x7F0000", "Gaps")));
    EXPECT_TRUE(
        HasLine(trace, TextLine(10, TextY(0), "0x7F7F7F", "Verdict: the period is too short for the test (n < 36)")));
}

// Periods shorter than 36 draws keep their bars and gaps but have no test:
// no T, no p, no verdict colour. Blank records are no draws.
TEST(ChanceCheck, ShortPeriodsHaveNoTest)
{
    const Lines week = PaintOf(BuiltinHistory(), 5);
    EXPECT_TRUE(HasLine(week, TextLine(44, 6, "0x00007F", "Past Week - 7 Draws")));
    EXPECT_TRUE(HasLine(week, TextLine(400, 6, "0x7F7F7F", "No Test: Fewer than 36 Draws")));
    EXPECT_TRUE(
        HasLine(week, TextLine(10, TextY(0), "0x7F7F7F", "Verdict: the period is too short for the test (n < 36)")));
    // With seven draws z cannot go below -1.18, and chance puts 0.63 numbers
    // outside +-2.
    EXPECT_TRUE(HasLine(
        week, TextLine(10, TextY(2), "0x7F0000", "About 0.6 of 36 numbers stand outside +/-2 by chance alone.")));
    for (const std::string& line : week) {
        EXPECT_EQ(line.find("T = "), std::string::npos) << line;
        EXPECT_EQ(line.find("p = "), std::string::npos) << line;
    }
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(BarOf(week, m).size(), 1U) << m;
    }

    // The last two of 200 records blank.
    const DrawHistory withBlanks = MakeHistory(200, [](int i) { return i >= 198 ? DrawRecord{} : Block(i % 6); });
    const Lines months = PaintOf(withBlanks, 2);
    EXPECT_TRUE(HasLine(months, TextLine(44, 6, "0x00007F", "Past 3 Months - 89 Draws")));
    EXPECT_TRUE(HasLine(months,
        TextLine(44, 22, "0x7F0000",
            "from " + DrawDateText(109, " ") + " to " + DrawDateText(199, " ") + ", 2 Days not Recorded")));

    const Lines blanks = PaintOf(MakeHistory(200, [](int) { return DrawRecord{}; }), 1);
    EXPECT_TRUE(HasLine(blanks, TextLine(44, 6, "0x00007F", "Past 6 Months - 0 Draws")));
    EXPECT_TRUE(HasLine(blanks, TextLine(400, 6, "0x7F7F7F", "No Test: Fewer than 36 Draws")));
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(BarOf(blanks, m), Lines{WholeBar(m, 0, "0x7F007F")}) << m;
    }
    EXPECT_TRUE(HasLine(blanks,
        TextLine(10, TextY(6), "0x7F007F",
            "Longest gap: number 1, 0 draws; so long a gap among 36 numbers has a chance of 1.00.")));
}

} // namespace
} // namespace lumostake
