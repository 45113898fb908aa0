// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PairFigures.h"

#include "drawing/TextFormat.h"
#include "views/ChanceFigures.h"
#include "views/Probability.h"

#include <algorithm>
#include <cstdint>

namespace lumostake {

namespace {

constexpr int kNumbers = game::kHighestNumber;
constexpr std::size_t kDrawSize = game::kNumbersPerDraw;

// C(x, 2) and C(x, 3) for x = 0..35.
constexpr std::array<int, kNumbers> ChooseTable(int k)
{
    std::array<int, kNumbers> table{};
    for (int x = 0; x < kNumbers; ++x) {
        table[static_cast<std::size_t>(x)] = k == 2 ? x * (x - 1) / 2 : x * (x - 1) * (x - 2) / 6;
    }
    return table;
}
constexpr std::array<int, kNumbers> kChooseTwo = ChooseTable(2);
constexpr std::array<int, kNumbers> kChooseThree = ChooseTable(3);

// The place of the triple a < b < c among the 7,140 in the order of their
// largest number first (0 .. 7139): a - 1 + C(b - 1, 2) + C(c - 1, 3).
int TripleRank(int a, int b, int c)
{
    return a - 1 + kChooseTwo[static_cast<std::size_t>(b - 1)] + kChooseThree[static_cast<std::size_t>(c - 1)];
}

static_assert(PairIndex(1, 2) == 0 && PairIndex(1, 3) == 1 && PairIndex(2, 3) == 35);
static_assert(PairIndex(kNumbers - 1, kNumbers) == kPairCount - 1);
static_assert(kChooseThree[kNumbers - 1] + kChooseTwo[kNumbers - 2] + kNumbers - 3 == kTripleCount - 1);

// Many draws first, then the numbers ascending.
template <std::size_t K> bool Busier(const DrawnTogether<K>& x, const DrawnTogether<K>& y)
{
    return x.observed != y.observed ? x.observed > y.observed : x.numbers < y.numbers;
}
// Few draws first, then the numbers ascending.
template <std::size_t K> bool Quieter(const DrawnTogether<K>& x, const DrawnTogether<K>& y)
{
    return x.observed != y.observed ? x.observed < y.observed : x.numbers < y.numbers;
}

// Offers a candidate to the first count of all offered in the order first,
// kept in that order in leading: the candidates are looked at one by one, so
// that the 7,140 triples are never held at once (a first paint of the pair
// check would wait for the memory they take).
template <std::size_t K, typename First>
void Offer(std::vector<DrawnTogether<K>>& leading, std::size_t count, const DrawnTogether<K>& candidate, First first)
{
    const auto at = std::upper_bound(leading.begin(), leading.end(), candidate, first);
    if (static_cast<std::size_t>(at - leading.begin()) >= count) {
        return;
    }
    if (leading.size() == count) {
        leading.pop_back();
    }
    leading.insert(at, candidate);
}

// The bound of each busiest one among tried, each drawn with that chance.
template <std::size_t K> void Bound(std::vector<DrawnTogether<K>>& busiest, int tried, int n, double chance)
{
    for (DrawnTogether<K>& together : busiest) {
        together.chanceAtMost = ChanceAtMost(tried, n, chance, together.observed);
    }
}

// Below this a bound is only said to be below it.
constexpr double kSmallestShownBound = 0.0001;

// The constants of the test of all pairs (Genest, Lockhart and Stephens,
// "chi-squared and the lottery", 2002, for six of 36 numbers).
constexpr double kPairsScale = 187.0 / 145.0;
constexpr double kNumbersShare = 75.0 / 17.0;

} // namespace

PairFigures CheckPairs(const DrawHistory& history)
{
    PairFigures figures;
    const HistorySpan span = PeriodSpan(history, game::kWholeHistoryPeriod);
    figures.first = span.first;
    figures.last = span.last;

    std::array<int, kTripleCount> byRank{};
    for (int i = span.first; i <= span.last; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        // Numbers are ascending, so a first 0 is a blank record.
        if (numbers[0] == 0) {
            continue;
        }
        ++figures.draws;
        for (std::size_t x = 0; x < kDrawSize; ++x) {
            for (std::size_t y = x + 1; y < kDrawSize; ++y) {
                ++figures.pairs[static_cast<std::size_t>(PairIndex(numbers[x], numbers[y]))];
                for (std::size_t z = y + 1; z < kDrawSize; ++z) {
                    ++byRank[static_cast<std::size_t>(TripleRank(numbers[x], numbers[y], numbers[z]))];
                }
            }
        }
    }

    const int n = figures.draws;
    figures.expectedPair = static_cast<double>(n) / kDrawsPerPair;
    figures.expectedTriple = static_cast<double>(n) / kDrawsPerTriple;

    figures.busiest.reserve(kBusiestPairsShown);
    figures.quietest.reserve(kQuietestPairsShown);
    figures.triples.reserve(kBusiestTriplesShown);
    for (int a = 1; a <= kNumbers; ++a) {
        for (int b = a + 1; b <= kNumbers; ++b) {
            const PairCount pair{{a, b}, figures.pairs[static_cast<std::size_t>(PairIndex(a, b))], std::nullopt};
            Offer(figures.busiest, kBusiestPairsShown, pair, Busier<2>);
            Offer(figures.quietest, kQuietestPairsShown, pair, Quieter<2>);
            if (n > 0) {
                const double deviation = pair.observed - figures.expectedPair;
                figures.pairSpread += deviation * deviation / figures.expectedPair;
            }
            for (int c = b + 1; c <= kNumbers; ++c) {
                Offer(figures.triples, kBusiestTriplesShown,
                    TripleCount{{a, b, c}, byRank[static_cast<std::size_t>(TripleRank(a, b, c))], std::nullopt},
                    Busier<3>);
            }
        }
    }
    figures.numberSpread = CheckChance(history, game::kWholeHistoryPeriod).statistic.value_or(0.0);

    if (n >= kLeastDrawsForPairTest) {
        Bound(figures.busiest, kPairCount, n, 1.0 / kDrawsPerPair);
        Bound(figures.triples, kTripleCount, n, 1.0 / kDrawsPerTriple);
        const double statistic = kPairsScale * (figures.pairSpread - kNumbersShare * figures.numberSpread);
        figures.statistic = statistic;
        figures.p = ChiSquaredAbove(kPairsDegreesOfFreedom, statistic);
    }
    return figures;
}

std::string ChanceAtMostText(std::optional<double> bound)
{
    if (!bound) {
        return "-";
    }
    return *bound < kSmallestShownBound ? "< 0.0001" : FixedDecimal(*bound, 4, 0);
}

std::string PairVerdict(const PairFigures& figures)
{
    // p is worked out from kLeastDrawsForPairTest draws on.
    if (!figures.p) {
        return std::string(kPairsTooShortVerdict);
    }
    return Verdict(*figures.p);
}

} // namespace lumostake
