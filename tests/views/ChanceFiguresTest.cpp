// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ChanceFigures.h"

#include "drawing/TextFormat.h"
#include "resources/Resources.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BlocksInARow;
using testing::BuiltinHistory;
using testing::EveryNumberSixTimes;
using testing::MakeHistory;

constexpr DrawRecord kBlank{};
constexpr int kPastSixMonths = 1;
constexpr int kPastWeek = 5;

// P(chi-squared with 35 degrees of freedom >= x) by the closed form for an
// odd number of degrees of freedom: 2 Q(sqrt x) + 2 phi(sqrt x) times the sum
// over r = 1..17 of x^(r - 1/2) / (1 x 3 x .. x (2r - 1)).
double ClosedFormTail(double x)
{
    const double root = std::sqrt(x);
    double term = root;
    double sum = term;
    for (int r = 2; r <= 17; ++r) {
        term *= x / (2 * r - 1);
        sum += term;
    }
    const double density = std::exp(-x / 2) / std::sqrt(2 * std::numbers::pi);
    return std::erfc(root / std::numbers::sqrt2) + 2 * density * sum;
}

TEST(CheckChance, EveryNumberExactlySixTimesInThirtySixDraws)
{
    // The newest draw is block 5 (31..36).
    const ChanceFigures figures = CheckChance(EveryNumberSixTimes(), kPastSixMonths);
    EXPECT_EQ(figures.first, 0);
    EXPECT_EQ(figures.last, 35);
    EXPECT_EQ(figures.draws, 36);
    for (int m = 1; m <= 36; ++m) {
        SCOPED_TRACE("number " + std::to_string(m));
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        EXPECT_EQ(number.observed, 6);
        EXPECT_EQ(number.expected, 6.0);
        EXPECT_EQ(number.z, 0.0);
        EXPECT_EQ(number.p, 1.0);
        EXPECT_EQ(number.pAdjusted, 1.0);
        const int gap = 5 - (m - 1) / 6;
        EXPECT_EQ(number.gap, gap);
        EXPECT_DOUBLE_EQ(number.gapChance, std::pow(5.0 / 6.0, gap));
    }
    EXPECT_EQ(figures.statistic, 0.0);
    EXPECT_EQ(figures.p, 1.0);
    EXPECT_EQ(ChanceVerdict(figures), "consistent with chance (p = 1.00)");
    EXPECT_TRUE(NumbersOutside(figures).empty());
    EXPECT_TRUE(NumbersStandingOut(figures).empty());
    // Five draws hold at most 30 numbers: some number surely stayed out.
    EXPECT_EQ(figures.longestGap.number, 1);
    EXPECT_EQ(figures.longestGap.gap, 5);
    EXPECT_EQ(figures.longestGap.chance, 1.0);
    EXPECT_EQ(figures.redGaps, 0);
    EXPECT_EQ(figures.redGapsChance, 1.0);
    EXPECT_EQ(RedGapsText(figures), "none; chance alone gives 1.6 on an average day");
}

