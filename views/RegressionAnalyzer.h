// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"

#include <array>
#include <string>

namespace lumostake {

// The least-squares line of drawn-or-not (y 1 or 0) against the position of
// the draw (x 1..L) in one look-back period, with its correlation. Every
// value is rounded on its own in the order of the fields; the texts of some
// numbers depend on it.
struct PeriodRegression {
    // 1..5; the period is RecentDraws rows firstRow..182, length draws.
    int period = 1;
    int firstRow = 1;
    int length = 0;
    // The draws of the period that hold the tested number.
    int hits = 0;
    double meanPosition = 0;
    double frequency = 0;
    double sumXY = 0;
    double sumXX = 0;
    double sumYY = 0;
    double slope = 0;
    double intercept = 0;
    double fitStart = 0;
    double fitEnd = 0;
    double covariance = 0;
    double deviationX = 0;
    double deviationY = 0;
    // Undefined when the number was drawn in none or in all of the draws.
    bool correlationDefined = false;
    double correlation = 0;
    // 1000 x slope: the change of the drawing probability per 1000 draws.
    double regressionFactor = 0;
    // The line's ends on the chart, 270 pixels for a probability of 1:
    // fitStart x 270 and fitEnd x 270, truncated toward zero.
    int lineStart = 0;
    int lineEnd = 0;
};

// The texts of a period's row, each filled with blanks on the left to its
// field: the regression factor "  -0.74", the correlation " -0.1115" (or
// "  --.---"), the determination "{ 1.243%}" (or "{--.---%}") and the
// frequency "14.29%".
struct RegressionTexts {
    std::string factor;
    std::string correlation;
    std::string determination;
    std::string frequency;
};

// The tested number's drawings in the last 182 draws and the regression of
// each of the five look-back periods.
struct RegressionFigures {
    int testedNumber = 1;
    // RecentDraws row i (1..182) at [i - 1]: the draw holds the number.
    std::array<bool, game::kRingSize> hit{};
    // Period k at [k - 1].
    std::array<PeriodRegression, game::kRecentPeriods> periods{};
};

RegressionFigures RegressTestedNumber(const RecentDraws& recent, int testedNumber);
RegressionTexts TextsOf(const PeriodRegression& regression);

std::unique_ptr<View> MakeRegressionAnalyzer(ViewEnv env);

// The regression analyzer's window, kind 2.
inline constexpr WindowKind kRegressionAnalyzerKind{2};
WindowDescription RegressionAnalyzerWindow();

} // namespace lumostake
