#pragma once

#include "data/DrawHistory.h"

#include <array>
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

inline constexpr std::string_view kTooShortVerdict = "the period is too short for the test (n < 36)";
inline constexpr std::string_view kOutsideReminder = "about 2 of 36 numbers stand outside ±2 by chance alone";

// One number over the period.
struct NumberChance {
    int observed = 0; // O: the draws of the period that hold it
    double expected = 0.0; // E = n / 6
    double z = 0.0; // (O - E) / sqrt(n x 1/6 x 5/6)
    // g: the recorded draws since it was last drawn, over the whole history
    // (all of them when it never was); 0 when the newest draw holds it.
    int gap = 0;
    double gapChance = 1.0; // (5/6)^g, the chance of a gap at least that long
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
    // follows chi-squared with 35 degrees of freedom.
    double statistic = 0.0;
    // P(chi-squared with 35 degrees of freedom >= T).
    double p = 1.0;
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

// period 1..6. With no recorded draw in the period E, z and T are 0 and p is 1.
ChanceFigures CheckChance(const DrawHistory& history, int period);

// "consistent with chance (p = 0.43)", "unusual at the 5 % level (p = 0.004)",
// or kTooShortVerdict when n < 36.
std::string ChanceVerdict(const ChanceFigures& figures);
// The numbers whose z stands outside +-2, ascending.
std::vector<int> NumbersOutside(const ChanceFigures& figures);

} // namespace lumostake
