// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ShapeFigures.h"

#include "views/ChanceFigures.h"
#include "views/Probability.h"

#include <algorithm>
#include <utility>

namespace lumostake {

namespace {

constexpr int kNumbers = game::kHighestNumber;
constexpr int kDrawSize = game::kNumbersPerDraw;
// The low numbers are 1..kHighestLow.
constexpr int kHighestLow = kNumbers / 2;
// Every measure's values lie in 0..kLargestValue, the largest sum.
constexpr int kLargestValue = 201;
constexpr std::size_t kValueSlots = kLargestValue + 1;

constexpr std::size_t Slot(int value)
{
    return static_cast<std::size_t>(value);
}

// What number m adds to the measure of a draw that holds it, afterTaken when
// the draw holds m - 1 too.
constexpr int Step(ShapeMeasure measure, int m, bool afterTaken)
{
    switch (measure) {
    case ShapeMeasure::Sum:
        return m;
    case ShapeMeasure::Odd:
        return m % 2;
    case ShapeMeasure::Low:
        return m <= kHighestLow ? 1 : 0;
    case ShapeMeasure::Consecutive:
        return afterTaken ? 1 : 0;
    }
    return 0;
}

// The largest value of each measure: the sum of 31..36, six odd or low
// numbers, five consecutive pairs.
constexpr int LargestValue(ShapeMeasure measure)
{
    switch (measure) {
    case ShapeMeasure::Sum:
        return kLargestValue;
    case ShapeMeasure::Odd:
    case ShapeMeasure::Low:
        return kDrawSize;
    case ShapeMeasure::Consecutive:
        return kDrawSize - 1;
    }
    return 0;
}

// How many of all C(36, 6) draws have each value 0..LargestValue of the
// measure. The sets of k of the numbers 1..m are counted by their value (and,
// for the consecutive pairs, by whether m is among them) for m = 1..36 in
// turn, k from 6 down, so that the sets of k - 1 that m joins are still
// those of the numbers 1..m - 1.
template <ShapeMeasure Measure> constexpr auto CountByValue()
{
    constexpr std::size_t kValues = LargestValue(Measure) + 1;
    constexpr std::size_t kFlags = Measure == ShapeMeasure::Consecutive ? 2 : 1;
    std::array<std::array<std::array<std::int64_t, kFlags>, kValues>, kDrawSize + 1> ways{};
    ways[0][0][0] = 1;
    for (int m = 1; m <= kNumbers; ++m) {
        for (std::size_t k = kDrawSize + 1; k-- > 0;) {
            // k of the numbers 1..m add up to at most k m.
            const std::size_t top = std::min(kValues - 1, k * static_cast<std::size_t>(m));
            for (std::size_t v = 0; v <= top; ++v) {
                std::int64_t joined = 0;
                for (std::size_t flag = 0; k > 0 && flag < kFlags; ++flag) {
                    const auto step = static_cast<std::size_t>(Step(Measure, m, flag == 1));
                    joined += v >= step ? ways[k - 1][v - step][flag] : 0;
                }
                if constexpr (kFlags == 2) {
                    ways[k][v][0] += ways[k][v][1];
                    ways[k][v][1] = joined;
                } else {
                    ways[k][v][0] += joined;
                }
            }
        }
    }
    std::array<std::int64_t, kValues> draws{};
    for (std::size_t v = 0; v < kValues; ++v) {
        for (std::size_t flag = 0; flag < kFlags; ++flag) {
            draws[v] += ways[kDrawSize][v][flag];
        }
    }
    return draws;
}

template <ShapeMeasure Measure, std::size_t N>
constexpr std::array<ShapeBin, N> BinsOf(const std::array<std::pair<int, int>, N>& ranges)
{
    const auto byValue = CountByValue<Measure>();
    std::array<ShapeBin, N> bins{};
    for (std::size_t b = 0; b < N; ++b) {
        bins[b].low = ranges[b].first;
        bins[b].high = ranges[b].second;
        for (int v = bins[b].low; v <= bins[b].high; ++v) {
            bins[b].draws += byValue[Slot(v)];
        }
    }
    return bins;
}

// Each measure's bins hold every draw once: the first starts at the least
// value, each starts after the one before, the last ends at the largest.
template <std::size_t N> constexpr bool CoversEveryDraw(const std::array<ShapeBin, N>& bins, int least, int largest)
{
    std::int64_t draws = 0;
    int next = least;
    for (const ShapeBin& bin : bins) {
        if (bin.low != next || bin.high < bin.low) {
            return false;
        }
        next = bin.high + 1;
        draws += bin.draws;
    }
    return next == largest + 1 && draws == kAllDraws;
}

// How many of the six: at most one, 2, 3, 4, at least five.
constexpr std::array<std::pair<int, int>, 5> kHowManyRanges = {{{0, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}}};

constexpr auto kSumBins = BinsOf<ShapeMeasure::Sum, 10>({{{21, 70}, {71, 80}, {81, 90}, {91, 100}, {101, 110},
    {111, 120}, {121, 130}, {131, 140}, {141, 150}, {151, 201}}});
constexpr auto kOddBins = BinsOf<ShapeMeasure::Odd>(kHowManyRanges);
constexpr auto kLowBins = BinsOf<ShapeMeasure::Low>(kHowManyRanges);
constexpr auto kConsecutiveBins = BinsOf<ShapeMeasure::Consecutive, 2>({{{0, 0}, {1, 5}}});

static_assert(CoversEveryDraw(kSumBins, 21, LargestValue(ShapeMeasure::Sum)));
static_assert(CoversEveryDraw(kOddBins, 0, LargestValue(ShapeMeasure::Odd)));
static_assert(CoversEveryDraw(kLowBins, 0, LargestValue(ShapeMeasure::Low)));
static_assert(CoversEveryDraw(kConsecutiveBins, 0, LargestValue(ShapeMeasure::Consecutive)));

// The chance of a measure's bin, n x its share: what chance gives n draws.
double Expected(int n, const ShapeBin& bin)
{
    return static_cast<double>(n) * static_cast<double>(bin.draws) / static_cast<double>(kAllDraws);
}

// "sum", "sum and low", "sum, odd and low".
std::string NamesJoined(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

} // namespace

std::string_view ShapeMeasureName(ShapeMeasure measure)
{
    switch (measure) {
    case ShapeMeasure::Sum:
        return "sum";
    case ShapeMeasure::Odd:
        return "odd";
    case ShapeMeasure::Low:
        return "low";
    case ShapeMeasure::Consecutive:
        return "consecutive";
    }
    return {};
}

std::string_view ShapeMeasureTitle(ShapeMeasure measure)
{
    switch (measure) {
    case ShapeMeasure::Sum:
        return "Sum of the six numbers";
    case ShapeMeasure::Odd:
        return "Odd numbers among the six";
    case ShapeMeasure::Low:
        return "Numbers 1 to 18 among the six";
    case ShapeMeasure::Consecutive:
        return "Pairs of consecutive numbers";
    }
    return {};
}

int ShapeOf(ShapeMeasure measure, std::span<const std::uint8_t, game::kNumbersPerDraw> numbers)
{
    int value = 0;
    // No number stands before the first: 1 follows nothing.
    int previous = -1;
    for (const std::uint8_t m : numbers) {
        value += Step(measure, m, m == previous + 1);
        previous = m;
    }
    return value;
}

std::span<const ShapeBin> ShapeBins(ShapeMeasure measure)
{
    switch (measure) {
    case ShapeMeasure::Sum:
        return kSumBins;
    case ShapeMeasure::Odd:
        return kOddBins;
    case ShapeMeasure::Low:
        return kLowBins;
    case ShapeMeasure::Consecutive:
        return kConsecutiveBins;
    }
    return {};
}

std::string ShapeBinText(const ShapeCount& bin)
{
    return bin.low == bin.high ? std::to_string(bin.low) : std::to_string(bin.low) + "-" + std::to_string(bin.high);
}

ShapeFigures CheckShapes(const DrawHistory& history, int period)
{
    ShapeFigures figures;
    figures.period = period;
    const HistorySpan span = PeriodSpan(history, period);
    figures.first = span.first;
    figures.last = span.last;

    // Each measure's draws by value.
    std::array<std::array<int, kValueSlots>, kShapeMeasures.size()> byValue{};
    for (int i = span.first; i <= span.last; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        // Numbers are ascending, so a first 0 is a blank record.
        if (numbers[0] == 0) {
            continue;
        }
        ++figures.draws;
        const std::span<const std::uint8_t, kDrawSize> draw(numbers, kDrawSize);
        for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
            ++byValue[t][Slot(ShapeOf(kShapeMeasures[t], draw))];
        }
    }

