// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// The pairs a < b and the triples a < b < c of the numbers 1..36.
inline constexpr int kPairCount = 630;
inline constexpr int kTripleCount = 7140;
// A draw holds 15 of the 630 pairs and 20 of the 7,140 triples, so chance
// gives each pair 1/42 of the draws and each triple 1/357.
inline constexpr int kDrawsPerPair = 42;
inline constexpr int kDrawsPerTriple = 357;
// The statistic of all pairs together follows chi-squared with this many
// degrees of freedom.
inline constexpr int kPairsDegreesOfFreedom = 594;
// Below this many recorded draws a pair is expected fewer than 5 times: the
// test and the bounds are not worked out.
inline constexpr int kLeastDrawsForPairTest = 210;
inline constexpr std::size_t kBusiestPairsShown = 10;
inline constexpr std::size_t kQuietestPairsShown = 5;
inline constexpr std::size_t kBusiestTriplesShown = 5;

inline constexpr std::string_view kPairsTooShortVerdict = "the history is too short for the test (n < 210)";

// The place of the pair a < b among the 630 in ascending order: 1 2 is 0,
// 1 3 is 1, .., 35 36 is 629.
constexpr int PairIndex(int a, int b)
{
    return (a - 1) * (2 * game::kHighestNumber - a) / 2 + (b - a - 1);
}

// Numbers drawn together, ascending, and the draws that held them all.
template <std::size_t K> struct DrawnTogether {
    std::array<int, K> numbers{};
    int observed = 0;
    // min(1, how many there are x P(Binomial(n, chance) >= observed)): the
    // chance that any of them is drawn this often, at most. Only for the
    // busiest, and not below kLeastDrawsForPairTest draws.
    std::optional<double> chanceAtMost;
};
using PairCount = DrawnTogether<2>;
using TripleCount = DrawnTogether<3>;

// The pairs and triples of the whole history; blank records are not draws.
struct PairFigures {
    // The history indices, oldest and newest.
    int first = 0;
    int last = 0;
    // The recorded draws (n).
    int draws = 0;
    // Every pair's draws, at PairIndex(a, b).
    std::array<int, kPairCount> pairs{};
    double expectedPair = 0.0; // n / 42
    double expectedTriple = 0.0; // n / 357
    // Draws descending, then the numbers ascending.
    std::vector<PairCount> busiest;
    // Draws ascending, then the numbers ascending.
    std::vector<PairCount> quietest;
    // Draws descending, then the numbers ascending.
    std::vector<TripleCount> triples;
    // X^2_pairs = sum over the 630 pairs of (c - E)^2 / E (0 without draws).
    double pairSpread = 0.0;
    // T, the chance check's statistic of the same draws: the numbers' own
    // spread, which the pairs' X^2 holds too (0 below 36 draws, where the
    // chance check has no test).
    double numberSpread = 0.0;
    // T_pairs = (187/145) x (X^2_pairs - (75/17) x T), which follows
    // chi-squared with 594 degrees of freedom under chance, and
    // P(chi-squared(594) >= T_pairs); neither below kLeastDrawsForPairTest
    // draws.
    std::optional<double> statistic;
    std::optional<double> p;
};

PairFigures CheckPairs(const DrawHistory& history);

// A chanceAtMost as the check writes it: "0.0123", "< 0.0001", or "-" where
// it is not worked out.
std::string ChanceAtMostText(std::optional<double> bound);

// "consistent with chance (p = 0.43)", "unusual at the 5 % level (p =
// 0.004)", or kPairsTooShortVerdict when n < 210.
std::string PairVerdict(const PairFigures& figures);

} // namespace lumostake
