// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ShapeFigures.h"

#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/Probability.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::EveryNumberSixTimes;
using testing::MakeHistory;

// Checks the figures behind the shape charts from the ground up. The bins are held against a count
// of every possible draw and against closed forms, and ShapeOf against draws worked out by hand.
// The tests of CheckShapes build on both: they take the expected counts from ShapeBins, form each
// chi-squared statistic again, and compare p, Holm's adjustment and the verdict text. No test
// leaves state behind for another.
constexpr DrawRecord kBlank{};
constexpr int kPastSixMonths = 1;
constexpr int kPastWeek = 5;
constexpr int kWholeHistory = 6;

// The bin of the measure that value falls in.
std::size_t BinOf(ShapeMeasure measure, int value)
{
    const std::span<const ShapeBin> bins = ShapeBins(measure);
    for (std::size_t b = 0; b < bins.size(); ++b) {
        if (bins[b].low <= value && value <= bins[b].high) {
            return b;
        }
    }
    // ADD_FAILURE records the failure but does not stop the test, so bin 0 only gives the caller a
    // valid index.
    ADD_FAILURE() << ShapeMeasureName(measure) << " " << value << " is in no bin";
    return 0;
}

// Every one of the 1,947,792 draws, one after another, with each measure of
// each counted into its bin: the shares the check uses are exactly these.
TEST(ShapeBins, EveryBinHoldsTheDrawsOfAFullCount)
{
    std::array<std::vector<std::int64_t>, kShapeMeasures.size()> counted;
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        counted[t].assign(ShapeBins(kShapeMeasures[t]).size(), 0);
    }
    // The draws in ascending order, the last number moved on first.
    std::int64_t draws = 0;
    std::array<std::uint8_t, 6> d{1, 2, 3, 4, 5, 6};
    for (;;) {
        ++draws;
        for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
            ++counted[t][BinOf(kShapeMeasures[t], ShapeOf(kShapeMeasures[t], d))];
        }
        std::size_t j = d.size();
        // With j counted from 1, place j can hold at most 30 + j: 36 in the last place, 31 in the
        // first. Places at their limit are stepped over. From 1 2 3 4 35 36 this stops at j = 4,
        // the 4 becomes 5, and the places behind it are refilled to give 1 2 3 5 6 7.
        while (j > 0 && d[j - 1] == 30 + j) {
            --j;
        }
        if (j == 0) {
            break;
        }
        ++d[j - 1];
        // The places behind restart at their smallest values, which keeps the draw ascending and
        // leaves none out.
        for (std::size_t k = j; k < d.size(); ++k) {
            d[k] = static_cast<std::uint8_t>(d[k - 1] + 1);
        }
    }
    EXPECT_EQ(draws, kAllDraws);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        SCOPED_TRACE(ShapeMeasureName(kShapeMeasures[t]));
        const std::span<const ShapeBin> bins = ShapeBins(kShapeMeasures[t]);
        for (std::size_t b = 0; b < bins.size(); ++b) {
            EXPECT_EQ(bins[b].draws, counted[t][b]) << bins[b].low << ".." << bins[b].high;
        }
    }
}

