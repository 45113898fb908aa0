#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace lumostake::bench {

// One row of the benchmark table, written as tab-separated fields in this
// order: figure, draws, median, baseline, ratio, budget, within. A field that
// does not apply is "-". scripts/bench lines the rows of every benchmark
// program up into one table.
struct TableRow {
    std::string figure;
    std::string draws = "-";
    std::string median;
    std::string baseline = "-";
    std::string ratio = "-";
    std::string budget = "-";
    std::string within = "-";
};

void WriteRow(std::ostream& out, const TableRow& row);

// A duration in the unit that keeps three or four significant digits:
// "812 ns", "23.4 us", "1.27 ms", "2.31 s".
std::string DurationText(double nanoseconds);
// A size in mebibytes: "41.3 MiB".
std::string MebibytesText(double kibibytes);
// "1.23x".
std::string RatioText(double ratio);
// "yes", or "NO" when the figure is over its limit.
std::string WithinText(bool within);

// The figure against its baseline, judged by a largest ratio when there is one.
void SetRatio(TableRow& row, double figure, double baseline, std::optional<double> largestRatio);

} // namespace lumostake::bench