TEST(CheckChance, StatisticAndPOfSkewedCountsWorkedByHand)
{
    // Numbers 1..6 drawn 6 + d times, 7..12 drawn 6 - d times, the rest 6
    // times, in 36 draws: E = 6, the sum of (O - E)^2 / E is 12 d^2 / 6, so
    // T = 7/6 x 2 d^2 = 7 d^2 / 3; z = +-d / sqrt(36 x 1/6 x 5/6) = +-d / sqrt 5.
    // The p-values to 17 digits are P(chi-squared_35 >= T) from a
    // 40-digit evaluation of the regularised upper incomplete gamma function.
    const struct {
        int d;
        double p;
        std::string verdict;
        std::size_t outside;
    } cases[] = {
        {4, 0.36231524753897204, "consistent with chance (p = 0.36)", 0},
        {5, 0.0079420847918324563, "unusual at the 5 % level (p = 0.008)", 12},
        {6, 6.5698449827987378e-06, "unusual at the 5 % level (p < 0.001)", 12},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("d = " + std::to_string(row.d));
        const int d = row.d;
        const ChanceFigures figures = CheckChance(BlocksInARow({6 + d, 6 - d, 6, 6, 6, 6}), kPastSixMonths);
        ASSERT_EQ(figures.draws, 36);
        EXPECT_EQ(figures.numbers[0].observed, 6 + d);
        EXPECT_EQ(figures.numbers[6].observed, 6 - d);
        EXPECT_EQ(figures.numbers[35].observed, 6);
        EXPECT_DOUBLE_EQ(figures.numbers[0].z, d / std::sqrt(5.0));
        EXPECT_DOUBLE_EQ(figures.numbers[11].z, -d / std::sqrt(5.0));
        EXPECT_EQ(figures.numbers[20].z, 0.0);
        ASSERT_TRUE(figures.statistic && figures.p);
        EXPECT_DOUBLE_EQ(*figures.statistic, 7.0 * d * d / 3.0);
        EXPECT_NEAR(*figures.p, row.p, row.p * 1e-12);
        EXPECT_NEAR(*figures.p, ClosedFormTail(*figures.statistic), row.p * 1e-9);
        EXPECT_EQ(ChanceVerdict(figures), row.verdict);
        EXPECT_EQ(NumbersOutside(figures).size(), row.outside) << "|d / sqrt 5| > 2 from d = 5 on";
    }
}

TEST(CheckChance, TheClosedFormAgreesAtThirtyFive)
{
    // The mean of chi-squared with 35 degrees of freedom; 0.46820272447140146
    // to 17 digits.
    EXPECT_NEAR(ClosedFormTail(35.0), 0.46820272447140146, 1e-12);
}

TEST(CheckChance, ThePeriodsOfTheBuiltinHistory)
{
    const DrawHistory builtin = BuiltinHistory();
    const struct {
        int period;
        int first;
        int draws;
    } cases[] = {
        {1, 2033, 182}, {2, 2124, 91}, {3, 2173, 42}, {4, 2194, 21}, {5, 2208, 7},
        {6, 0, 2208}, // the whole history less its 7 blanks
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("period " + std::to_string(row.period));
        const ChanceFigures figures = CheckChance(builtin, row.period);
        EXPECT_EQ(figures.period, row.period);
        EXPECT_EQ(figures.first, row.first);
        EXPECT_EQ(figures.last, 2214);
        EXPECT_EQ(figures.draws, row.draws);
        int total = 0;
        for (const NumberChance& number : figures.numbers) {
            total += number.observed;
            EXPECT_DOUBLE_EQ(number.expected, row.draws / 6.0);
        }
        EXPECT_EQ(total, 6 * row.draws);
    }
    // The counts of the last 182 draws are those of the frequency analyzer.
    const std::vector<int> counts = {26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22, 24, 29, 26,
        33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    const ChanceFigures sixMonths = CheckChance(builtin, kPastSixMonths);
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(sixMonths.numbers[static_cast<std::size_t>(m - 1)].observed, counts[static_cast<std::size_t>(m - 1)])
            << "number " << m;
    }
    // The newest draw 3 8 24 25 29 34 holds the numbers with gap 0.
    for (int m : {3, 8, 24, 25, 29, 34}) {
        EXPECT_EQ(sixMonths.numbers[static_cast<std::size_t>(m - 1)].gap, 0) << "number " << m;
    }
}

