// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// Fewer recorded draws than this are too few for the shape tests.
inline constexpr int kLeastDrawsForShapeTests = 36;
// All the draws the game can give, C(36, 6).
inline constexpr std::int64_t kAllDraws = 1947792;

inline constexpr std::string_view kShapesTooShortVerdict = "the period is too short for the tests (n < 36)";
inline constexpr std::string_view kEveryTicketAlike
    = "Every single ticket has the same chance, 1 in 1,947,792, whatever its shape: a shape is common only "
      "because many tickets have it.";

// The four measures of a draw's shape, in the order the check shows them.
enum class ShapeMeasure {
    Sum, // the sum of the six numbers, 21..201
    Odd, // how many of the six are odd, 0..6
    Low, // how many lie in 1..18, 0..6
    Consecutive, // how many pairs of consecutive numbers the draw holds, 0..5
};
inline constexpr std::array<ShapeMeasure, 4> kShapeMeasures
    = {ShapeMeasure::Sum, ShapeMeasure::Odd, ShapeMeasure::Low, ShapeMeasure::Consecutive};

// "sum", "odd", "low", "consecutive".
std::string_view ShapeMeasureName(ShapeMeasure measure);
// What the measure counts, as a heading: "Sum of the six numbers".
std::string_view ShapeMeasureTitle(ShapeMeasure measure);

// The measure of one draw: six different numbers 1..36, ascending.
int ShapeOf(ShapeMeasure measure, std::span<const std::uint8_t, game::kNumbersPerDraw> numbers);

// The values low..high of a measure counted together, and how many of all
// C(36, 6) draws fall there; counted once, when the program is built.
struct ShapeBin {
    int low = 0;
    int high = 0;
    std::int64_t draws = 0;
};
// The bins of a measure, ascending; every value of the measure is in one.
std::span<const ShapeBin> ShapeBins(ShapeMeasure measure);

// A bin over the period: the draws that fell in it, and what chance gives,
// n x (its share of all C(36, 6) draws).
struct ShapeCount {
    int low = 0;
    int high = 0;
    int observed = 0;
    double expected = 0.0;
};

// One measure over the period and its test. Each draw falls in one bin, so
// Pearson's X^2 follows chi-squared with bins - 1 degrees of freedom.
struct ShapeTest {
    ShapeMeasure measure = ShapeMeasure::Sum;
    std::vector<ShapeCount> bins;
    int df = 0;
    // X^2 = sum of (O - E)^2 / E, P(chi-squared with df >= X^2), and that p
    // adjusted by Holm's method over the four tests; none of them below
    // kLeastDrawsForShapeTests draws.
    std::optional<double> statistic;
    std::optional<double> p;
    std::optional<double> pAdjusted;
};

// The shapes of the draws of a period: the same span of history indices as
// the chance check's; blank records in it are not draws.
struct ShapeFigures {
    int period = 1;
    int first = 0;
    int last = 0;
    // The recorded draws in the span (n).
    int draws = 0;
    // In the order of kShapeMeasures.
    std::array<ShapeTest, kShapeMeasures.size()> tests{};
};

// The values of a bin as the check writes them: "21-70", or "2" for a bin of
// one value.
std::string ShapeBinText(const ShapeCount& bin);

// period 1..6.
ShapeFigures CheckShapes(const DrawHistory& history, int period);

// "consistent with chance (smallest adjusted p = 0.43)", "unusual at the 5 %
// level in sum and low (smallest adjusted p = 0.004)", or
// kShapesTooShortVerdict when n < 36.
std::string ShapeVerdict(const ShapeFigures& figures);

} // namespace lumostake
