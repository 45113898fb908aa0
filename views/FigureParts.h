// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Figures.h"
#include "data/Game.h"

#include <cstddef>
#include <optional>
#include <string>

// The parts that several views' figures share.
namespace lumostake {

constexpr std::size_t At(int oneBased)
{
    return static_cast<std::size_t>(oneBased - 1);
}

// The history index of RecentDraws row r (1..182).
int IndexOfRow(const DrawHistory& history, int row);

// The look-back period p (1..5) of the last 182 draws, and the draws it spans.
void AddPeriodFigures(Figures& figures, const DrawHistory& history, int period);

// The value, or null where there is none (a figure not worked out).
FigureValue ValueOrNull(std::optional<double> value);

// The text as a view shows it, without the blanks that fill its field.
std::string Trimmed(const std::string& text);

// The figures of a bar chart of the 36 numbers' counts: its scale and a row
// a number.
template <typename Chart> void AddCountsChart(Figures& figures, const Chart& f)
{
    figures.fields.push_back({"highestCount", f.highestCount});
    figures.fields.push_back({"lowestCount", f.lowestCount});
    figures.fields.push_back({"barScale", f.barScale});
    figures.fields.push_back({"labelStep", f.labelStep});
    figures.rowsName = "numbers";
    figures.columns = {"number", "count"};
    for (int n = 1; n <= game::kHighestNumber; ++n) {
        figures.rows.push_back({n, f.counts[At(n)]});
    }
}

} // namespace lumostake