TEST(CheckChance, BlanksInThePeriodAreNotDraws)
{
    const DrawHistory history = MakeHistory({
        Block(0), // 0
        Block(1), // 1
        kBlank, // 2
        Block(2), // 3
        {{1, 7, 13, 19, 25, 31}}, // 4
        kBlank, // 5
        {{2, 8, 14, 20, 26, 32}}, // 6
        kBlank, // 7
    });
    // The past week is indices 1..7, four of them recorded.
    const ChanceFigures week = CheckChance(history, kPastWeek);
    EXPECT_EQ(week.first, 1);
    EXPECT_EQ(week.last, 7);
    EXPECT_EQ(week.draws, 4);
    const struct {
        int number;
        int observed;
        int gap; // recorded draws since it was last drawn, over the whole history
    } numbers[] = {
        {1, 1, 1},
        {2, 1, 0},
        {3, 0, 4},
        {7, 2, 1},
        {9, 1, 3},
        {13, 2, 1},
        {15, 1, 2},
        {33, 0, 5}, // never drawn: all five recorded draws
        {36, 0, 5},
    };
    for (const auto& row : numbers) {
        SCOPED_TRACE("number " + std::to_string(row.number));
        const NumberChance& number = week.numbers[static_cast<std::size_t>(row.number - 1)];
        EXPECT_EQ(number.observed, row.observed);
        EXPECT_EQ(number.gap, row.gap);
        EXPECT_DOUBLE_EQ(number.gapChance, std::pow(5.0 / 6.0, row.gap));
        EXPECT_DOUBLE_EQ(number.expected, 4.0 / 6.0);
        EXPECT_DOUBLE_EQ(number.z, (row.observed - 4.0 / 6.0) / std::sqrt(4.0 * 5.0 / 36.0));
    }
    // A period longer than the history spans all of it.
    const ChanceFigures sixMonths = CheckChance(history, kPastSixMonths);
    EXPECT_EQ(sixMonths.first, 0);
    EXPECT_EQ(sixMonths.last, 7);
    EXPECT_EQ(sixMonths.draws, 5);
}

TEST(CheckChance, PeriodsShorterThanThirtySixDrawsHaveNoTest)
{
    // The past week holds 1..6 seven times: far from chance, T would be 245,
    // yet seven draws are too few for the test; the numbers keep their
    // figures.
    std::vector<DrawRecord> draws(182, Block(5));
    std::fill(draws.end() - 7, draws.end(), Block(0));
    const ChanceFigures week = CheckChance(MakeHistory(draws), kPastWeek);
    EXPECT_EQ(week.draws, 7);
    EXPECT_FALSE(week.statistic);
    EXPECT_FALSE(week.p);
    EXPECT_FALSE(Tested(week));
    const double z = (7 - 7.0 / 6.0) / std::sqrt(7.0 * 5.0 / 36.0);
    EXPECT_DOUBLE_EQ(week.numbers[0].z, z);
    EXPECT_NEAR(week.numbers[0].p, std::erfc(z / std::sqrt(2.0)), 1e-12 * week.numbers[0].p);
    EXPECT_EQ(ChanceVerdict(week), "the period is too short for the test (n < 36)");

    // 35 draws, one short of the test; 36 are enough.
    EXPECT_TRUE(Tested(CheckChance(EveryNumberSixTimes(), kPastSixMonths)));
    DrawHistory balanced = EveryNumberSixTimes();
    balanced.CorrectDraw(35, kBlank);
    const ChanceFigures short35 = CheckChance(balanced, kPastSixMonths);
    EXPECT_EQ(short35.draws, 35);
    EXPECT_FALSE(short35.statistic);
    EXPECT_FALSE(short35.p);
    EXPECT_EQ(ChanceVerdict(short35), "the period is too short for the test (n < 36)");

    // The built-in history's three and one weeks.
    for (int period : {4, 5}) {
        const ChanceFigures figures = CheckChance(BuiltinHistory(), period);
        EXPECT_FALSE(figures.statistic) << period;
        EXPECT_FALSE(figures.p) << period;
        EXPECT_EQ(ChanceVerdict(figures), "the period is too short for the test (n < 36)");
    }
}

