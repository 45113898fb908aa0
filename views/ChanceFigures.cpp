// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ChanceFigures.h"

#include "drawing/TextFormat.h"
#include "views/Probability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumostake {

namespace {

// Measures how far the draws of a period depart from chance. CheckChance counts each number over
// the period's span, turns the counts into z, p and a joint statistic, then has the gaps filled in
// and judged. The gaps are taken from the whole history, whatever the period. The remaining
// functions only read the finished figures and turn them into lists and texts.
constexpr int kNumbers = game::kHighestNumber;
constexpr int kDrawSize = game::kNumbersPerDraw;

bool IsBlank(const std::uint8_t* numbers)
{
    // Numbers are ascending, so a first 0 is a record of six zeros.
    return numbers[0] == 0;
}

// z of a number drawn observed times in n > 0 draws: (O - n/6) / sqrt(n x
// 1/6 x 5/6).
double ZOf(int observed, int n)
{
    // With n = 180 and 40 drawings the mean is 30 and the deviation 5, so z = 2. An n of 0 would
    // divide zero by zero, so the caller skips it.
    return (observed - n / 6.0) / std::sqrt(n * (1.0 / 6.0) * (5.0 / 6.0));
}

// |z| > 2 in whole numbers, (6 O - n)^2 > 4 x 5n, so that a count right on
// the line is judged the same way wherever it is asked.
bool IsOutside(int observed, int n)
{
    // For n = 180 the right side is 3600: a count of 40 gives 60 squared, 3600, and is not
    // outside, while 41 gives 66 squared, 4356, and is. With n = 0 both sides are 0, so nothing is
    // outside.
    const long long deviation = 6LL * observed - n;
    return deviation * deviation > static_cast<long long>(kOutsideZ * kOutsideZ) * 5 * n;
}

// 36 x the chance that a count O ~ Binomial(n, 1/6) stands outside +-2.
double ExpectedOutside(int n)
{
    if (n == 0) {
        return 0.0;
    }
    // The lowest count above +2 (n + 1 when none is) and the highest below
    // -2 (-1 when none is): from the bounds, then settled in whole numbers.
    const double mean = n / 6.0;
    const double reach = kOutsideZ * std::sqrt(n * (1.0 / 6.0) * (5.0 / 6.0));
    // The floating-point bound is only a starting guess that rounding may put one off; the two
    // loops step down, then up, to the exact count. For n = 180 the guess of 40 ends at 41. The
    // test of 6 x above against n picks the upper side, since IsOutside accepts both.
    int above = std::clamp(static_cast<int>(std::floor(mean + reach)), 0, n + 1);
    while (above > 0 && 6 * (above - 1) > n && IsOutside(above - 1, n)) {
        --above;
    }
    while (above <= n && !(6 * above > n && IsOutside(above, n))) {
        ++above;
    }
    // The mirror image for the lower tail: for n = 180 the guess of 20 ends at 19. A small n may
    // have no such count, and below then ends at -1.
    int below = std::clamp(static_cast<int>(std::ceil(mean - reach)), -1, n);
    while (below < n && 6 * (below + 1) < n && IsOutside(below + 1, n)) {
        ++below;
    }
    while (below >= 0 && !(6 * below < n && IsOutside(below, n))) {
        --below;
    }
    constexpr double kDrawnChance = 1.0 / 6.0;
    return kNumbers * (BinomialAtLeast(n, kDrawnChance, above) + BinomialAtMost(n, kDrawnChance, below));
}

// Fills in every number's current gap: the recorded draws after its newest
// drawing, counted back from the newest draw.
void FillGaps(const DrawHistory& history, ChanceFigures& figures)
{
    std::array<bool, kNumbers + 1> found{};
    int foundCount = 0;
    int recorded = 0;
    // Walks from the newest record back and stops as soon as all 36 numbers have been seen.
    for (int i = history.drawCount() - 1; i >= 0 && foundCount < kNumbers; --i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        if (IsBlank(numbers)) {
            continue;
        }
        for (int j = 0; j < kDrawSize; ++j) {
            const int m = numbers[j];
            // Only the first sighting on the way back counts, as it is the newest drawing; older
            // ones must not overwrite the gap.
            if (!found[static_cast<std::size_t>(m)]) {
                found[static_cast<std::size_t>(m)] = true;
                ++foundCount;
                figures.numbers[static_cast<std::size_t>(m - 1)].gap = recorded;
            }
        }
        // Raised after the draw's numbers are handled, so those of the newest draw get gap 0 and
        // those first seen one draw earlier get 1. Blank records never reach this line and
        // lengthen no gap.
        ++recorded;
    }
    for (int m = 1; m <= kNumbers; ++m) {
        NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        // The walk ends early only when all numbers are found, so if one is missing here, recorded
        // covers the entire history.
        if (!found[static_cast<std::size_t>(m)]) {
            number.gap = recorded; // never drawn: every recorded draw of the history
        }
        number.gapChance = std::pow(kStayOutChance, number.gap);
    }
}

// The longest gap and the red gaps, against what chance gives.
void JudgeGaps(ChanceFigures& figures)
{
    LongestGap& longest = figures.longestGap;
    for (int m = 1; m <= kNumbers; ++m) {
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        if (number.gap > longest.gap) {
            longest.number = m;
            longest.gap = number.gap;
        }
        figures.redGaps += number.gapChance < kUnusualLevel ? 1 : 0;
    }
    longest.chance = StayedOutAtLeast(kNumbers, kDrawSize, longest.gap, 1);
    figures.expectedRedGaps = kNumbers * std::pow(kStayOutChance, kLongGapDraws);
    // Needs the final redGaps, so it comes after the loop.
    figures.redGapsChance = StayedOutAtLeast(kNumbers, kDrawSize, kLongGapDraws, figures.redGaps);
}

} // namespace