TEST(ShapeBins, TheBinsAndTheirClosedForms)
{
    const auto ranges = [](ShapeMeasure measure) {
        std::vector<std::pair<int, int>> out;
        for (const ShapeBin& bin : ShapeBins(measure)) {
            out.emplace_back(bin.low, bin.high);
        }
        return out;
    };
    using Ranges = std::vector<std::pair<int, int>>;
    // The sums run from 1 + .. + 6 = 21 to 31 + .. + 36 = 201 with no gap between bins; the rare
    // sums at either end share one wide bin.
    EXPECT_EQ(ranges(ShapeMeasure::Sum),
        (Ranges{{21, 70}, {71, 80}, {81, 90}, {91, 100}, {101, 110}, {111, 120}, {121, 130}, {131, 140}, {141, 150},
            {151, 201}}));
    const Ranges howMany{{0, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}};
    EXPECT_EQ(ranges(ShapeMeasure::Odd), howMany);
    EXPECT_EQ(ranges(ShapeMeasure::Low), howMany);
    EXPECT_EQ(ranges(ShapeMeasure::Consecutive), (Ranges{{0, 0}, {1, 5}}));

    // k odd (or low) of the six: C(18, k) C(18, 6 - k) draws.
    const auto ofEighteen = [](int low, int high) {
        // Bin 0..1, for instance, gives C(18, 0) C(18, 6) + C(18, 1) C(18, 5) = 18564 + 154224 =
        // 172788 draws.
        double draws = 0;
        for (int k = low; k <= high; ++k) {
            draws += Choose(18, k) * Choose(18, 6 - k);
        }
        return draws;
    };
    // One formula serves both measures, because 18 of the 36 numbers are odd and 18 are at most
    // 18.
    for (const ShapeMeasure measure : {ShapeMeasure::Odd, ShapeMeasure::Low}) {
        for (const ShapeBin& bin : ShapeBins(measure)) {
            EXPECT_EQ(static_cast<double>(bin.draws), ofEighteen(bin.low, bin.high));
        }
    }
    // No two consecutive: C(31, 6).
    EXPECT_EQ(static_cast<double>(ShapeBins(ShapeMeasure::Consecutive)[0].draws), Choose(31, 6));
    EXPECT_EQ(ShapeBins(ShapeMeasure::Consecutive)[0].draws, 736281);
    EXPECT_EQ(ShapeBins(ShapeMeasure::Sum)[0].draws, 83532);
}

TEST(ShapeOf, TheFourMeasuresOfADraw)
{
    // The cases sit on the edges: the smallest and largest sums, all six odd, a run of four (17 18
    // 19 20 makes three pairs, 35 36 the fourth), and 18 beside 19, where only 18 is low.
    const struct {
        DrawRecord draw;
        int sum = 0;
        int odd = 0;
        int low = 0;
        int consecutive = 0;
    } cases[] = {
        {{{1, 2, 3, 4, 5, 6}}, 21, 3, 6, 5},
        {{{31, 32, 33, 34, 35, 36}}, 201, 3, 0, 5},
        // 1 first has no number before it.
        {{{1, 3, 5, 7, 9, 11}}, 36, 6, 6, 0},
        {{{2, 3, 10, 11, 20, 21}}, 67, 3, 4, 3},
        {{{17, 18, 19, 20, 35, 36}}, 145, 3, 2, 4},
        {{{18, 19, 22, 24, 26, 28}}, 137, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DrawRecordText(c.draw));
        EXPECT_EQ(ShapeOf(ShapeMeasure::Sum, c.draw.numbers), c.sum);
        EXPECT_EQ(ShapeOf(ShapeMeasure::Odd, c.draw.numbers), c.odd);
        EXPECT_EQ(ShapeOf(ShapeMeasure::Low, c.draw.numbers), c.low);
        EXPECT_EQ(ShapeOf(ShapeMeasure::Consecutive, c.draw.numbers), c.consecutive);
    }
}

std::vector<int> Observed(const ShapeTest& test)
{
    std::vector<int> observed;
    for (const ShapeCount& bin : test.bins) {
        observed.push_back(bin.observed);
    }
    return observed;
}

