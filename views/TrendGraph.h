// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawHistory.h"

#include <string>
#include <vector>

namespace lumostake {

// One point of the trend line: a draw and the line's height after it.
struct TrendPoint {
    int draw = 0;
    bool drawn = false;
    // The exact height: 220 at the start, 5.5 up for a draw that holds the
    // number, 1.1 down for one that does not.
    double trendY = 0;
    // The pixel row, trendY truncated toward zero.
    int y = 0;
};

// The running trend of the tested number over at most 600 draws from a first
// draw, below a bound.
struct TrendFigures {
    int testedNumber = 1;
    int firstDraw = 0;
    // The history indices firstDraw .. bound - 1 are left.
    int left = 0;
    int lastShownDraw = 0;
    // "600  Draws" from 600 draws left, "1 Draw", or the count and "  Draws".
    std::string drawsText;
    // selectedDateText of the first draw, and DrawDateText of the last one
    // with two blanks after the weekday.
    std::string fromText;
    std::string toText;
    // One a draw, oldest first.
    std::vector<TrendPoint> points;
};

TrendFigures TrendOf(const DrawHistory& history, int testedNumber, int firstDraw, int bound);

std::unique_ptr<View> MakeTrendGraph(ViewEnv env);

// The trend graph's window, kind 12.
inline constexpr WindowKind kTrendGraphKind{12};
WindowDescription TrendGraphWindow();

} // namespace lumostake