HistorySpan PeriodSpan(const DrawHistory& history, int period)
{
    const int count = history.drawCount();
    const int length = period == game::kWholeHistoryPeriod ? count : game::PeriodLength(period);
    // With 200 records, a length of 182 gives 18 to 199. An empty history gives 0 to -1, over
    // which a loop from first to last does not run.
    return {std::max(0, count - length), count - 1};
}

ChanceFigures CheckChance(const DrawHistory& history, int period)
{
    ChanceFigures figures;
    figures.period = period;
    const HistorySpan span = PeriodSpan(history, period);
    figures.first = span.first;
    figures.last = span.last;

    // Indexed by the number itself, so slot 0 stays unused.
    std::array<int, kNumbers + 1> observed{};
    for (int i = figures.first; i <= figures.last; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        if (IsBlank(numbers)) {
            continue;
        }
        ++figures.draws;
        for (int j = 0; j < kDrawSize; ++j) {
            ++observed[numbers[j]];
        }
    }

    const int n = figures.draws;
    const double expected = n / 6.0;
    double sum = 0.0;
    std::array<double, kNumbers> p{};
    for (int m = 1; m <= kNumbers; ++m) {
        NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        number.observed = observed[static_cast<std::size_t>(m)];
        number.expected = expected;
        // An empty period has an expected count of 0, by which the sum would divide; z then keeps
        // its 0.
        if (n > 0) {
            const double deviation = number.observed - expected;
            number.z = ZOf(number.observed, n);
            // One term of Pearson's sum: 40 drawings where 30 are expected add 100 / 30, about
            // 3.33.
            sum += deviation * deviation / expected;
        }
        number.p = NormalTwoSided(number.z);
        p[static_cast<std::size_t>(m - 1)] = number.p;
    }
    // Holm's method needs all 36 p-values together, hence a second pass to store the results by
    // position.
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < adjusted.size(); ++i) {
        figures.numbers[i].pAdjusted = adjusted[i];
    }
    if (n >= kLeastDrawsForTest) {
        figures.statistic = (7.0 / 6.0) * sum;
        figures.p = ChiSquaredAbove(kChanceDegreesOfFreedom, *figures.statistic);
    }
    figures.expectedOutside = ExpectedOutside(n);
    // Must precede JudgeGaps, which reads the gaps and their chances.
    FillGaps(history, figures);
    JudgeGaps(figures);
    return figures;
}

bool Tested(const ChanceFigures& figures)
{
    return figures.p.has_value();
}

std::string ChanceVerdict(const ChanceFigures& figures)
{
    if (!Tested(figures)) {
        return std::string(kTooShortVerdict);
    }
    return Verdict(*figures.p);
}

std::vector<int> NumbersOutside(const ChanceFigures& figures)
{
    std::vector<int> outside;
    for (int m = 1; m <= kNumbers; ++m) {
        // Judged from the count, not the stored z, so that the list and expectedOutside draw the
        // line at the same place.
        if (IsOutside(figures.numbers[static_cast<std::size_t>(m - 1)].observed, figures.draws)) {
            outside.push_back(m);
        }
    }
    return outside;
}

std::string RedGapsText(const ChanceFigures& figures)
{
    const std::string average
        = "chance alone gives " + FixedDecimal(figures.expectedRedGaps, 1, 0) + " on an average day";
    // With no red gap, "0 or more" would be certain, so that part is left out.
    if (figures.redGaps == 0) {
        return "none; " + average;
    }
    const std::string red = std::to_string(figures.redGaps);
    return red + "; " + average + ", and " + red + " or more with " + AChanceText(figures.redGapsChance);
}

std::vector<int> NumbersStandingOut(const ChanceFigures& figures)
{
    std::vector<int> standing;
    for (int m = 1; m <= kNumbers; ++m) {
        if (figures.numbers[static_cast<std::size_t>(m - 1)].pAdjusted < kUnusualLevel) {
            standing.push_back(m);
        }
    }
    return standing;
}

} // namespace lumostake
