// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "drawing/ChartParts.h"
#include "views/StrategyFigures.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumostake {

// A straight line of a chart, from (x1, y1) to (x2, y2) as DrawLine draws it.
struct ChartLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

// A mark of the chart's time axis: the first of January of a year.
struct YearMark {
    int x = 0;
    int year = 0;
    bool labelled = false;
    friend bool operator==(const YearMark&, const YearMark&) = default;
};

// The strategy check's chart: every rule's running excess over chance, the
// matches less the days played so far (S_t - N_t), against the band that
// chance keeps to on 95 days in 100, +-2 sqrt(5 N_t / 7), about a zero line
// at y 304. History index i stands in the pixel column x = left + (i -
// first) x columns / (last - first + 1), an excess e at y = 304 - e x scale
// truncated.
struct StrategyChart {
    // The figures without their daily matches: the lines hold what the chart
    // needs of them.
    StrategyFigures figures;
    // Pixels a match: the largest excess of any rule, or the band on the last
    // day when it is wider, reaches 67 pixels from the zero line.
    double scale = 1.0;
    ZeroAxis axis;
    // The value axis: at x 40, or as far right as its widest value needs
    // (the values end 6 pixels left of it and start at x 8 at the least); the
    // first column 4 pixels right of it, the last at x 627.
    int axisX = 40;
    int left = 44;
    int columns = 584;
    // Each rule's line, in the order of figures.rules: in every column with
    // days played, a vertical line over the excess from the end of the column
    // before (0 before the first day) to every value in the column; where
    // columns without days lie between, a sloped line across them first.
    std::vector<std::vector<ChartLine>> lines;
    // The band's dots, in every third column: the point above the zero line,
    // then the one below it.
    std::vector<ClientPoint> band;
    // The years that begin between the first and the last day played.
    std::vector<YearMark> years;
};

// The figures of every rule over the history and their chart; ticket as
// CheckStrategies takes it.
StrategyChart ChartOfStrategies(const DrawHistory& history, const std::optional<DrawRecord>& ticket);

// The ticket the ticket check keeps, once it has all six numbers.
std::optional<DrawRecord> KeptTicketOf(const ProgramState& state);

// What the strategy check keeps from one opening to the next: its chart and
// what it was worked out from.
struct KeptStrategyCheck {
    std::uint32_t historyVersion = 0;
    std::optional<DrawRecord> ticket;
    std::optional<StrategyChart> chart;
};

// The chart of the state's history and of the ticket the ticket check
// keeps: the one kept, or, the first time and whenever the history or the
// ticket changed since, worked out anew and kept.
const StrategyChart& KeptStrategyChartOf(ProgramState& state);

std::unique_ptr<View> MakeStrategyCheck(ViewEnv env);

// The strategy check's window, kind 16.
inline constexpr WindowKind kStrategyCheckKind{16};
WindowDescription StrategyCheckWindow();

} // namespace lumostake
