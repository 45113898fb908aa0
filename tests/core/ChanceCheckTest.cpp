/*
 * Tests the chance check at two levels: the figures and pixel heights that ChartOfChance works out
 * from a history and a period, and the text trace of what the view paints. PaintOf produces that
 * trace for a history, and Bars picks the bars of the 36 numbers out of it. Most histories are
 * built from blocks of six consecutive numbers, so that counts and gaps can be worked out by hand.
 * Period 6 takes in the whole history, while the shorter periods count back from its newest
 * record.
 */
#include "views/ChanceCheck.h"

#include "core/HandMadeHistory.h"
#include "core/ViewTestSupport.h"
#include "data/DrawCalendar.h"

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

// The paint of the chance check on a history and a period.
Lines PaintOf(DrawHistory history, int period)
{
    // The built-in state supplies everything but the history, kind and period set below. State and
    // services are declared before the view, so they are destroyed after it.
    ProgramState state = BuiltinState();
    state.history = std::move(history);
    state.activeKind = kKind;
    state.periodChoice = static_cast<std::int16_t>(period);
    StubServices services;
    const std::unique_ptr<View> view = MakeChanceCheck({state, services, kKind});
    return RecordPaint(*view);
}

// The bars as the trace has them, number 1 first: "x y1 x y2 pen".
Lines Bars(const Lines& trace)
{
    Lines bars;
    for (const std::string& line : LinesStarting(trace, "line ")) {
        // A bar is three pixels wide and has an end on the zero line at y 130. The zero line
        // itself has a one-pixel pen and drops out. Bars stand at x 60 to 620, so leaving out x 40
        // cannot lose one.
        if (line.find(" solid 3 ") != std::string::npos && line.find(" 130 ") != std::string::npos
            && line.find("line 40 ") == std::string::npos) {
            bars.push_back(line);
        }
    }
    // The view paints number 36 first; after the reversal index m - 1 holds number m, which the
    // tests rely on.
    std::reverse(bars.begin(), bars.end());
    return bars;
}

// In 36 draws of six numbers each number is expected 36 * 6 / 36 = 6 times, which is just what it
// gets. Every z is therefore 0, and so is T.
TEST(ChanceCheck, EveryNumberSixTimesStandsOnTheZeroLine)
{
    const ChanceChart c = ChartOfChance(EveryNumberSixTimes(), 1);
    // 30 pixels for each unit of z, so z = 3 reaches the full height of 90. The scale stays at 30
    // here although the largest |z| is 0, where 90 / largest would have no value.
    EXPECT_EQ(c.scale, 30.0);
    EXPECT_EQ(c.guideHeight, 60);
    EXPECT_EQ(c.heights, (std::array<int, 36>{}));
    EXPECT_EQ(c.outside, (std::array<bool, 36>{}));
    EXPECT_EQ(c.longGap, (std::array<bool, 36>{}));
    // Numbers 1..6 were drawn five draws before the newest, the longest gap.
    EXPECT_EQ(c.longestGapNumber, 1);
    EXPECT_EQ(c.labelStep, 1);
    const std::vector<AxisMark> axis = {
        {-3, -90, true}, {-2, -60, true}, {-1, -30, true}, {0, 0, true}, {1, 30, true}, {2, 60, true}, {3, 90, true}};
    EXPECT_EQ(c.axis, axis);

    const Lines trace = PaintOf(EveryNumberSixTimes(), 1);
    const Lines bars = Bars(trace);
    ASSERT_EQ(bars.size(), 36U);
    for (int m = 1; m <= 36; ++m) {
        const std::string x = std::to_string(16 * m + 44);
        // A bar of height 0 still runs one pixel down, to y 131.
        EXPECT_EQ(bars[static_cast<std::size_t>(m - 1)], "line " + x + " 130 " + x + " 131 solid 3 0x7F007F") << m;
    }
    EXPECT_TRUE(HasLine(trace, TextLine(10, 298, "0xFF0000", "Verdict: consistent with chance (p = 1.00)")));
    EXPECT_TRUE(HasLine(trace, TextLine(400, 6, "0x7F0000", "T = 0.00, 35 Degrees of Freedom")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 316, "0x7F007F", "Numbers outside +/-2: none")));
    // Numbers 1 to 6 share the gap of five draws, and the lowest of them is named. (5/6)^5 =
    // 3125/7776 = 0.4019.
    EXPECT_TRUE(HasLine(trace,
        TextLine(
            10, 370, "0x7F007F", "Longest gap: number 1, 5 draws; the chance of a gap so long is (5/6)^5 = 0.4019.")));
}

