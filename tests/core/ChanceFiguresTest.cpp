#include "views/ChanceFigures.h"

#include "core/HandMadeHistory.h"
#include "resources/Resources.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BlocksInARow;
using testing::BuiltinHistory;
using testing::EveryNumberSixTimes;
using testing::MakeHistory;

constexpr DrawRecord kBlank{};
constexpr int kPastSixMonths = 1;
constexpr int kPastWeek = 5;

// P(chi-squared with 35 degrees of freedom >= x) by the closed form for an
// odd number of degrees of freedom: 2 Q(sqrt x) + 2 phi(sqrt x) times the sum
// over r = 1..17 of x^(r - 1/2) / (1 x 3 x .. x (2r - 1)).
double ClosedFormTail(double x)
{
    const double root = std::sqrt(x);
    double term = root;
    double sum = term;
    for (int r = 2; r <= 17; ++r) {
        term *= x / (2 * r - 1);
        sum += term;
    }
    const double density = std::exp(-x / 2) / std::sqrt(2 * std::numbers::pi);
    return std::erfc(root / std::numbers::sqrt2) + 2 * density * sum;
}

TEST(CheckChance, EveryNumberExactlySixTimesInThirtySixDraws)
{
    // The newest draw is block 5 (31..36).
    const ChanceFigures figures = CheckChance(EveryNumberSixTimes(), kPastSixMonths);
    EXPECT_EQ(figures.first, 0);
    EXPECT_EQ(figures.last, 35);
    EXPECT_EQ(figures.draws, 36);
    for (int m = 1; m <= 36; ++m) {
        SCOPED_TRACE("number " + std::to_string(m));
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        EXPECT_EQ(number.observed, 6);
        EXPECT_EQ(number.expected, 6.0);
        EXPECT_EQ(number.z, 0.0);
        const int gap = 5 - (m - 1) / 6;
        EXPECT_EQ(number.gap, gap);
        EXPECT_DOUBLE_EQ(number.gapChance, std::pow(5.0 / 6.0, gap));
    }
    EXPECT_EQ(figures.statistic, 0.0);
    EXPECT_EQ(figures.p, 1.0);
    EXPECT_EQ(ChanceVerdict(figures), "consistent with chance (p = 1.00)");
    EXPECT_TRUE(NumbersOutside(figures).empty());
}

TEST(CheckChance, StatisticAndPOfSkewedCountsWorkedByHand)
{
    // Numbers 1..6 drawn 6 + d times, 7..12 drawn 6 - d times, the rest 6
    // times, in 36 draws: E = 6, the sum of (O - E)^2 / E is 12 d^2 / 6, so
    // T = 7/6 x 2 d^2 = 7 d^2 / 3; z = +-d / sqrt(36 x 1/6 x 5/6) = +-d / sqrt 5.
    // The p-values to 17 digits are P(chi-squared_35 >= T) from a
    // 40-digit evaluation of the regularised upper incomplete gamma function.
    const struct {
        int d;
        double p;
        std::string verdict;
        std::size_t outside;
    } cases[] = {
        {4, 0.36231524753897204, "consistent with chance (p = 0.36)", 0},
        {5, 0.0079420847918324563, "unusual at the 5 % level (p = 0.008)", 12},
        {6, 6.5698449827987378e-06, "unusual at the 5 % level (p < 0.001)", 12},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("d = " + std::to_string(row.d));
        const int d = row.d;
        const ChanceFigures figures = CheckChance(BlocksInARow({6 + d, 6 - d, 6, 6, 6, 6}), kPastSixMonths);
        ASSERT_EQ(figures.draws, 36);
        EXPECT_EQ(figures.numbers[0].observed, 6 + d);
        EXPECT_EQ(figures.numbers[6].observed, 6 - d);
        EXPECT_EQ(figures.numbers[35].observed, 6);
        EXPECT_DOUBLE_EQ(figures.numbers[0].z, d / std::sqrt(5.0));
        EXPECT_DOUBLE_EQ(figures.numbers[11].z, -d / std::sqrt(5.0));
        EXPECT_EQ(figures.numbers[20].z, 0.0);
        EXPECT_DOUBLE_EQ(figures.statistic, 7.0 * d * d / 3.0);
        EXPECT_NEAR(figures.p, row.p, row.p * 1e-12);
        EXPECT_NEAR(figures.p, ClosedFormTail(figures.statistic), row.p * 1e-9);
        EXPECT_EQ(ChanceVerdict(figures), row.verdict);
        EXPECT_EQ(NumbersOutside(figures).size(), row.outside) << "|d / sqrt 5| > 2 from d = 5 on";
    }
}

