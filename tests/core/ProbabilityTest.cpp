/*
 * Checks the probability helpers against values that can be worked out by hand or from a closed
 * formula. The counting and tail functions come first, then the adjustment for several tests at
 * once, and last the wording a reader sees. The ends of the binomial tails are compared exactly,
 * because there the answer is 0 or 1 by definition, while computed tails get a small tolerance.
 * The tests share no state, so they can run in any order.
 */
#include "views/Probability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumostake {
namespace {

TEST(Choose, CountsTheWaysToChoose)
{
    EXPECT_EQ(Choose(36, 6), 1947792.0);
    EXPECT_EQ(Choose(30, 6), 593775.0);
    EXPECT_EQ(Choose(6, 0), 1.0);
    EXPECT_EQ(Choose(6, 6), 1.0);
    // Choosing more than there are, or a negative number, can be done in no way: the answer is 0,
    // not an error.
    EXPECT_EQ(Choose(6, 7), 0.0);
    EXPECT_EQ(Choose(6, -1), 0.0);
    EXPECT_EQ(Choose(36, 30), Choose(36, 6));
}

TEST(BinomialAtLeast, TheUpperTailAndItsEnds)
{
    // Three fair coins: P(X >= 2) = 4/8.
    EXPECT_NEAR(BinomialAtLeast(3, 0.5, 2), 0.5, 1e-15);
    EXPECT_NEAR(BinomialAtLeast(3, 0.5, 3), 0.125, 1e-15);
    // A threshold of 0 or less is met by any outcome, so the tail is exactly 1. Four heads from
    // three coins cannot happen, so that tail is exactly 0.
    EXPECT_EQ(BinomialAtLeast(3, 0.5, 0), 1.0);
    EXPECT_EQ(BinomialAtLeast(3, 0.5, -2), 1.0);
    EXPECT_EQ(BinomialAtLeast(3, 0.5, 4), 0.0);
    // Ten draws of a number drawn one day in six: P(X >= 1) = 1 - (5/6)^10.
    EXPECT_NEAR(BinomialAtLeast(10, 1.0 / 6.0, 1), 1.0 - std::pow(5.0 / 6.0, 10), 1e-14);
}

TEST(ChanceAtMost, ManyTimesTheTailAtMostOne)
{
    // Three fair coins thrown three times over: P(X = 3) is 1/8 for each.
    EXPECT_NEAR(ChanceAtMost(3, 3, 0.5, 3), 0.375, 1e-15);
    // The product is capped: 10 x 1/8 would be 1.25, which is no probability.
    EXPECT_EQ(ChanceAtMost(10, 3, 0.5, 3), 1.0);
    EXPECT_EQ(ChanceAtMost(630, 100, 1.0 / 42.0, 0), 1.0);
    EXPECT_EQ(ChanceAtMost(630, 100, 1.0 / 42.0, 101), 0.0);
}

TEST(ChiSquaredAbove, TheUpperTail)
{
    // With two degrees of freedom the tail is exp(-x / 2).
    EXPECT_NEAR(ChiSquaredAbove(2, 3.0), std::exp(-1.5), 1e-14);
    EXPECT_EQ(ChiSquaredAbove(35, 0.0), 1.0);
}

TEST(Normal, OneAndTwoSidedTails)
{
    EXPECT_DOUBLE_EQ(NormalAbove(0.0), 0.5);
    EXPECT_NEAR(NormalAbove(1.959963984540054), 0.025, 1e-12);
    EXPECT_NEAR(NormalAbove(-1.959963984540054), 0.975, 1e-12);
    EXPECT_NEAR(NormalTwoSided(1.959963984540054), 0.05, 1e-12);
    // The two-sided tail counts both ends, 0.025 + 0.025, so the sign does not matter.
    EXPECT_NEAR(NormalTwoSided(-1.959963984540054), 0.05, 1e-12);
}

// The smallest p is multiplied by the number of tests, the next by one less, and so on, under a
// running maximum. The results go back to the positions of their inputs.
TEST(HolmAdjusted, StepsDownAndStaysInTheGivenOrder)
{
    const struct {
        std::vector<double> p;
        std::vector<double> adjusted;
    } cases[] = {
        // Sorted 0.01, 0.02, 0.03, 0.04: 4 x 0.01, 3 x 0.02, max(0.06, 2 x 0.03), max(0.06, 0.04).
        {{0.04, 0.01, 0.03, 0.02}, {0.06, 0.04, 0.06, 0.06}},
        // A later smaller product never lowers what came before it.
        {{0.01, 0.04, 0.045}, {0.03, 0.08, 0.08}},
        // Capped at 1.
        {{0.5, 0.9}, {1.0, 1.0}},
        // Ties keep their order and get the same value.
        {{0.02, 0.02, 0.5}, {0.06, 0.06, 0.5}},
        {{0.3}, {0.3}},
        {{}, {}},
    };
    for (const auto& row : cases) {
        const std::vector<double> adjusted = HolmAdjusted(row.p);
        ASSERT_EQ(adjusted.size(), row.adjusted.size());
        for (std::size_t i = 0; i < adjusted.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(adjusted[i], row.adjusted[i], 1e-15);
        }
    }
}

// From 0.05 up the text has two decimals, from 0.001 up to there three. Plain rounding would turn
// 0.04951 into 0.050 and hide that it lies below the level, so it reads 0.049.
TEST(PText, RoundedForReadingOnTheRightSideOfTheLevel)
{
    const struct {
        double p;
        const char* text;
    } cases[] = {
        {1.0, "p = 1.00"},
        {0.43, "p = 0.43"},
        {0.434999, "p = 0.43"},
        {0.435001, "p = 0.44"},
        {0.05, "p = 0.05"},
        {0.0549, "p = 0.05"},
        {0.0499, "p = 0.049"},
        {0.04951, "p = 0.049"},
        {0.0494, "p = 0.049"},
        {0.004, "p = 0.004"},
        {0.0043, "p = 0.004"},
        {0.001, "p = 0.001"},
        {0.00099, "p < 0.001"},
        {0.0, "p < 0.001"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.p);
        EXPECT_EQ(PText(row.p), row.text);
    }
}

TEST(Verdict, ConsistentFromTheLevelOn)
{
    // The level itself still counts as consistent; a p has to be below 0.05 to be unusual.
    EXPECT_EQ(VerdictWords(0.05), "consistent with chance");
    EXPECT_EQ(VerdictWords(0.0499), "unusual at the 5 % level");
    EXPECT_EQ(Verdict(0.43), "consistent with chance (p = 0.43)");
    EXPECT_EQ(Verdict(0.05), "consistent with chance (p = 0.05)");
    EXPECT_EQ(Verdict(0.004), "unusual at the 5 % level (p = 0.004)");
    EXPECT_EQ(Verdict(0.0), "unusual at the 5 % level (p < 0.001)");
}

} // namespace
} // namespace lumostake