// Blocks 1..6, 7..12, .., 31..36, six times each: sums 21, 57, 93, 129, 165
// and 201, three odd numbers in every draw, six low ones in blocks 0..2 and
// none in 3..5, five consecutive pairs in every draw.
TEST(CheckShapes, EveryCountOfTheSixBlocks)
{
    const ShapeFigures figures = CheckShapes(EveryNumberSixTimes(), kPastSixMonths);
    EXPECT_EQ(figures.period, kPastSixMonths);
    EXPECT_EQ(figures.first, 0);
    EXPECT_EQ(figures.last, 35);
    EXPECT_EQ(figures.draws, 36);
    // Rows follow kShapeMeasures. Sums 21 and 57 share the first bin and 165 and 201 the last, 6 +
    // 6 draws each; 93 and 129 fall in 91..100 and 121..130.
    const std::vector<std::vector<int>> observed = {
        {12, 0, 0, 6, 0, 0, 6, 0, 0, 12},
        {0, 0, 36, 0, 0},
        {18, 0, 0, 0, 18},
        {0, 36},
    };
    std::vector<double> p;
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = figures.tests[t];
        SCOPED_TRACE(ShapeMeasureName(test.measure));
        EXPECT_EQ(test.measure, kShapeMeasures[t]);
        EXPECT_EQ(Observed(test), observed[t]);
        const std::span<const ShapeBin> bins = ShapeBins(test.measure);
        ASSERT_EQ(test.bins.size(), bins.size());
        // The counts must add up to the number of draws, so one bin is not free: 9, 4, 4 and 1
        // degrees.
        EXPECT_EQ(test.df, static_cast<int>(bins.size()) - 1);
        double statistic = 0;
        for (std::size_t b = 0; b < bins.size(); ++b) {
            EXPECT_EQ(test.bins[b].low, bins[b].low);
            EXPECT_EQ(test.bins[b].high, bins[b].high);
            const double expected = 36.0 * static_cast<double>(bins[b].draws) / 1947792.0;
            EXPECT_DOUBLE_EQ(test.bins[b].expected, expected);
            statistic += (observed[t][b] - expected) * (observed[t][b] - expected) / expected;
        }
        ASSERT_TRUE(test.statistic && test.p && test.pAdjusted);
        EXPECT_DOUBLE_EQ(*test.statistic, statistic);
        EXPECT_DOUBLE_EQ(*test.p, ChiSquaredAbove(test.df, statistic));
        p.push_back(*test.p);
    }
    // Holm's method ranks all four p values together, so it has to wait until the loop has
    // gathered them.
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        EXPECT_EQ(figures.tests[t].pAdjusted, adjusted[t]);
    }
    // Two consecutive pairs in all 36 draws: X^2 = 36 (s / (1 - s)) with s
    // the share of no pair, C(31,6) / C(36,6); p from chi-squared with 1 degree.
    const double none = 736281.0 / 1947792.0;
    // The bins expect 36 s and 36 (1 - s) draws and hold 0 and 36. Their terms, 36 s and 36 s^2 /
    // (1 - s), add up to 36 s / (1 - s).
    EXPECT_DOUBLE_EQ(*figures.tests[3].statistic, 36.0 * none / (1.0 - none));
    EXPECT_EQ(ShapeVerdict(figures),
        "unusual at the 5 % level in sum, odd, low and consecutive (smallest adjusted p < 0.001)");
}

// Blank records are no draws; below 36 draws nothing is tested.
TEST(CheckShapes, BlanksAndTooFewDraws)
{
    // Blanks follow draws 0, 10, 20 and 30, so 35 draws make 39 records, 0 to 38.
    std::vector<DrawRecord> draws;
    for (int i = 0; i < 35; ++i) {
        draws.push_back(Block(i % 6));
        if (i % 10 == 0) {
            draws.push_back(kBlank);
        }
    }
    const ShapeFigures shortOne = CheckShapes(MakeHistory(draws), kPastSixMonths);
    EXPECT_EQ(shortOne.first, 0);
    EXPECT_EQ(shortOne.last, 38);
    EXPECT_EQ(shortOne.draws, 35);
    for (const ShapeTest& test : shortOne.tests) {
        SCOPED_TRACE(ShapeMeasureName(test.measure));
        int observed = 0;
        for (const ShapeCount& bin : test.bins) {
            observed += bin.observed;
        }
        // The bins are filled even when no test is made, and the four blanks appear in none of
        // them.
        EXPECT_EQ(observed, 35);
        EXPECT_FALSE(test.statistic);
        EXPECT_FALSE(test.p);
        EXPECT_FALSE(test.pAdjusted);
    }
    EXPECT_EQ(ShapeVerdict(shortOne), "the period is too short for the tests (n < 36)");

    // One more block brings the draws to 36, the smallest number that is tested; the blanks do not
    // help to reach it.
    draws.push_back(Block(5));
    const ShapeFigures enough = CheckShapes(MakeHistory(draws), kPastSixMonths);
    EXPECT_EQ(enough.draws, 36);
    EXPECT_TRUE(enough.tests[0].statistic && enough.tests[3].pAdjusted);

    // The past week of the built-in history: seven draws.
    const ShapeFigures week = CheckShapes(BuiltinHistory(), kPastWeek);
    EXPECT_EQ(week.first, 2208);
    EXPECT_EQ(week.last, 2214);
    EXPECT_EQ(week.draws, 7);
    EXPECT_EQ(ShapeVerdict(week), "the period is too short for the tests (n < 36)");
}