TEST(CheckChance, OnlyBlankRecordsGiveZerosAndNoTest)
{
    const DrawHistory blanks = MakeHistory(182, [](int) { return DrawRecord{}; });
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        const ChanceFigures figures = CheckChance(blanks, period);
        EXPECT_EQ(figures.draws, 0);
        for (const NumberChance& number : figures.numbers) {
            EXPECT_EQ(number.observed, 0);
            EXPECT_EQ(number.expected, 0.0);
            EXPECT_EQ(number.z, 0.0);
            EXPECT_EQ(number.gap, 0);
            EXPECT_EQ(number.gapChance, 1.0);
            EXPECT_EQ(number.p, 1.0);
            EXPECT_EQ(number.pAdjusted, 1.0);
        }
        EXPECT_FALSE(figures.statistic);
        EXPECT_FALSE(figures.p);
        EXPECT_EQ(figures.expectedOutside, 0.0);
        EXPECT_EQ(ChanceVerdict(figures), "the period is too short for the test (n < 36)");
    }
}

// 36 x P(|O - n/6| > 2 sqrt(5n/36)) for O ~ Binomial(n, 1/6), worked out
// apart: the counts outside are those with (6 O - n)^2 > 20 n, in whole
// numbers, and each count's chance comes from the log of the gamma function.
double ExpectedOutsideByHand(int n)
{
    double chance = 0.0;
    for (int o = 0; o <= n; ++o) {
        const long long deviation = 6LL * o - n;
        if (deviation * deviation > 20LL * n) {
            chance += std::exp(std::lgamma(n + 1.0) - std::lgamma(o + 1.0) - std::lgamma(n - o + 1.0)
                + o * std::log(1.0 / 6.0) + (n - o) * std::log(5.0 / 6.0));
        }
    }
    return 36 * chance;
}

TEST(CheckChance, TheExpectedCountOutsideTwoIsExactForEveryPeriodLength)
{
    const struct {
        int draws;
        const char* shown;
    } cases[] = {
        {1, "6.0"}, // one draw: its six numbers have z = 2.24
        {7, "0.6"}, // z cannot go below -1.18 in seven draws
        {36, "1.4"},
        {180, "1.3"}, // 40 draws of 180 is exactly +2: not outside
        {182, "1.7"},
        // 100 draws of 500 is exactly +2 too, though the z of floating point
        // reads 2.0000000000000004.
        {500, "1.5"},
        {2208, "1.5"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.draws) + " draws");
        const ChanceFigures figures
            = CheckChance(MakeHistory(row.draws, [](int i) { return Block(i % 6); }), game::kWholeHistoryPeriod);
        ASSERT_EQ(figures.draws, row.draws);
        EXPECT_NEAR(figures.expectedOutside, ExpectedOutsideByHand(row.draws), 1e-10);
        EXPECT_EQ(FixedDecimal(figures.expectedOutside, 1, 0), row.shown);
    }
    EXPECT_NEAR(ExpectedOutsideByHand(7), 36 * (35 * std::pow(5.0, 3) + 21 * 25 + 7 * 5 + 1) / std::pow(6.0, 7), 1e-12);

    // The numbers judged by the same rule: 1..6 drawn 100 times in 500 draws
    // stand exactly at +2, not outside.
    const ChanceFigures onTheLine = CheckChance(
        MakeHistory(500, [](int i) { return Block(i < 100 ? 0 : 1 + i % 5); }), game::kWholeHistoryPeriod);
    EXPECT_EQ(onTheLine.numbers[0].observed, 100);
    EXPECT_GT(onTheLine.numbers[0].z, 2.0) << "in floating point";
    EXPECT_TRUE(NumbersOutside(onTheLine).empty());
}