// The built-in history's last 182 draws: the counts of the frequency
// analyzer's worked example, numbers 4 and 30 outside +-2.
TEST(ChanceCheck, TheBuiltInHistorysPastSixMonths)
{
    const ChanceChart c = ChartOfChance(BuiltinHistory(), 1);
    EXPECT_EQ(c.scale, 30.0);
    for (std::size_t i = 0; i < 36; ++i) {
        const double z = c.figures.numbers[i].z;
        // Truncation goes towards zero on both sides: z = 1.99 gives 59.7 and so 59, and z = -1.99
        // gives -59, both short of the guide line at 60.
        EXPECT_EQ(c.heights[i], static_cast<int>(std::trunc(z * 30))) << i + 1;
        EXPECT_EQ(c.outside[i], std::fabs(z) > 2) << i + 1;
    }
    EXPECT_EQ(NumbersOutside(c.figures), (std::vector<int>{4, 30}));

    const Lines trace = PaintOf(BuiltinHistory(), 1);
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_TRUE(HasLine(trace, TextLine(44, 6, "0x00007F", "Past 6 Months - 182 Draws")));
    EXPECT_TRUE(
        HasLine(trace, TextLine(44, 22, "0x7F0000", "from Thursday August 29, 1996 to Wednesday February 26, 1997")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 298, "0xFF0000", "Verdict: " + ChanceVerdict(c.figures))));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 316, "0x7F007F", "Numbers outside +/-2: 4, 30")));
    // A normal z lies beyond +-2 with a chance of about 4.55 %, and 36 * 0.0455 = 1.6, hence about
    // 2.
    EXPECT_TRUE(
        HasLine(trace, TextLine(10, 334, "0x7F0000", "About 2 of 36 numbers stand outside +/-2 by chance alone.")));
    const Lines bars = Bars(trace);
    ASSERT_EQ(bars.size(), 36U);
    for (int m = 1; m <= 36; ++m) {
        const std::string x = std::to_string(16 * m + 44);
        const int height = c.heights[static_cast<std::size_t>(m - 1)];
        // Colors are written blue, green, red, so 0x0000FF is red.
        const std::string color = m == 4 || m == 30 ? "0x0000FF" : "0x7F007F";
        // y grows downwards: a height of 45 ends at y 85, a height of -45 at y 175.
        EXPECT_EQ(bars[static_cast<std::size_t>(m - 1)],
            "line " + x + " 130 " + x + " " + std::to_string(height == 0 ? 131 : 130 - height) + " solid 3 " + color)
            << m;
    }
    // The zero line and the guide lines at +-2.
    EXPECT_TRUE(HasLine(trace, "line 41 130 630 130 solid 1 0x007F00"));
    EXPECT_TRUE(HasLine(trace, "line 41 70 630 70 dot 1 0x0000FF"));
    EXPECT_TRUE(HasLine(trace, "line 41 190 630 190 dot 1 0x0000FF"));
    // The labels of the numbers, two characters written downwards.
    EXPECT_TRUE(HasLine(trace, TextLine(56, 226, "0x00FFFF", " ")));
    EXPECT_TRUE(HasLine(trace, TextLine(56, 239, "0x00FFFF", "1")));
    EXPECT_TRUE(HasLine(trace, TextLine(616, 226, "0x00FFFF", "3")));
    EXPECT_TRUE(HasLine(trace, TextLine(616, 239, "0x00FFFF", "6")));
    // Every number's gap, the odd numbers a row above the even ones.
    for (int m = 1; m <= 36; ++m) {
        const NumberChance& number = c.figures.numbers[static_cast<std::size_t>(m - 1)];
        const std::string gap = std::to_string(number.gap);
        // Centers the gap under its bar at seven pixels a character. The product is halved as an
        // integer: one digit moves it 3 pixels left, two digits 7, so "24" under number 1 starts
        // at 60 - 7 = 53.
        const int x = 16 * m + 44 - 7 * static_cast<int>(gap.size()) / 2;
        EXPECT_TRUE(
            HasLine(trace, TextLine(x, m % 2 == 1 ? 258 : 274, number.gapChance < 0.05 ? "0x0000FF" : "0x7F0000", gap)))
            << m;
    }
}

