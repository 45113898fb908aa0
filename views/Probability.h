// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The chance figures that the checks share: counts of combinations, the tails
// of the distributions their statistics follow, Holm's adjustment for many
// tests at once and p written for reading.
namespace lumostake {

// The level below which a p (adjusted where many were tried) is unusual.
inline constexpr double kUnusualLevel = 0.05;

// C(n, k), the ways to choose k of n, as a double (exact up to 2^53); 0 when
// k < 0 or k > n.
double Choose(int n, int k);

// P(X >= c) for X ~ Binomial(n, chance): 1 for c <= 0, 0 for c > n.
double BinomialAtLeast(int n, double chance, int c);
// The chance that any of tried counts, each following Binomial(n, chance),
// reaches c, at most: min(1, tried x P(X >= c)). The busiest of many counts
// is expected to look busy; this says how unusual it is once all of them
// were looked at.
double ChanceAtMost(int tried, int n, double chance, int c);
// P(X <= c) for X ~ Binomial(n, chance): 0 for c < 0, 1 for c >= n.
double BinomialAtMost(int n, double chance, int c);
// P(chi-squared with df degrees of freedom >= x).
double ChiSquaredAbove(double df, double x);
// P(Z >= z) for a standard normal Z, erfc(z / sqrt 2) / 2.
double NormalAbove(double z);
// P(|Z| >= |z|), erfc(|z| / sqrt 2).
double NormalTwoSided(double z);

// A game of numbers 1..numbers, drawn different ones each draw, every set as
// likely as any other: the chance that at least count of the numbers were in
// none of the draws (stayed out of all of them). By inclusion-exclusion over
// the sets of j numbers that all stayed out, S(j) = C(numbers, j) x
// (C(numbers - j, drawn) / C(numbers, drawn))^draws: the sum over j >= count
// of (-1)^(j - count) C(j - 1, count - 1) S(j); for count 1 that is
// 1 - sum over j = 0..numbers of (-1)^j S(j), the chance that the longest
// current gap is at least draws long. 1 for count <= 0 and wherever so few
// numbers are drawn that count of them must stay out; 0 for count > numbers.
double StayedOutAtLeast(int numbers, int drawn, int draws, int count);

// Holm's step-down adjustment of m p values tried together, in the order
// given: with the p sorted ascending, the i-th (1-based) becomes the largest
// min(1, (m - j + 1) p(j)) for j <= i. Ties keep their order.
std::vector<double> HolmAdjusted(std::span<const double> p);

// A chance for reading: "0.43" with two decimals from 0.05 up, "0.004" with
// three below (never shown as 0.050), "below 0.001" below 0.001.
std::string ChanceText(double chance);
// The same in words: "a chance of 0.43", "a chance below 0.001".
std::string AChanceText(double chance);
// p for reading: "p = " and its ChanceText, or "p < 0.001".
std::string PText(double p);
// The same in a table's cell: "0.43", "0.004", "< 0.001".
std::string PValueText(double p);

// What a p (adjusted where many were tried) says of the draws.
inline constexpr std::string_view kConsistentWords = "consistent with chance";
inline constexpr std::string_view kUnusualWords = "unusual at the 5 % level";
// kConsistentWords from kUnusualLevel up, else kUnusualWords.
std::string_view VerdictWords(double p);
// The verdict on one test: "consistent with chance (p = 0.43)", "unusual at
// the 5 % level (p = 0.004)".
std::string Verdict(double p);

} // namespace lumostake