    const int n = figures.draws;
    const bool tested = n >= kLeastDrawsForShapeTests;
    std::array<double, kShapeMeasures.size()> p{};
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        ShapeTest& test = figures.tests[t];
        test.measure = kShapeMeasures[t];
        const std::span<const ShapeBin> bins = ShapeBins(test.measure);
        test.df = static_cast<int>(bins.size()) - 1;
        double statistic = 0.0;
        for (const ShapeBin& bin : bins) {
            ShapeCount& count = test.bins.emplace_back(ShapeCount{bin.low, bin.high, 0, Expected(n, bin)});
            for (int v = bin.low; v <= bin.high; ++v) {
                count.observed += byValue[t][Slot(v)];
            }
            if (tested) {
                const double deviation = count.observed - count.expected;
                statistic += deviation * deviation / count.expected;
            }
        }
        if (tested) {
            test.statistic = statistic;
            p[t] = ChiSquaredAbove(test.df, statistic);
            test.p = p[t];
        }
    }
    if (tested) {
        const std::vector<double> adjusted = HolmAdjusted(p);
        for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
            figures.tests[t].pAdjusted = adjusted[t];
        }
    }
    return figures;
}

std::string ShapeVerdict(const ShapeFigures& figures)
{
    if (figures.draws < kLeastDrawsForShapeTests) {
        return std::string(kShapesTooShortVerdict);
    }
    double smallest = 1.0;
    std::vector<std::string_view> unusual;
    for (const ShapeTest& test : figures.tests) {
        const double q = test.pAdjusted.value_or(1.0);
        smallest = std::min(smallest, q);
        if (q < kUnusualLevel) {
            unusual.push_back(ShapeMeasureName(test.measure));
        }
    }
    std::string verdict(VerdictWords(smallest));
    if (!unusual.empty()) {
        verdict += " in " + NamesJoined(unusual);
    }
    return verdict + " (smallest adjusted " + PText(smallest) + ")";
}

} // namespace lumostake
