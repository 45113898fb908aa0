// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PairFigures.h"

#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/ChanceFigures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::EveryPairFiveTimes;
using testing::MakeHistory;

constexpr DrawRecord kBlank{};

template <std::size_t K> std::vector<std::array<int, K>> NumbersOf(const std::vector<DrawnTogether<K>>& list)
{
    std::vector<std::array<int, K>> numbers;
    numbers.reserve(list.size());
    for (const DrawnTogether<K>& together : list) {
        numbers.push_back(together.numbers);
    }
    return numbers;
}

template <std::size_t K> std::vector<int> ObservedOf(const std::vector<DrawnTogether<K>>& list)
{
    std::vector<int> observed;
    observed.reserve(list.size());
    for (const DrawnTogether<K>& together : list) {
        observed.push_back(together.observed);
    }
    return observed;
}

using Pairs = std::vector<std::array<int, 2>>;
using Triples = std::vector<std::array<int, 3>>;

TEST(PairIndex, ThePairsInAscendingOrder)
{
    int index = 0;
    for (int a = 1; a <= 36; ++a) {
        for (int b = a + 1; b <= 36; ++b) {
            EXPECT_EQ(PairIndex(a, b), index) << a << " " << b;
            ++index;
        }
    }
    EXPECT_EQ(index, kPairCount);
}

// Every pair 5 times in 210 draws, and a blank record among them: E = 5, so
// X^2 of the pairs is 0; every number 35 times, so T is 0 too, and so is
// T_pairs.
TEST(CheckPairs, EveryPairEquallyOften)
{
    const DrawHistory design = EveryPairFiveTimes();
    std::vector<DrawRecord> draws;
    for (int i = 0; i < design.drawCount(); ++i) {
        draws.push_back(design.HistoryDraw(i));
        if (i == 99) {
            draws.push_back(kBlank);
        }
    }
    const DrawHistory history = MakeHistory(draws);
    const PairFigures figures = CheckPairs(history);
    EXPECT_EQ(figures.first, 0);
    EXPECT_EQ(figures.last, 210);
    EXPECT_EQ(figures.draws, 210);
    for (int a = 1; a <= 36; ++a) {
        for (int b = a + 1; b <= 36; ++b) {
            EXPECT_EQ(figures.pairs[static_cast<std::size_t>(PairIndex(a, b))], 5) << a << " " << b;
        }
    }
    EXPECT_EQ(figures.expectedPair, 5.0);
    EXPECT_EQ(figures.expectedTriple, 210.0 / 357.0);
    EXPECT_EQ(figures.pairSpread, 0.0);
    EXPECT_EQ(figures.numberSpread, 0.0);
    EXPECT_EQ(figures.numberSpread, CheckChance(history, 6).statistic.value_or(-1.0));
    ASSERT_TRUE(figures.statistic && figures.p);
    EXPECT_EQ(*figures.statistic, 0.0);
    EXPECT_EQ(*figures.p, 1.0);
    EXPECT_EQ(PairVerdict(figures), "consistent with chance (p = 1.00)");

    // All tie: the first pairs in ascending order, both ways.
    const Pairs first{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}};
    EXPECT_EQ(NumbersOf(figures.busiest), first);
    EXPECT_EQ(NumbersOf(figures.quietest), Pairs(first.begin(), first.begin() + 5));
    EXPECT_EQ(ObservedOf(figures.busiest), std::vector<int>(10, 5));
    // 630 x P(Binomial(210, 1/42) >= 5) is 353.8: the bound is 1.
    for (const PairCount& pair : figures.busiest) {
        EXPECT_EQ(pair.chanceAtMost, 1.0);
    }
    for (const PairCount& pair : figures.quietest) {
        EXPECT_FALSE(pair.chanceAtMost);
    }
    // Each of the busiest triples is in as many draws as it says, each later
    // one in no more.
    ASSERT_EQ(figures.triples.size(), 5U);
    for (std::size_t t = 0; t < figures.triples.size(); ++t) {
        const TripleCount& triple = figures.triples[t];
        int holding = 0;
        for (const DrawRecord& draw : draws) {
            holding += draw.Contains(triple.numbers[0]) && draw.Contains(triple.numbers[1])
                    && draw.Contains(triple.numbers[2])
                ? 1
                : 0;
        }
        EXPECT_EQ(triple.observed, holding);
        if (t > 0) {
            const TripleCount& before = figures.triples[t - 1];
            EXPECT_TRUE(before.observed > triple.observed
                || (before.observed == triple.observed && before.numbers < triple.numbers));
        }
        EXPECT_EQ(triple.chanceAtMost, 1.0);
    }
}