// A history far from chance: the axis is scaled to the largest |z| and its
// marks spread out to 1, 2, 5, 10, 20, 50, ... of z.
TEST(ChanceCheck, TheScaleShrinksToTheLargestZ)
{
    struct Row {
        const char* name = "";
        DrawHistory history;
        int tickStep = 0;
        int labelStep = 0;
    };
    const Row rows[] = {
        {"a block forty times in 41 draws", BlocksInARow({40, 0, 0, 0, 0, 1}), 1, 5},
        {"one block in every draw of 32,763", MakeHistory(32763, [](int) { return Block(0); }), 20, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Period 6 is needed to keep all the draws; period 1 would cut the long history down to
        // its newest records.
        const ChanceChart c = ChartOfChance(row.history, 6);
        double largest = 0;
        for (const NumberChance& number : c.figures.numbers) {
            largest = std::max(largest, std::fabs(number.z));
        }
        EXPECT_DOUBLE_EQ(c.scale, 90 / largest);
        const auto [lowest, highest] = std::minmax_element(c.heights.begin(), c.heights.end());
        EXPECT_GE(*lowest, -90);
        EXPECT_LE(*highest, 90);
        // Truncation may cost the tallest bar a pixel: 90 / largest * largest can come out just
        // below 90 and give 89.
        EXPECT_GE(std::max(-*lowest, *highest), 89);
        EXPECT_EQ(c.labelStep, row.labelStep);
        ASSERT_GE(c.axis.size(), 3U);
        EXPECT_EQ(c.axis[1].value - c.axis[0].value, row.tickStep);
        for (const AxisMark& mark : c.axis) {
            EXPECT_EQ(mark.height, static_cast<int>(std::trunc(mark.value * c.scale))) << mark.value;
            EXPECT_LE(std::abs(mark.height), 90) << mark.value;
            // The remainder is 0 for negative multiples as well, so labels lie evenly on both
            // sides of zero.
            EXPECT_EQ(mark.labelled, mark.value % row.labelStep == 0) << mark.value;
        }
        // The axis must also be filled: one more mark above the last would pass 90.
        EXPECT_GT(c.axis.back().height + row.tickStep * c.scale, 90);
        EXPECT_EQ(c.guideHeight, static_cast<int>(std::trunc(2 * c.scale)));
    }
}

TEST(ChanceCheck, EveryNumberOutsideIsNamedUpToFourteen)
{
    // Numbers 1 to 6 come in all 400 draws and the other 30 in none, so all 36 stand outside.
    // Fourteen are named, which leaves 22.
    const Lines trace = PaintOf(MakeHistory(400, [](int) { return Block(0); }), 6);
    EXPECT_TRUE(HasLine(trace,
        TextLine(
            10, 316, "0x7F007F", "Numbers outside +/-2: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 and 22 more")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 298, "0x0000FF", "Verdict: unusual at the 5 % level (p < 0.001)")));
    EXPECT_TRUE(HasLine(trace, TextLine(44, 6, "0x00007F", "Since February 4, 1991 - 400 Draws")));
    // Numbers 7..36 were never drawn: each gap is every draw of the history.
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 370, "0x7F007F",
            "Longest gap: number 7, 400 draws; the chance of a gap so long is (5/6)^400 = below 0.0001.")));
}