// 72 draws: 1..6 drawn 24 times, 7..12 never, 13..18 20 times, 19..24 4
// times, the rest 12: z = +-12 / sqrt 10 for the first twelve, +-8 / sqrt 10
// for the next twelve, 0 for the others. Holm's adjustment multiplies the
// twelve smallest p by 36 and the next twelve by 24: the first twelve stand
// out, the next twelve are outside +-2 but do not.
TEST(CheckChance, ManyNumbersAtOnceByHolmsAdjustment)
{
    const ChanceFigures figures = CheckChance(BlocksInARow({24, 0, 20, 4, 12, 12}), kPastSixMonths);
    ASSERT_EQ(figures.draws, 72);
    const double far = std::erfc(12 / std::sqrt(10.0) / std::sqrt(2.0));
    const double near = std::erfc(8 / std::sqrt(10.0) / std::sqrt(2.0));
    EXPECT_NEAR(36 * far, 0.00532, 1e-5);
    EXPECT_NEAR(24 * near, 0.274, 1e-3);
    for (int m = 1; m <= 36; ++m) {
        SCOPED_TRACE("number " + std::to_string(m));
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        const int block = (m - 1) / 6;
        const double p = block < 2 ? far : block < 4 ? near : 1.0;
        EXPECT_NEAR(number.p, p, 1e-15);
        EXPECT_NEAR(number.pAdjusted, block < 2 ? 36 * far : block < 4 ? 24 * near : 1.0, 1e-14);
    }
    std::vector<int> first(12);
    std::iota(first.begin(), first.end(), 1);
    std::vector<int> outside(24);
    std::iota(outside.begin(), outside.end(), 1);
    EXPECT_EQ(NumbersStandingOut(figures), first);
    EXPECT_EQ(NumbersOutside(figures), outside);
}

TEST(CheckChance, TheRedGapsAndTheLongestAgainstChance)
{
    // A gap is red from 17 draws on: (5/6)^16 is 0.054, (5/6)^17 0.045.
    EXPECT_EQ(kLongGapDraws, 17);

    // Blocks 0..4 once each, then block 5 twenty times: the gaps of 1..30 are
    // 20 to 24, all red; for thirty numbers to stay out of seventeen draws
    // all seventeen must be the same: C(36, 6) / C(36, 6)^17.
    const ChanceFigures red = CheckChance(BlocksInARow({1, 1, 1, 1, 1, 20}), game::kWholeHistoryPeriod);
    EXPECT_EQ(red.redGaps, 30);
    EXPECT_NEAR(red.expectedRedGaps, 36 * std::pow(5.0 / 6.0, 17), 1e-14);
    EXPECT_NEAR(red.expectedRedGaps, 1.6226, 5e-5);
    EXPECT_NEAR(red.redGapsChance, std::pow(1947792.0, -16), 1e-9 * std::pow(1947792.0, -16));
    EXPECT_EQ(red.longestGap.number, 1);
    EXPECT_EQ(red.longestGap.gap, 24);
    EXPECT_EQ(red.longestGap.chance, StayedOutAtLeast(36, 6, 24, 1));
    EXPECT_EQ(
        RedGapsText(red), "30; chance alone gives 1.6 on an average day, and 30 or more with a chance below 0.001");

    // The built-in history: number 32 out of the last 30 draws; five red gaps.
    const ChanceFigures builtin = CheckChance(BuiltinHistory(), kPastSixMonths);
    EXPECT_EQ(builtin.longestGap.number, 32);
    EXPECT_EQ(builtin.longestGap.gap, 30);
    EXPECT_NEAR(builtin.longestGap.chance, 0.1426, 5e-5);
    EXPECT_EQ(builtin.redGaps, 5);
    EXPECT_EQ(builtin.redGapsChance, StayedOutAtLeast(36, 6, 17, 5));
    int counted = 0;
    for (const NumberChance& number : builtin.numbers) {
        counted += number.gapChance < 0.05 ? 1 : 0;
        EXPECT_EQ(number.gapChance < 0.05, number.gap >= kLongGapDraws) << number.gap;
    }
    EXPECT_EQ(counted, 5);
    EXPECT_EQ(
        RedGapsText(builtin), "5; chance alone gives 1.6 on an average day, and 5 or more with a chance of 0.012");
    // Equal gaps: the lowest number.
    EXPECT_EQ(CheckChance(EveryNumberSixTimes(), kPastSixMonths).longestGap.number, 1);
}

} // namespace
} // namespace lumostake
