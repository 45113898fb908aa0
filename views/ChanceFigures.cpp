#include "views/ChanceFigures.h"

#include "views/Probability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumostake {

namespace {

constexpr int kNumbers = game::kHighestNumber;
constexpr int kDrawSize = game::kNumbersPerDraw;

bool IsBlank(const std::uint8_t* numbers)
{
    // Numbers are ascending, so a first 0 is a record of six zeros.
    return numbers[0] == 0;
}

// Fills in every number's current gap: the recorded draws after its newest
// drawing, counted back from the newest draw.
void FillGaps(const DrawHistory& history, ChanceFigures& figures)
{
    std::array<bool, kNumbers + 1> found{};
    int foundCount = 0;
    int recorded = 0;
    for (int i = history.drawCount() - 1; i >= 0 && foundCount < kNumbers; --i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        if (IsBlank(numbers)) {
            continue;
        }
        for (int j = 0; j < kDrawSize; ++j) {
            const int m = numbers[j];
            if (!found[static_cast<std::size_t>(m)]) {
                found[static_cast<std::size_t>(m)] = true;
                ++foundCount;
                figures.numbers[static_cast<std::size_t>(m - 1)].gap = recorded;
            }
        }
        ++recorded;
    }
    for (int m = 1; m <= kNumbers; ++m) {
        NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        if (!found[static_cast<std::size_t>(m)]) {
            number.gap = recorded; // never drawn: every recorded draw of the history
        }
        number.gapChance = std::pow(5.0 / 6.0, number.gap);
    }
}

} // namespace

HistorySpan PeriodSpan(const DrawHistory& history, int period)
{
    const int count = history.drawCount();
    const int length = period == game::kWholeHistoryPeriod ? count : game::PeriodLength(period);
    return {std::max(0, count - length), count - 1};
}

ChanceFigures CheckChance(const DrawHistory& history, int period)
{
    ChanceFigures figures;
    figures.period = period;
    const HistorySpan span = PeriodSpan(history, period);
    figures.first = span.first;
    figures.last = span.last;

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
    const double spread = std::sqrt(n * (1.0 / 6.0) * (5.0 / 6.0));
    double sum = 0.0;
    for (int m = 1; m <= kNumbers; ++m) {
        NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        number.observed = observed[static_cast<std::size_t>(m)];
        number.expected = expected;
        if (n > 0) {
            const double deviation = number.observed - expected;
            number.z = deviation / spread;
            sum += deviation * deviation / expected;
        }
    }
    figures.statistic = (7.0 / 6.0) * sum;
    figures.p = ChiSquaredAbove(kChanceDegreesOfFreedom, figures.statistic);
    FillGaps(history, figures);
    return figures;
}

std::string ChanceVerdict(const ChanceFigures& figures)
{
    if (figures.draws < kLeastDrawsForTest) {
        return std::string(kTooShortVerdict);
    }
    return Verdict(figures.p);
}

std::vector<int> NumbersOutside(const ChanceFigures& figures)
{
    std::vector<int> outside;
    for (int m = 1; m <= kNumbers; ++m) {
        if (std::fabs(figures.numbers[static_cast<std::size_t>(m - 1)].z) > kOutsideZ) {
            outside.push_back(m);
        }
    }
    return outside;
}

} // namespace lumostake
