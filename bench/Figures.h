#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumostake::bench {

// What one benchmark stands for in the table.
struct Figure {
    std::string name; // the benchmark's name, as --benchmark_filter sees it
    std::string figure; // what is measured, for the reader
    std::string draws; // the draws in the history, or "-"
    std::string baseline; // the name of the benchmark it is compared with, or empty
    std::optional<double> mostNanoseconds; // the budget as a time
    std::optional<double> largestRatio; // the budget as a ratio to the baseline
};

// How a benchmark's time is taken: the wall-clock time of its loop (what the
// user waits for), or the wall-clock time that the loop itself measures of
// each iteration (SetIterationTime).
enum class Timing { WholeLoop, Manual };

// Registers the benchmark and its row of the table, in table order.
benchmark::internal::Benchmark* Register(
    Figure figure, std::function<void(benchmark::State&)> run, Timing timing = Timing::WholeLoop);

// Shows the runs as the console reporter does and, at the end, writes the
// table: each figure's median over the repetitions, each ratio against its
// baseline and each budget.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    TableReporter(std::ostream& table, OutputOptions options)
        : ConsoleReporter(options)
        , table_(table)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::optional<double> Median(const std::string& name) const;

    std::ostream& table_;
    // Nanoseconds an iteration, one entry a repetition.
    std::map<std::string, std::vector<double>> times_;
};

} // namespace lumostake::bench
