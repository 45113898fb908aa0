// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumostake::bench {

// One row of the benchmark table, written as tab-separated fields in this
// order: figure, draws, min, median, max (over the runs or repetitions),
// baseline (its median), ratio (min / median / max of the ratios taken run
// by run), budget, within. A field that does not apply is "-". scripts/bench
// lines the rows of every benchmark program up into one table.
struct TableRow {
    std::string figure;
    std::string draws = "-";
    std::string minimum = "-";
    std::string median = "-";
    std::string maximum = "-";
    std::string baseline = "-";
    std::string ratio = "-";
    std::string budget = "-";
    std::string within = "-";
};

void WriteRow(std::ostream& out, const TableRow& row);

// The least, the middle and the greatest of some values (the mean of the
// two middle ones for an even count).
struct Spread {
    double minimum = 0;
    double median = 0;
    double maximum = 0;
};
Spread SpreadOf(std::vector<double> values);

// Each value over the baseline taken in the same run: values[i] / baselines[i].
std::vector<double> RatiosOf(const std::vector<double>& values, const std::vector<double>& baselines);

enum class Unit { Nanoseconds, Kibibytes };

// A value in the unit that keeps three or four significant digits:
// "812 ns", "23.4 us", "1.27 ms", "2.31 s"; "41.3 MiB".
std::string ValueText(double value, Unit unit);
// "1.23x".
std::string RatioText(double ratio);
// "yes", or "NO" when the figure is over its limit.
std::string WithinText(bool within);

// The row's min, median and max of the values; with a budget, whether the
// median is within it.
void SetValues(TableRow& row, const std::vector<double>& values, Unit unit, std::optional<double> most = std::nullopt);
// The row's baseline (its median, and what it is) and the ratios run by
// run; with a largest ratio, whether their median is within it.
void SetBaseline(TableRow& row, const std::vector<double>& values, const std::vector<double>& baselines, Unit unit,
    const std::string& what, std::optional<double> largestRatio = std::nullopt);

} // namespace lumostake::bench