TEST(CheckChance, TheClosedFormAgreesAtThirtyFive)
{
    // The mean of chi-squared with 35 degrees of freedom; 0.46820272447140146
    // to 17 digits.
    EXPECT_NEAR(ClosedFormTail(35.0), 0.46820272447140146, 1e-12);
}

TEST(CheckChance, ThePeriodsOfTheBuiltinHistory)
{
    const DrawHistory builtin = BuiltinHistory();
    const struct {
        int period;
        int first;
        int draws;
    } cases[] = {
        {1, 2033, 182}, {2, 2124, 91}, {3, 2173, 42}, {4, 2194, 21}, {5, 2208, 7},
        {6, 0, 2208}, // the whole history less its 7 blanks
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("period " + std::to_string(row.period));
        const ChanceFigures figures = CheckChance(builtin, row.period);
        EXPECT_EQ(figures.period, row.period);
        EXPECT_EQ(figures.first, row.first);
        EXPECT_EQ(figures.last, 2214);
        EXPECT_EQ(figures.draws, row.draws);
        int total = 0;
        for (const NumberChance& number : figures.numbers) {
            total += number.observed;
            EXPECT_DOUBLE_EQ(number.expected, row.draws / 6.0);
        }
        EXPECT_EQ(total, 6 * row.draws);
    }
    // The counts of the last 182 draws are those of the frequency analyzer.
    const std::vector<int> counts = {26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22, 24, 29, 26,
        33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    const ChanceFigures sixMonths = CheckChance(builtin, kPastSixMonths);
    for (int m = 1; m <= 36; ++m) {
        EXPECT_EQ(sixMonths.numbers[static_cast<std::size_t>(m - 1)].observed, counts[static_cast<std::size_t>(m - 1)])
            << "number " << m;
    }
    // The newest draw 3 8 24 25 29 34 holds the numbers with gap 0.
    for (int m : {3, 8, 24, 25, 29, 34}) {
        EXPECT_EQ(sixMonths.numbers[static_cast<std::size_t>(m - 1)].gap, 0) << "number " << m;
    }
}

TEST(CheckChance, BlanksInThePeriodAreNotDraws)
{
    const DrawHistory history = MakeHistory({
        Block(0), // 0
        Block(1), // 1
        kBlank, // 2
        Block(2), // 3
        {{1, 7, 13, 19, 25, 31}}, // 4
        kBlank, // 5
        {{2, 8, 14, 20, 26, 32}}, // 6
        kBlank, // 7
    });
    // The past week is indices 1..7, four of them recorded.
    const ChanceFigures week = CheckChance(history, kPastWeek);
    EXPECT_EQ(week.first, 1);
    EXPECT_EQ(week.last, 7);
    EXPECT_EQ(week.draws, 4);
    const struct {
        int number;
        int observed;
        int gap; // recorded draws since it was last drawn, over the whole history
    } numbers[] = {
        {1, 1, 1},
        {2, 1, 0},
        {3, 0, 4},
        {7, 2, 1},
        {9, 1, 3},
        {13, 2, 1},
        {15, 1, 2},
        {33, 0, 5}, // never drawn: all five recorded draws
        {36, 0, 5},
    };
    for (const auto& row : numbers) {
        SCOPED_TRACE("number " + std::to_string(row.number));
        const NumberChance& number = week.numbers[static_cast<std::size_t>(row.number - 1)];
        EXPECT_EQ(number.observed, row.observed);
        EXPECT_EQ(number.gap, row.gap);
        EXPECT_DOUBLE_EQ(number.gapChance, std::pow(5.0 / 6.0, row.gap));
        EXPECT_DOUBLE_EQ(number.expected, 4.0 / 6.0);
        EXPECT_DOUBLE_EQ(number.z, (row.observed - 4.0 / 6.0) / std::sqrt(4.0 * 5.0 / 36.0));
    }
    // A period longer than the history spans all of it.
    const ChanceFigures sixMonths = CheckChance(history, kPastSixMonths);
    EXPECT_EQ(sixMonths.first, 0);
    EXPECT_EQ(sixMonths.last, 7);
    EXPECT_EQ(sixMonths.draws, 5);
}

TEST(CheckChance, PeriodsShorterThanThirtySixDrawsKeepTheirFigures)
{
    // The past week holds 1..6 seven times: E = 7/6, the sum of (O - E)^2 / E
    // is 6 x (35/6)^2 / (7/6) + 30 x 7/6 = 175 + 35, so T = 7/6 x 210 = 245,
    // far in the tail, yet seven draws are too few for the test.
    std::vector<DrawRecord> draws(182, Block(5));
    std::fill(draws.end() - 7, draws.end(), Block(0));
    const ChanceFigures week = CheckChance(MakeHistory(draws), kPastWeek);
    EXPECT_EQ(week.draws, 7);
    EXPECT_NEAR(week.statistic, 245.0, 1e-9);
    EXPECT_LT(week.p, 1e-20);
    EXPECT_DOUBLE_EQ(week.numbers[0].z, (7 - 7.0 / 6.0) / std::sqrt(7.0 * 5.0 / 36.0));
    EXPECT_EQ(ChanceVerdict(week), "the period is too short for the test (n < 36)");

    // 35 draws, one short of the test; 36 are enough.
    EXPECT_EQ(ChanceVerdict(CheckChance(EveryNumberSixTimes(), kPastSixMonths)), "consistent with chance (p = 1.00)");
    DrawHistory balanced = EveryNumberSixTimes();
    balanced.CorrectDraw(35, kBlank);
    const ChanceFigures short35 = CheckChance(balanced, kPastSixMonths);
    EXPECT_EQ(short35.draws, 35);
    EXPECT_EQ(ChanceVerdict(short35), "the period is too short for the test (n < 36)");

    // The built-in history's three and one weeks.
    EXPECT_EQ(ChanceVerdict(CheckChance(BuiltinHistory(), 4)), "the period is too short for the test (n < 36)");
    EXPECT_EQ(ChanceVerdict(CheckChance(BuiltinHistory(), 5)), "the period is too short for the test (n < 36)");
}

TEST(CheckChance, OnlyBlankRecordsGiveZerosAndPOne)
{
    const DrawHistory blanks = MakeHistory(182, [](int) { return DrawRecord{}; });
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        const ChanceFigures figures = CheckChance(blanks, period);
        EXPECT_EQ(figures.draws, 0);
        for (const NumberChance& number : figures.numbers) {
            EXPECT_EQ(number.observed, 0);
            EXPECT_EQ(number.expected, 0.0);
            EXPECT_EQ(number.z, 0.0);
            EXPECT_EQ(number.gap, 0);
            EXPECT_EQ(number.gapChance, 1.0);
        }
        EXPECT_EQ(figures.statistic, 0.0);
        EXPECT_EQ(figures.p, 1.0);
        EXPECT_EQ(ChanceVerdict(figures), "the period is too short for the test (n < 36)");
    }
}

} // namespace
} // namespace lumostake
