// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"
#include "drawing/ChartParts.h"

#include <array>

namespace lumostake {

// Segment s's divisor: half of look-back period s's length, fraction dropped
// (91, 45, 21, 10, 3); not the segment's size.
constexpr int OverdueDivisor(int s)
{
    return game::PeriodLength(s) / 2;
}

// Every score is a whole multiple of 1 / kOverdueScale: 8190 is the least
// common multiple of the five divisors and of 6, so scores compared as
// score x 8190 compare exactly.
inline constexpr int kOverdueScale = 8190;
// What one drawing of a number in segment s takes off its score, times
// kOverdueScale: s x 8190 / divisor (90, 364, 1170, 3276, 13650).
constexpr int ScaledOverdueWeight(int s)
{
    return s * kOverdueScale / OverdueDivisor(s);
}
// The score of a number not drawn in any segment, times kOverdueScale: the
// sum of s / 6.
inline constexpr int kScaledUndrawnScore = [] {
    int score = 0;
    for (int s = 1; s <= game::kRecentPeriods; ++s) {
        score += s * kOverdueScale / 6;
    }
    return score;
}();

static_assert([] {
    for (int s = 1; s <= game::kRecentPeriods; ++s) {
        if (kOverdueScale % OverdueDivisor(s) != 0) {
            return false;
        }
    }
    return kOverdueScale % 6 == 0;
}());

// The 0-to-10 "overdue" rating of every number over the last 182 draws, in
// five segments: segment s is the part of look-back period s that is not in
// period s + 1, and weighs s.
struct OverdueFigures {
    // Segment s, number n at [s - 1][n - 1].
    std::array<std::array<int, game::kHighestNumber>, game::kRecentPeriods> segmentCounts{};
    // Half of each period's length, fraction dropped (91, 45, 21, 10, 3),
    // segment s at [s - 1]; not the segment sizes.
    std::array<int, game::kRecentPeriods> divisors{};
    // Number n at [n - 1]: minus the sum over the segments of
    // s x (count / divisor - 1/6), before the shift.
    std::array<double, game::kHighestNumber> scores{};
    // The smallest score, or 0 when none is negative.
    double low = 0;
    // The largest shifted score.
    double span = 0;
    // The scores less low, so that the smallest is 0.
    std::array<double, game::kHighestNumber> shiftedScores{};
    // trunc(331 / span), at least 1: the bar of a shifted score s is
    // 4 x trunc(s x pixelsPerUnit / 4) pixels high, 33 pixels a rating unit.
    int pixelsPerUnit = 1;
    NumberBars bars;
};

OverdueFigures RateOverdue(const RecentDraws& recent);

std::unique_ptr<View> MakeOverdueChart(ViewEnv env);

// The 'OVERDUE' chart's window, kind 4.
inline constexpr WindowKind kOverdueChartKind{4};
WindowDescription OverdueChartWindow();

} // namespace lumostake
