// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/OverdueChart.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordPaint;
using testing::StubServices;

// Tests the overdue chart from two sides: the text lines recorded from a paint, and the figures
// RateOverdue returns for the same draws. The painting tests open an OverdueWindow, change its
// state where needed, and compare the recorded lines with strings from Bar and Guide, with
// BarsFrom cutting off the frame and axes. The two sides meet in the heights: number 1 has height
// 324 in the figures and a bar top of 355 - 324 = 31 in the paint.
struct OverdueWindow {
    std::vector<std::string> Paint() { return RecordPaint(*view); }

    ProgramState state = BuiltinState();
    StubServices services;
    // Must stay the last member: its initializer uses state and services, which are built in
    // declaration order, and it is destroyed before them.
    std::unique_ptr<View> view = MakeOverdueChart({state, services, kOverdueChartKind});
};

// The bar runs up from y 355, so a height h above 0 gives top = 355 - h. A height of 0 is painted
// with top 356, not 355.
std::string Bar(int number, int top)
{
    const std::string x = std::to_string(16 * number + 44);
    return "line " + x + " 355 " + x + " " + std::to_string(top) + " solid 3 0x00007F";
}

// The guide runs from the rating axis to the bar's own x, one pixel above its top, so callers pass
// top - 1.
std::string Guide(int number, int y)
{
    return "line 45 " + std::to_string(y) + " " + std::to_string(16 * number + 44) + " " + std::to_string(y)
        + " dot 1 0xFF00FF";
}

// The 36 bars, 36 first, each with the line that follows it (the guide line
// or the next bar).
std::vector<std::string> BarsFrom(const std::vector<std::string>& lines)
{
    // Counts the matching lines and takes that many from the end, which is right only while the
    // bars and guides are the last things painted.
    return {lines.end()
            - std::count_if(lines.begin(), lines.end(),
                [](const std::string& line) {
                    return line.ends_with("solid 3 0x00007F") || line.ends_with("dot 1 0xFF00FF");
                }),
        lines.end()};
}

TEST(OverdueChart, FrameLabelsAndRatingAxis)
{
    OverdueWindow window;
    const auto lines = window.Paint();
    ASSERT_GT(lines.size(), 96u);
    EXPECT_EQ(lines[0], "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_EQ(lines[1], "line 38 357 630 357 solid 3 0x007F00");
    // Two lines for a number n, tens then units, at indexes 2n and 2n + 1 and x = 16n + 40; number
    // 36 is at 72 and 73.
    EXPECT_EQ(lines[2], "text 56 363 0x00FFFF \" \"");
    EXPECT_EQ(lines[3], "text 56 376 0x00FFFF \"1\"");
    EXPECT_EQ(lines[72], "text 616 363 0x00FFFF \"3\"");
    EXPECT_EQ(lines[73], "text 616 376 0x00FFFF \"6\"");
    EXPECT_EQ(lines[74], "line 40 5 40 356 solid 3 0x007F00");
    const std::vector<std::string> axis = {
        "text 18 347 0x00007F \" 0\"",
        "text 18 314 0x00007F \" 1\"",
        "line 36 322 39 322 solid 1 0xFF0000",
        "text 18 281 0x00007F \" 2\"",
        "line 36 289 39 289 solid 1 0xFF0000",
        "text 18 248 0x00007F \" 3\"",
        "line 36 256 39 256 solid 1 0xFF0000",
        "text 18 215 0x00007F \" 4\"",
        "line 36 223 39 223 solid 1 0xFF0000",
        "text 18 182 0x00007F \" 5\"",
        "line 36 190 39 190 solid 1 0xFF0000",
        "text 18 149 0x00007F \" 6\"",
        "line 36 157 39 157 solid 1 0xFF0000",
        "text 18 116 0x00007F \" 7\"",
        "line 36 124 39 124 solid 1 0xFF0000",
        "text 18 83 0x00007F \" 8\"",
        "line 36 91 39 91 solid 1 0xFF0000",
        "text 18 50 0x00007F \" 9\"",
        "line 36 58 39 58 solid 1 0xFF0000",
        "text 18 17 0x00007F \"10\"",
        "line 36 25 39 25 solid 1 0xFF0000",
    };
    // 21 lines: the label 0 without a tick, then label and tick for 1 to 10. A unit is 33 pixels,
    // so the tick of 10 is at 355 - 330 = 25.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 75, lines.begin() + 96), axis);
    EXPECT_EQ(BarsFrom(lines).size(), lines.size() - 96);
}

struct BarCase {
    int number;
    int top;
};

TEST(OverdueChart, BarsOfTheWorkedExample)
{
    const BarCase cases[] = {
        {1, 31}, // the largest score: 324 pixels
        {9, 43}, // 9 and 35 differ in score but share a bar
        {20, 327},
        {22, 356}, // the smallest score: a stub
        {35, 43},
    };
    OverdueWindow window;
    const auto lines = window.Paint();
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.number);
        const auto bar = std::find(lines.begin(), lines.end(), Bar(c.number, c.top));
        ASSERT_NE(bar, lines.end());
        if (c.top == 356) {
            // A stub has no guide, and the bars go from 36 down to 1, so the bar of 21 comes
            // straight after that of 22.
            EXPECT_EQ(*(bar + 1), Bar(c.number - 1, 239));
        } else {
            ASSERT_NE(bar + 1, lines.end());
            EXPECT_EQ(*(bar + 1), Guide(c.number, c.top - 1));
        }
    }
    EXPECT_EQ(lines.back(), Guide(1, 30));
}