// Block b (6b + 1 .. 6b + 6) drawn b + 1 times, then 1 2 13 14 35 36 once:
// 35 36 is drawn 7 times, the other pairs of 31..36 6 times, 13 14 four
// times, 1 2 twice, the other pairs of the last draw once. Ties go in
// ascending order of the numbers.
TEST(CheckPairs, TheBusiestAndTheQuietestWithTies)
{
    std::vector<DrawRecord> draws;
    for (int b = 0; b < 6; ++b) {
        draws.insert(draws.end(), static_cast<std::size_t>(b) + 1, Block(b));
    }
    draws.push_back({{1, 2, 13, 14, 35, 36}});
    const PairFigures figures = CheckPairs(MakeHistory(draws));
    EXPECT_EQ(figures.draws, 22);
    const auto count = [&figures](int a, int b) { return figures.pairs[static_cast<std::size_t>(PairIndex(a, b))]; };
    EXPECT_EQ(count(35, 36), 7);
    EXPECT_EQ(count(31, 32), 6);
    EXPECT_EQ(count(13, 14), 4);
    EXPECT_EQ(count(1, 2), 2);
    EXPECT_EQ(count(2, 35), 1);
    EXPECT_EQ(count(1, 7), 0);

    EXPECT_EQ(NumbersOf(figures.busiest),
        (Pairs{{35, 36}, {31, 32}, {31, 33}, {31, 34}, {31, 35}, {31, 36}, {32, 33}, {32, 34}, {32, 35}, {32, 36}}));
    EXPECT_EQ(ObservedOf(figures.busiest), (std::vector<int>{7, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
    EXPECT_EQ(NumbersOf(figures.quietest), (Pairs{{1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}}));
    EXPECT_EQ(ObservedOf(figures.quietest), (std::vector<int>(5, 0)));
    EXPECT_EQ(
        NumbersOf(figures.triples), (Triples{{31, 32, 33}, {31, 32, 34}, {31, 32, 35}, {31, 32, 36}, {31, 33, 34}}));
    EXPECT_EQ(ObservedOf(figures.triples), (std::vector<int>(5, 6)));

    // 22 draws are too few for the test and the bounds.
    EXPECT_FALSE(figures.statistic);
    EXPECT_FALSE(figures.p);
    for (const PairCount& pair : figures.busiest) {
        EXPECT_FALSE(pair.chanceAtMost);
    }
    for (const TripleCount& triple : figures.triples) {
        EXPECT_FALSE(triple.chanceAtMost);
    }
    EXPECT_EQ(PairVerdict(figures), "the history is too short for the test (n < 210)");
}

// The six blocks in turn, 36 times: the 90 pairs within a block 36 times
// each, the 540 others never. Every number 36 times = n / 6, so T is 0, and
// with E = 216 / 42 = 36 / 7, X^2 = 90 (216/7)^2 / (36/7) + 540 x 36/7 = 19440.
TEST(CheckPairs, PairsOnlyWithinTheBlocks)
{
    const PairFigures figures = CheckPairs(MakeHistory(216, [](int i) { return Block(i % 6); }));
    EXPECT_EQ(figures.draws, 216);
    EXPECT_DOUBLE_EQ(figures.expectedPair, 36.0 / 7.0);
    EXPECT_NEAR(figures.pairSpread, 19440.0, 1e-9);
    EXPECT_EQ(figures.numberSpread, 0.0);
    ASSERT_TRUE(figures.statistic && figures.p);
    EXPECT_NEAR(*figures.statistic, 19440.0 * 187.0 / 145.0, 1e-9);
    EXPECT_EQ(*figures.p, 0.0);
    EXPECT_EQ(PairVerdict(figures), "unusual at the 5 % level (p < 0.001)");

    EXPECT_EQ(NumbersOf(figures.busiest),
        (Pairs{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 4}}));
    EXPECT_EQ(NumbersOf(figures.quietest), (Pairs{{1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}}));
    EXPECT_EQ(NumbersOf(figures.triples), (Triples{{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 2, 6}, {1, 3, 4}}));
    // 630 x P(Binomial(216, 1/42) >= 36) and 7140 x P(Binomial(216, 1/357) >=
    // 36), each from a 50-digit sum of the binomial's terms.
    for (const PairCount& pair : figures.busiest) {
        ASSERT_TRUE(pair.chanceAtMost);
        EXPECT_NEAR(*pair.chanceAtMost, 4.5769530992016061e-17, 4.6e-17 * 1e-9);
    }
    for (const TripleCount& triple : figures.triples) {
        ASSERT_TRUE(triple.chanceAtMost);
        EXPECT_NEAR(*triple.chanceAtMost, 7.4424543820671598e-48, 7.5e-48 * 1e-9);
    }
}

// The built-in history's figures, worked out apart from this code from the
// CSV copy of the history with 40-digit arithmetic.
TEST(CheckPairs, TheBuiltinHistoryWorkedOutApart)
{
    const PairFigures figures = CheckPairs(BuiltinHistory());
    EXPECT_EQ(figures.first, 0);
    EXPECT_EQ(figures.last, 2214);
    EXPECT_EQ(figures.draws, 2208);
    EXPECT_NEAR(figures.pairSpread, 660.7445652173913, 1e-10);
    EXPECT_NEAR(figures.numberSpread, 48.480072463768116, 1e-11);
    ASSERT_TRUE(figures.statistic && figures.p);
    EXPECT_NEAR(*figures.statistic, 576.29775112443778, 1e-10);
    EXPECT_NEAR(*figures.p, 0.69124940044338533, 1e-12);
    EXPECT_EQ(PairVerdict(figures), "consistent with chance (p = 0.69)");
    EXPECT_EQ(NumbersOf(figures.busiest),
        (Pairs{{28, 35}, {4, 21}, {5, 12}, {4, 31}, {4, 22}, {5, 18}, {5, 30}, {24, 31}, {34, 35}, {2, 17}}));
    EXPECT_EQ(ObservedOf(figures.busiest), (std::vector<int>{74, 73, 73, 71, 70, 70, 70, 70, 70, 69}));
    EXPECT_EQ(NumbersOf(figures.quietest), (Pairs{{7, 19}, {14, 23}, {10, 23}, {19, 30}, {3, 7}}));
    EXPECT_EQ(ObservedOf(figures.quietest), (std::vector<int>{32, 33, 34, 34, 35}));
    EXPECT_EQ(NumbersOf(figures.triples), (Triples{{13, 15, 24}, {18, 31, 34}, {4, 9, 31}, {4, 15, 28}, {5, 11, 18}}));
    EXPECT_EQ(ObservedOf(figures.triples), (std::vector<int>{17, 17, 16, 16, 16}));
    // The busiest pair, 74 times where 52.6 are expected, is no surprise
    // among 630: the bound is 1.
    EXPECT_EQ(figures.busiest.front().chanceAtMost, 1.0);
}

} // namespace
} // namespace lumostake
