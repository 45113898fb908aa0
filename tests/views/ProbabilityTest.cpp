// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Probability.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace lumostake {
namespace {

TEST(Choose, CountsTheWaysToChoose)
{
    EXPECT_EQ(Choose(36, 6), 1947792.0);
    EXPECT_EQ(Choose(30, 6), 593775.0);
    EXPECT_EQ(Choose(6, 0), 1.0);
    EXPECT_EQ(Choose(6, 6), 1.0);
    EXPECT_EQ(Choose(6, 7), 0.0);
    EXPECT_EQ(Choose(6, -1), 0.0);
    EXPECT_EQ(Choose(36, 30), Choose(36, 6));
}

TEST(BinomialAtLeast, TheUpperTailAndItsEnds)
{
    // Three fair coins: P(X >= 2) = 4/8.
    EXPECT_NEAR(BinomialAtLeast(3, 0.5, 2), 0.5, 1e-15);
    EXPECT_NEAR(BinomialAtLeast(3, 0.5, 3), 0.125, 1e-15);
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
    EXPECT_EQ(ChanceAtMost(10, 3, 0.5, 3), 1.0);
    EXPECT_EQ(ChanceAtMost(630, 100, 1.0 / 42.0, 0), 1.0);
    EXPECT_EQ(ChanceAtMost(630, 100, 1.0 / 42.0, 101), 0.0);
}

TEST(BinomialAtMost, TheLowerTailAndItsEnds)
{
    // Three fair coins: P(X <= 1) = 4/8.
    EXPECT_NEAR(BinomialAtMost(3, 0.5, 1), 0.5, 1e-15);
    EXPECT_NEAR(BinomialAtMost(3, 0.5, 0), 0.125, 1e-15);
    EXPECT_EQ(BinomialAtMost(3, 0.5, -1), 0.0);
    EXPECT_EQ(BinomialAtMost(3, 0.5, 3), 1.0);
    EXPECT_EQ(BinomialAtMost(3, 0.5, 7), 1.0);
    // A number drawn one day in six, in seven draws: never drawn, (5/6)^7.
    EXPECT_NEAR(BinomialAtMost(7, 1.0 / 6.0, 0), std::pow(5.0 / 6.0, 7), 1e-15);
    for (int c = 0; c <= 7; ++c) {
        EXPECT_NEAR(BinomialAtMost(7, 1.0 / 6.0, c) + BinomialAtLeast(7, 1.0 / 6.0, c + 1), 1.0, 1e-15) << c;
    }
}

// Every outcome of the draws of a small game, each set of drawn numbers as
// likely as any other: the share of them in which at least count numbers
// were in no draw.
double CountedStayedOut(int numbers, int drawn, int draws, int count)
{
    std::vector<unsigned> sets;
    for (unsigned set = 0; set < (1U << numbers); ++set) {
        if (std::popcount(set) == drawn) {
            sets.push_back(set);
        }
    }
    long long outcomes = 0;
    long long hits = 0;
    // The outcome as digits in base sets.size(), one a draw.
    std::vector<std::size_t> pick(static_cast<std::size_t>(draws), 0);
    while (true) {
        unsigned seen = 0;
        for (std::size_t d : pick) {
            seen |= sets[d];
        }
        ++outcomes;
        hits += numbers - std::popcount(seen) >= count ? 1 : 0;
        std::size_t i = 0;
        while (i < pick.size() && ++pick[i] == sets.size()) {
            pick[i++] = 0;
        }
        if (i == pick.size()) {
            break;
        }
    }
    return static_cast<double>(hits) / static_cast<double>(outcomes);
}

TEST(StayedOutAtLeast, EveryOutcomeOfASmallGameCounted)
{
    const struct {
        int numbers;
        int drawn;
    } games[] = {{5, 2}, {6, 2}, {7, 3}, {8, 3}, {8, 2}};
    for (const auto& game : games) {
        for (int draws = 0; draws <= 3; ++draws) {
            for (int count = -1; count <= game.numbers + 1; ++count) {
                SCOPED_TRACE(std::to_string(game.drawn) + " of " + std::to_string(game.numbers) + ", "
                    + std::to_string(draws) + " draws, at least " + std::to_string(count));
                EXPECT_NEAR(StayedOutAtLeast(game.numbers, game.drawn, draws, count),
                    CountedStayedOut(game.numbers, game.drawn, draws, count), 1e-13);
            }
        }
    }
}

// The game of 6 of 36 against a chain of how many different numbers the
// draws have held so far: after s of them, a draw brings k new ones with the
// chance C(36 - s, k) C(s, 6 - k) / C(36, 6).
double ChainStayedOut(int draws, int count)
{
    std::vector<double> held(37, 0.0);
    held[0] = 1.0;
    for (int d = 0; d < draws; ++d) {
        std::vector<double> next(37, 0.0);
        for (std::size_t s = 0; s <= 36; ++s) {
            const int seen = static_cast<int>(s);
            for (std::size_t k = 0; k <= 6 && s + k <= 36; ++k) {
                const int brought = static_cast<int>(k);
                next[s + k] += held[s] * Choose(36 - seen, brought) * Choose(seen, 6 - brought) / Choose(36, 6);
            }
        }
        held = next;
    }
    double chance = 0.0;
    for (int s = 0; s <= 36 - count; ++s) {
        chance += held[static_cast<std::size_t>(s)];
    }
    return chance;
}

TEST(StayedOutAtLeast, TheGameOfSixOfThirtySix)
{
    for (int draws : {0, 1, 5, 6, 7, 10, 17, 30, 60, 200}) {
        for (int count : {1, 2, 3, 5, 8, 12, 30}) {
            SCOPED_TRACE(std::to_string(draws) + " draws, at least " + std::to_string(count));
            const double chain = ChainStayedOut(draws, count);
            EXPECT_NEAR(StayedOutAtLeast(36, 6, draws, count), chain, 1e-12 + 1e-9 * chain);
        }
    }
    // The longest of 36 gaps is 30 draws or more about one day in seven.
    EXPECT_NEAR(StayedOutAtLeast(36, 6, 30, 1), 0.1426, 5e-5);
    // Thirty numbers out of seventeen draws: all seventeen the same set,
    // C(36, 6) / C(36, 6)^17.
    EXPECT_NEAR(StayedOutAtLeast(36, 6, 17, 30), std::pow(1947792.0, -16), 1e-9 * std::pow(1947792.0, -16));
    EXPECT_EQ(StayedOutAtLeast(36, 6, 17, 31), 0.0);
    // Five draws hold at most 30 numbers.
    EXPECT_EQ(StayedOutAtLeast(36, 6, 5, 6), 1.0);
    EXPECT_LT(StayedOutAtLeast(36, 6, 5, 7), 1.0);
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
    EXPECT_NEAR(NormalTwoSided(-1.959963984540054), 0.05, 1e-12);
}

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

TEST(ChanceText, RoundedForReadingOnTheRightSideOfTheLevel)
{
    const struct {
        double chance;
        const char* text;
        const char* words;
    } cases[] = {
        {1.0, "1.00", "a chance of 1.00"},
        {0.14255, "0.14", "a chance of 0.14"},
        {0.0499, "0.049", "a chance of 0.049"},
        {0.0123, "0.012", "a chance of 0.012"},
        {0.001, "0.001", "a chance of 0.001"},
        {0.00099, "below 0.001", "a chance below 0.001"},
        {0.0, "below 0.001", "a chance below 0.001"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.chance);
        EXPECT_EQ(ChanceText(row.chance), row.text);
        EXPECT_EQ(AChanceText(row.chance), row.words);
    }
}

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
    EXPECT_EQ(VerdictWords(0.05), "consistent with chance");
    EXPECT_EQ(VerdictWords(0.0499), "unusual at the 5 % level");
    EXPECT_EQ(Verdict(0.43), "consistent with chance (p = 0.43)");
    EXPECT_EQ(Verdict(0.05), "consistent with chance (p = 0.05)");
    EXPECT_EQ(Verdict(0.004), "unusual at the 5 % level (p = 0.004)");
    EXPECT_EQ(Verdict(0.0), "unusual at the 5 % level (p < 0.001)");
}

} // namespace
} // namespace lumostake