TEST(OverdueChart, BarsAreMultiplesOfFourAndOnlyTheLowestIsAStub)
{
    OverdueWindow window;
    const auto bars = BarsFrom(window.Paint());
    int stubs = 0;
    int count = 0;
    for (const std::string& line : bars) {
        // Skips the guides, whose end y is not a bar top.
        if (!line.ends_with("solid 3 0x00007F")) {
            continue;
        }
        ++count;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int top = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "line %d %d %d %d", &x1, &y1, &x2, &top), 4) << line;
        EXPECT_EQ(x1, x2);
        EXPECT_EQ(y1, 355);
        // The stub is set apart because 355 - 356 = -1 would fail the multiple-of-four check.
        if (top == 356) {
            ++stubs;
        } else {
            EXPECT_EQ((355 - top) % 4, 0) << line;
            EXPECT_LE(355 - top, 331) << line;
        }
    }
    EXPECT_EQ(count, 36);
    EXPECT_EQ(stubs, 1);
}

TEST(OverdueChart, ReadsNeitherTheTestedNumberNorThePeriod)
{
    OverdueWindow window;
    const auto first = window.Paint();
    // The same view paints before and after these changes, so a chart that used one of these
    // values could give different lines.
    window.state.testedNumber = 17;
    window.state.periodChoice = 5;
    window.state.recentDraws.Row(RecentDraws::kEntryRow).numbers = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(window.Paint(), first);
}

TEST(OverdueChart, BlankDrawsCountForNoNumber)
{
    // 182 blanks: every score is 2.5, nothing is below 0, so there is no
    // shift; pixelsPerUnit 132 and every bar 328 pixels high.
    OverdueWindow window;
    for (int r = 1; r <= 182; ++r) {
        window.state.recentDraws.Row(r) = DrawRecord{};
    }
    std::vector<std::string> expected;
    // The height agrees with 331 / 2.5 = 132.4, cut to 132 pixels per unit; 132 x 2.5 = 330, cut
    // to a multiple of four, is 328. The top is then 355 - 328 = 27 and the guide is at 26.
    for (int n = 36; n >= 1; --n) {
        expected.push_back(Bar(n, 27));
        expected.push_back(Guide(n, 26));
    }
    EXPECT_EQ(BarsFrom(window.Paint()), expected);
}

// ---- The figures, as values ----