TEST(ChanceCheck, LongGapsAreRed)
{
    // Blocks 0..4 once each, then block 5 twenty times: numbers 1..6 last
    // drawn 24 draws ago, 25..30 twenty draws ago.
    const ChanceChart c = ChartOfChance(BlocksInARow({1, 1, 1, 1, 1, 20}), 6);
    for (int m = 1; m <= 36; ++m) {
        // Integer division steps the gap by one for each block: m = 1 gives 20 + 29 / 6 = 24, m =
        // 24 gives 21 and m = 25 gives 20.
        const int gap = m > 30 ? 0 : 20 + (30 - m) / 6;
        EXPECT_EQ(c.figures.numbers[static_cast<std::size_t>(m - 1)].gap, gap) << m;
        // (5/6)^17 is the first below 5 %.
        EXPECT_EQ(c.longGap[static_cast<std::size_t>(m - 1)], gap >= 17) << m;
    }
    EXPECT_EQ(c.longestGapNumber, 1);
    const Lines trace = PaintOf(BlocksInARow({1, 1, 1, 1, 1, 20}), 6);
    EXPECT_TRUE(HasLine(trace, TextLine(53, 258, "0x0000FF", "24")));
    EXPECT_TRUE(HasLine(trace, TextLine(617, 274, "0x7F0000", "0")));
    EXPECT_TRUE(HasLine(trace, TextLine(6, 266, "0x7F0000", "Gaps")));
    // Only 25 draws, so there is no verdict, yet long gaps are still painted red.
    EXPECT_TRUE(
        HasLine(trace, TextLine(10, 298, "0x7F7F7F", "Verdict: the period is too short for the test (n < 36)")));
}

// Periods shorter than 36 draws still show their figures; blank records are
// no draws, and a period of blanks alone has nothing to show but zeros.
TEST(ChanceCheck, ShortPeriodsAndBlankRecords)
{
    const Lines week = PaintOf(BuiltinHistory(), 5);
    EXPECT_TRUE(HasLine(week, TextLine(44, 6, "0x00007F", "Past Week - 7 Draws")));
    EXPECT_TRUE(HasLine(week, TextLine(10, 298, "0x7F7F7F", "Verdict: the period is too short for the test (n < 36)")));
    EXPECT_EQ(Bars(week).size(), 36U);

    // The last two of 200 records blank.
    const DrawHistory withBlanks = MakeHistory(200, [](int i) { return i >= 198 ? DrawRecord{} : Block(i % 6); });
    // Three months are 91 records, 109 to 199. The two blanks count towards that span and its
    // dates but not as draws, which leaves 89.
    const Lines months = PaintOf(withBlanks, 2);
    EXPECT_TRUE(HasLine(months, TextLine(44, 6, "0x00007F", "Past 3 Months - 89 Draws")));
    EXPECT_TRUE(HasLine(months,
        TextLine(44, 22, "0x7F0000",
            "from " + DrawDateText(109, " ") + " to " + DrawDateText(199, " ") + ", 2 Days not Recorded")));

    // With no draws at all, nothing may be divided by the count: T and every bar come out as 0,
    // and the gap of 0 has the chance (5/6)^0 = 1.
    const Lines blanks = PaintOf(MakeHistory(200, [](int) { return DrawRecord{}; }), 1);
    EXPECT_TRUE(HasLine(blanks, TextLine(44, 6, "0x00007F", "Past 6 Months - 0 Draws")));
    EXPECT_TRUE(HasLine(blanks, TextLine(400, 6, "0x7F0000", "T = 0.00, 35 Degrees of Freedom")));
    const Lines bars = Bars(blanks);
    ASSERT_EQ(bars.size(), 36U);
    for (int m = 1; m <= 36; ++m) {
        const std::string x = std::to_string(16 * m + 44);
        EXPECT_EQ(bars[static_cast<std::size_t>(m - 1)], "line " + x + " 130 " + x + " 131 solid 3 0x7F007F") << m;
    }
    EXPECT_TRUE(HasLine(blanks,
        TextLine(
            10, 370, "0x7F007F", "Longest gap: number 1, 0 draws; the chance of a gap so long is (5/6)^0 = 1.0000.")));
}

} // namespace
} // namespace lumostake
