// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "views/Probability.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// The corrected statistic follows chi-squared with this many degrees of freedom.
inline constexpr int kChanceDegreesOfFreedom = 35;
// Fewer recorded draws than this are too few for the test.
inline constexpr int kLeastDrawsForTest = 36;
// |z| beyond this is "outside".
inline constexpr double kOutsideZ = 2.0;
// A number's chance of staying out of one draw, C(35, 6) / C(36, 6).
inline constexpr double kStayOutChance = 5.0 / 6.0;

// The shortest gap whose chance (5/6)^g is below the 5 % level: 17 draws. A
// gap this long or longer is red.
constexpr int LongGapDraws()
{
    int draws = 0;
    for (double chance = 1.0; chance >= kUnusualLevel; chance *= kStayOutChance) {
        ++draws;
    }
    return draws;
}
inline constexpr int kLongGapDraws = LongGapDraws();

inline constexpr std::string_view kTooShortVerdict = "the period is too short for the test (n < 36)";

// One number over the period.
struct NumberChance {
    int observed = 0; // O: the draws of the period that hold it
    double expected = 0.0; // E = n / 6
    double z = 0.0; // (O - E) / sqrt(n x 1/6 x 5/6)
    // Two-sided, erfc(|z| / sqrt 2), and adjusted by Holm's method for the 36
    // numbers looked at together.
    double p = 1.0;
    double pAdjusted = 1.0;
    // g: the recorded draws since it was last drawn, over the whole history
    // (all of them when it never was); 0 when the newest draw holds it.
    int gap = 0;
    double gapChance = 1.0; // (5/6)^g, the chance of a gap at least that long
};

// The longest current gap among the 36 numbers.
struct LongestGap {
    int number = 1; // the lowest number among equals
    int gap = 0;
    // The chance that the longest of 36 gaps is at least this long: that some
    // number stayed out of the last gap draws.
    double chance = 1.0;
};

// Whether the draws of a period look like chance. The period is a span of
// history indices, the same days as the program's period choice; blank
// records in it are not draws, so n may be less than the period's length.
struct ChanceFigures {
    int period = 1;
    // The history indices the period spans, oldest and newest.
    int first = 0;
    int last = 0;
    // The recorded draws in the span (n).
    int draws = 0;
    // Number m at [m - 1].
    std::array<NumberChance, game::kHighestNumber> numbers{};
    // T = (7/6) x sum of (O - E)^2 / E: the numbers of one draw are drawn
    // without replacement, so Pearson's X^2 has mean 30, and (35/30) X^2
    // follows chi-squared with 35 degrees of freedom. With fewer than 36
    // draws there is no test: neither T nor its p.
    std::optional<double> statistic;
    // P(chi-squared with 35 degrees of freedom >= T).
    std::optional<double> p;
    // How many of the 36 numbers chance puts outside +-2 in n draws:
    // 36 x P(|O - n/6| > 2 sqrt(5n/36)) for O ~ Binomial(n, 1/6).
    double expectedOutside = 0.0;
    LongestGap longestGap;
    // The numbers whose gap is red (gapChance below 5 %, kLongGapDraws or
    // more); 36 x (5/6)^17, how many chance gives on average; and the chance
    // of at least redGaps, that so many numbers stayed out of the last 17
    // draws.
    int redGaps = 0;
    double expectedRedGaps = 0.0;
    double redGapsChance = 1.0;
};

// The history indices a period spans, oldest and newest.
struct HistorySpan {
    int first = 0;
    int last = 0;
};
// Period 1..6 of the program's period choice ends with the newest draw: its
// last 182, 91, 42, 21 or 7 records, or the whole history (all of it when it
// is shorter).
HistorySpan PeriodSpan(const DrawHistory& history, int period);

// period 1..6. With no recorded draw in the period E and z are 0 and every
// p is 1.
ChanceFigures CheckChance(const DrawHistory& history, int period);

// Whether the period's p is there: n >= 36.
bool Tested(const ChanceFigures& figures);
// "consistent with chance (p = 0.43)", "unusual at the 5 % level (p = 0.004)",
// or kTooShortVerdict when n < 36.
std::string ChanceVerdict(const ChanceFigures& figures);
// The numbers whose z stands outside +-2, ascending.
std::vector<int> NumbersOutside(const ChanceFigures& figures);
// How many gaps are red against what chance gives: "5; chance alone gives
// 1.6 on an average day, and 5 or more with a chance of 0.012", or "none;
// chance alone gives 1.6 on an average day".
std::string RedGapsText(const ChanceFigures& figures);
// The numbers that stand out once all 36 are allowed for: adjusted p below
// the 5 % level, ascending.
std::vector<int> NumbersStandingOut(const ChanceFigures& figures);

} // namespace lumostake