TEST(OverdueFigures, TheWorkedExampleOfTheBuiltInHistory)
{
    // The rows below fit a score of 2.5 less s / divisor for each drawing in segment s. Number 20:
    // 2.5 - 12/91 - 14/45 - 9/21 - 16/10 - 15/3 = -4.971551.
    const OverdueFigures f = RateOverdue(BuiltinState().recentDraws);
    EXPECT_EQ(f.divisors, (std::array<int, 5>{91, 45, 21, 10, 3}));
    const struct {
        int number;
        std::array<int, 5> segments;
        double score;
        double shifted;
        int height;
    } rows[] = {
        {1, {16, 7, 3, 0, 0}, 1.584493, 7.252015, 324},
        {20, {12, 7, 3, 4, 3}, -4.971551, 0.695971, 28},
        {22, {19, 4, 5, 1, 4}, -5.667521, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        // Numbers count from 1, the arrays from 0.
        const auto n = static_cast<std::size_t>(row.number - 1);
        for (std::size_t s = 0; s < 5; ++s) {
            EXPECT_EQ(f.segmentCounts[s][n], row.segments[s]) << "segment " << s + 1;
        }
        // Half a unit of the sixth decimal, the precision of the figures in the table.
        EXPECT_NEAR(f.scores[n], row.score, 5e-7);
        EXPECT_NEAR(f.shiftedScores[n], row.shifted, 5e-7);
        EXPECT_EQ(f.bars.heights[n], row.height);
        EXPECT_EQ(f.bars.guided[n], row.height > 0);
    }
    // Number 1 the largest score, number 22 the smallest.
    EXPECT_EQ(std::max_element(f.scores.begin(), f.scores.end()) - f.scores.begin(), 0);
    EXPECT_EQ(std::min_element(f.scores.begin(), f.scores.end()) - f.scores.begin(), 21);
    // The lowest score is taken off every score, so number 22 lands on 0 and number 1 on the span.
    EXPECT_NEAR(f.low, -5.667521, 5e-7);
    EXPECT_NEAR(f.span, 7.252015, 5e-7);
    EXPECT_EQ(f.pixelsPerUnit, 45);
    // Different scores can share a bar: 9 and 35.
    EXPECT_NEAR(f.shiftedScores[8], 6.999267, 5e-7);
    EXPECT_NEAR(f.shiftedScores[34], 6.964835, 5e-7);
    // 45 x 6.999267 = 314.97 and 45 x 6.964835 = 313.42 both come down to 312, the next multiple
    // of four.
    EXPECT_EQ(f.bars.heights[8], 312);
    EXPECT_EQ(f.bars.heights[34], 312);
    // With 182 full draws the scores add up to -152/3.
    double sum = 0;
    for (double score : f.scores) {
        sum += score;
    }
    EXPECT_NEAR(sum, -152.0 / 3, 1e-9);
    for (int height : f.bars.heights) {
        EXPECT_EQ(height % 4, 0);
        EXPECT_LE(height, 331);
    }
}

TEST(OverdueFigures, BlankDrawsNeedNoShift)
{
    ProgramState state = BuiltinState();
    for (int r = 1; r <= 182; ++r) {
        state.recentDraws.Row(r) = DrawRecord{};
    }
    const OverdueFigures f = RateOverdue(state.recentDraws);
    // The smallest score here is 2.5, yet low is 0: only scores below 0 cause a shift.
    EXPECT_EQ(f.low, 0);
    EXPECT_DOUBLE_EQ(f.span, 2.5);
    EXPECT_EQ(f.shiftedScores, f.scores);
    EXPECT_EQ(f.pixelsPerUnit, 132);
    EXPECT_EQ(f.bars.heights[0], 328);
}

// Every score is a whole multiple of 1/8190: the score of an undrawn number
// less, for each drawing, the weight of its segment.
TEST(OverdueChart, ScoresAreWholeMultiplesOfOne8190th)
{
    const OverdueFigures f = RateOverdue(BuiltinState().recentDraws);
    for (std::size_t n = 0; n < 36; ++n) {
        // Whole-number arithmetic gives the expected value without rounding, so the tolerance
        // below only has to cover the floating-point score.
        int scaled = kScaledUndrawnScore;
        for (int s = 1; s <= 5; ++s) {
            scaled -= ScaledOverdueWeight(s) * f.segmentCounts[static_cast<std::size_t>(s - 1)][n];
        }
        EXPECT_NEAR(f.scores[n] * kOverdueScale, scaled, 1e-6) << "number " << n + 1;
    }
    // Number 1: 16, 7, 3, 0, 0 in the segments, 1.584493.
    EXPECT_EQ(kScaledUndrawnScore - 16 * 90 - 7 * 364 - 3 * 1170, 12977);
    EXPECT_NEAR(f.scores[0], 12977.0 / 8190, 1e-12);
}

} // namespace
} // namespace lumostake