// The built-in history's figures, worked out apart from this code from the
// CSV copy of the history with 40-digit arithmetic.
TEST(CheckShapes, TheBuiltinHistoryWorkedOutApart)
{
    // Holm's adjustment can be followed in the second case: the smallest p, 0.0921, times 4 gives
    // 0.368, 0.1866 times 3 gives 0.560, 0.3971 times 2 gives 0.794, and 0.8483 stays. In the
    // first case 0.8571 times 2 passes 1 and is held there, and the larger 0.9771 may not fall
    // below it.
    const struct {
        int period = 0;
        int draws = 0;
        std::vector<std::vector<int>> observed;
        std::array<double, 4> statistic;
        std::array<double, 4> p;
        std::array<double, 4> adjusted;
        std::string verdict;
    } cases[] = {
        {kPastSixMonths, 182,
            {{5, 11, 17, 24, 26, 29, 30, 18, 12, 10}, {18, 49, 60, 40, 15}, {24, 45, 54, 43, 16}, {54, 128}},
            {2.6343272856895672, 1.3250786250786251, 4.9566714875538405, 5.1170204829556281},
            {0.9770500404129999, 0.85710643551362993, 0.29177223479014991, 0.023692262283108535},
            {1.0, 1.0, 0.87531670437044974, 0.09476904913243414},
            "consistent with chance (smallest adjusted p = 0.09)"},
        {kWholeHistory, 2208,
            {{85, 124, 232, 314, 329, 354, 289, 217, 155, 109}, {191, 570, 734, 539, 174}, {202, 559, 693, 556, 198},
                {839, 1369}},
            {9.4466782016856617, 6.1724132352582374, 7.9863235457821322, 0.036588713180025262},
            {0.39710386359915513, 0.18663703169526061, 0.092080467087037592, 0.84830484764247171},
            {0.79420772719831027, 0.55991109508578184, 0.36832186834815037, 0.84830484764247171},
            "consistent with chance (smallest adjusted p = 0.37)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period));
        const ShapeFigures figures = CheckShapes(BuiltinHistory(), c.period);
        EXPECT_EQ(figures.draws, c.draws);
        for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
            const ShapeTest& test = figures.tests[t];
            SCOPED_TRACE(ShapeMeasureName(test.measure));
            EXPECT_EQ(Observed(test), c.observed[t]);
            ASSERT_TRUE(test.statistic && test.p && test.pAdjusted);
            // The tolerances are fractions of the expected value, so small p values are held as
            // tightly as large ones.
            EXPECT_NEAR(*test.statistic, c.statistic[t], c.statistic[t] * 1e-13);
            EXPECT_NEAR(*test.p, c.p[t], c.p[t] * 1e-12);
            EXPECT_NEAR(*test.pAdjusted, c.adjusted[t], c.adjusted[t] * 1e-12);
        }
        // In the past six months p = 0.0237 alone would be under 5 %, but adjusted to 0.0948 it is
        // not, so the verdict is still chance.
        EXPECT_EQ(ShapeVerdict(figures), c.verdict);
    }
}

} // namespace
} // namespace lumostake
