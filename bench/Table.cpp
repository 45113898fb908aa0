// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumostake::bench {

namespace {

// Three significant digits, four when the value has four before the point.
std::string Significant(double value, const char* unit)
{
    char text[32];
    // The thresholds are tested before rounding: 812 gets no decimals, 23.4 one and 1.27 two, but
    // 9.996 still counts as below 10 and prints as "10.00".
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

std::string DurationText(double nanoseconds)
{
    // The unit is also chosen from the unrounded value, so 999.7 stays in nanoseconds and prints
    // as "1000 ns" rather than "1.00 us".
    if (nanoseconds < 1e3) {
        return Significant(nanoseconds, "ns");
    }
    if (nanoseconds < 1e6) {
        return Significant(nanoseconds / 1e3, "us");
    }
    if (nanoseconds < 1e9) {
        return Significant(nanoseconds / 1e6, "ms");
    }
    return Significant(nanoseconds / 1e9, "s");
}

std::string Plain(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

} // namespace

void WriteRow(std::ostream& out, const TableRow& row)
{
    out << row.figure << '\t' << row.draws << '\t' << row.minimum << '\t' << row.median << '\t' << row.maximum << '\t'
        << row.baseline << '\t' << row.ratio << '\t' << row.budget << '\t' << row.within << '\n';
}

// The list is taken by value because sorting reorders it. The caller's order must survive, since
// RatiosOf pairs values and baselines by index.
Spread SpreadOf(std::vector<double> values)
{
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // For 4, 1, 3, 2 the sorted list is 1, 2, 3, 4 and middle is 2, so the median is (2 + 3) / 2 =
    // 2.5.
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return Spread{values.front(), median, values.back()};
}

std::vector<double> RatiosOf(const std::vector<double>& values, const std::vector<double>& baselines)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size() && i < baselines.size(); ++i) {
        // A run without a positive baseline or with a non-finite value is dropped, so the result
        // can be shorter than the input and its indices no longer name runs.
        if (baselines[i] > 0 && std::isfinite(values[i])) {
            ratios.push_back(values[i] / baselines[i]);
        }
    }
    return ratios;
}

std::string ValueText(double value, Unit unit)
{
    // Memory figures come in as kibibytes: 42291 / 1024 prints as "41.3 MiB".
    return unit == Unit::Nanoseconds ? DurationText(value) : Significant(value / 1024.0, "MiB");
}

std::string RatioText(double ratio)
{
    return Plain(ratio) + "x";
}

std::string WithinText(bool within)
{
    return within ? "yes" : "NO";
}

void SetValues(TableRow& row, const std::vector<double>& values, Unit unit, std::optional<double> most)
{
    // Without values the row keeps its "-" fields, the budget included, even when a limit was
    // passed.
    if (values.empty()) {
        return;
    }
    const Spread spread = SpreadOf(values);
    row.minimum = ValueText(spread.minimum, unit);
    row.median = ValueText(spread.median, unit);
    row.maximum = ValueText(spread.maximum, unit);
    if (most) {
        row.budget = "<= " + ValueText(*most, unit);
        // The unrounded numbers are compared, so a median of 1004000 ns against a limit of 1000000
        // ns reads "1.00 ms", "<= 1.00 ms" and "NO".
        row.within = WithinText(spread.median <= *most);
    }
}

void SetBaseline(TableRow& row, const std::vector<double>& values, const std::vector<double>& baselines, Unit unit,
    const std::string& what, std::optional<double> largestRatio)
{
    if (baselines.empty()) {
        return;
    }
    // This median covers all the baselines, including those RatiosOf skips, and it stays in the
    // row when no ratio can be formed.
    row.baseline = ValueText(SpreadOf(baselines).median, unit) + (what.empty() ? "" : " " + what);
    const std::vector<double> ratios = RatiosOf(values, baselines);
    if (ratios.empty()) {
        return;
    }
    // The median of the ratios is not the ratio of the medians: values 2, 9, 4 over baselines 1,
    // 3, 4 give 2, 3, 1 with median 2, while the medians give 4 / 3.
    const Spread spread = SpreadOf(ratios);
    row.ratio = Plain(spread.minimum) + " / " + Plain(spread.median) + " / " + RatioText(spread.maximum);
    // This replaces a budget and verdict that SetValues may have put in the same row, so the later
    // call decides what is shown.
    if (largestRatio) {
        row.budget = "<= " + RatioText(*largestRatio);
        row.within = WithinText(spread.median <= *largestRatio);
    }
}

} // namespace lumostake::bench
