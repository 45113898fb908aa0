// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumostake::bench {

// What one series of times stands for in the table. A series is a
// benchmark's time an iteration, one value a repetition (the benchmark's
// name), or one part of what each of its iterations does ("NAME:PART", see
// PartTimes).
struct Figure {
    std::string series; // as --benchmark_filter sees the benchmark, and the part
    std::string figure; // what is measured, for the reader
    std::string draws; // the draws in the history, or "-"
    std::string baseline; // the series it is compared with repetition by repetition, or empty
    std::optional<double> mostNanoseconds; // the budget
};

// How a benchmark's time is taken: the wall-clock time of its loop (what the
// user waits for), or the wall-clock time that the loop itself measures of
// each iteration (SetIterationTime, PartTimes).
enum class Timing { WholeLoop, Manual };

// Registers the benchmark and its row of the table, in table order.
benchmark::internal::Benchmark* Register(
    Figure figure, std::function<void(benchmark::State&)> run, Timing timing = Timing::WholeLoop);
// Registers a benchmark whose iterations time several parts each, and a row
// for each of the figures (whose series are its parts), in table order.
benchmark::internal::Benchmark* RegisterParts(
    const std::string& name, std::vector<Figure> figures, std::function<void(benchmark::State&)> run);

// The parts of each iteration of a benchmark, timed one by one: each part's
// time an iteration becomes the series "NAME:PART", and the iteration's time
// is the sum of its parts. Parts compared with each other are so taken in the
// same run, the same number of times, one right after the other.
class PartTimes {
public:
    explicit PartTimes(benchmark::State& run)
        : run_(run)
    {
    }
    ~PartTimes();
    PartTimes(const PartTimes&) = delete;
    PartTimes& operator=(const PartTimes&) = delete;

    template <typename Work> void Time(const std::string& part, Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totals_[part] += seconds;
        iteration_ += seconds;
    }
    // Ends an iteration's timing.
    void EndIteration()
    {
        run_.SetIterationTime(iteration_);
        iteration_ = 0;
    }

private:
    benchmark::State& run_;
    std::map<std::string, double> totals_;
    double iteration_ = 0;
};

// Shows the runs as the console reporter does and, at the end, writes the
// table: each figure's min, median and max over the repetitions, its ratios
// to its baseline repetition by repetition, and each budget.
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
    std::ostream& table_;
    // Nanoseconds an iteration, one entry a repetition, by series.
    std::map<std::string, std::vector<double>> times_;
    // Why a benchmark did not run, by name.
    std::map<std::string, std::string> skipped_;
};

} // namespace lumostake::bench
