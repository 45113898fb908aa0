// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Probability.h"

#include "drawing/TextFormat.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumostake {

namespace {

// Below this p is only said to be below it.
constexpr double kSmallestShownP = 0.001;

} // namespace

double Choose(int n, int k)
{
    if (k < 0 || k > n) {
        return 0.0;
    }
    // C(n, k) equals C(n, n - k), so the smaller of the two is used and the loop runs at most n /
    // 2 times: C(49, 43) takes 6 steps, not 43.
    k = std::min(k, n - k);
    double result = 1.0;
    for (int i = 1; i <= k; ++i) {
        // After step i the result is C(n - k + i, i), a whole number, so multiplying before
        // dividing leaves no fraction behind. For C(5, 2) it goes 1 x 4 / 1 = 4, then 4 x 5 / 2 =
        // 10.
        result = result * (n - k + i) / i;
    }
    return result;
}

double BinomialAtLeast(int n, double chance, int c)
{
    if (c <= 0) {
        return 1.0;
    }
    if (c > n) {
        return 0.0;
    }
    const boost::math::binomial distribution(n, chance);
    // The complement at c - 1 is P(X > c - 1), which for whole counts is P(X >= c). Taking it
    // directly keeps the digits of a tiny tail that 1 - cdf would lose. The returns above leave c
    // in 1..n, so c - 1 is in range.
    return boost::math::cdf(boost::math::complement(distribution, c - 1));
}

double ChanceAtMost(int tried, int n, double chance, int c)
{
    // Adding up the single chances bounds the chance of any of them, whether or not the counts
    // depend on each other. With 49 tried, 0.01 becomes 0.49, while 0.03 would give 1.47 and is
    // cut to 1.
    return std::min(1.0, tried * BinomialAtLeast(n, chance, c));
}

double BinomialAtMost(int n, double chance, int c)
{
    if (c < 0) {
        return 0.0;
    }
    if (c >= n) {
        return 1.0;
    }
    const boost::math::binomial distribution(n, chance);
    return boost::math::cdf(distribution, c);
}

double StayedOutAtLeast(int numbers, int drawn, int draws, int count)
{
    if (count > numbers) {
        return 0.0;
    }
    // Every draw leaves numbers - drawn out, so with so few draws at least
    // this many stayed out of them all.
    if (count <= 0 || numbers - static_cast<long long>(drawn) * draws >= count) {
        // Two draws of 6 from 49 touch at most 12 numbers, so 37 or fewer surely stayed out. With
        // no draws at all the result also comes from here, which keeps a power of 0 out of the sum
        // below.
        return 1.0;
    }
    const double sets = Choose(numbers, drawn);
    double sum = 0.0;
    // Beyond numbers - drawn too few numbers are left to fill a draw, so those terms would be 0.
    for (int j = count; j <= numbers - drawn; ++j) {
        const double allOut = std::pow(Choose(numbers - j, drawn) / sets, draws);
        const double term = Choose(j - 1, count - 1) * Choose(numbers, j) * allOut;
        sum += (j - count) % 2 == 0 ? term : -term;
    }
    // The terms alternate in sign, and rounding can carry their sum slightly past 0 or 1.
    return std::clamp(sum, 0.0, 1.0);
}

double ChiSquaredAbove(double df, double x)
{
    const boost::math::chi_squared distribution(df);
    // A statistic that rounding has pushed just below 0 counts as 0, giving 1, since the
    // distribution takes no negative x.
    return boost::math::cdf(boost::math::complement(distribution, std::max(0.0, x)));
}

double NormalAbove(double z)
{
    return std::erfc(z / std::sqrt(2.0)) / 2.0;
}

double NormalTwoSided(double z)
{
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

std::vector<double> HolmAdjusted(std::span<const double> p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Positions are sorted rather than values, so each result can go back to the place its p came
    // from.
    std::stable_sort(order.begin(), order.end(), [p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m);
    double running = 0.0;
    for (std::size_t rank = 0; rank < m; ++rank) {
        const std::size_t i = order[rank];
        // For p = {0.04, 0.01, 0.03} the products in ascending order are 0.03, 0.06 and 0.04; the
        // running maximum lifts the last to 0.06, so the result is {0.06, 0.03, 0.06}. Without it
        // a larger p could end up with a smaller adjusted value.
        running = std::max(running, std::min(1.0, static_cast<double>(m - rank) * p[i]));
        adjusted[i] = running;
    }
    return adjusted;
}

std::string ChanceText(double chance)
{
    if (chance < kSmallestShownP) {
        return "below 0.001";
    }
    if (chance >= kUnusualLevel) {
        return FixedDecimal(chance, 2, 0);
    }
    // Three decimals, but a chance below the level never reads as 0.050.
    const std::string digits = FixedDecimal(chance, 3, 0);
    return digits == "0.050" ? std::string("0.049") : digits;
}

std::string AChanceText(double chance)
{
    return chance < kSmallestShownP ? "a chance " + ChanceText(chance) : "a chance of " + ChanceText(chance);
}

std::string PText(double p)
{
    return p < kSmallestShownP ? std::string("p < 0.001") : "p = " + ChanceText(p);
}

std::string PValueText(double p)
{
    return p < kSmallestShownP ? std::string("< 0.001") : ChanceText(p);
}

std::string_view VerdictWords(double p)
{
    return p >= kUnusualLevel ? kConsistentWords : kUnusualWords;
}

std::string Verdict(double p)
{
    // The words and the digits split at the same unrounded level, so "unusual" does not stand
    // beside a p shown as 0.05.
    return std::string(VerdictWords(p)) + " (" + PText(p) + ")";
}

} // namespace lumostake
