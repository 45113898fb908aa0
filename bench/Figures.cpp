// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Figures.h"

#include "bench/Table.h"

#include <ostream>

namespace lumostake::bench {

namespace {

// The rows in the order of registration. Register and RegisterParts append to this list and
// TableReporter::Finalize walks it, so that order is the order of the table.
std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

// The benchmark of a series: its name before the part.
std::string BenchmarkOf(const std::string& series)
{
    // "csv/30000:store" gives "csv/30000". Without a colon, find returns npos and the whole series
    // is the name.
    return series.substr(0, series.find(':'));
}

} // namespace

benchmark::internal::Benchmark* Register(Figure figure, std::function<void(benchmark::State&)> run, Timing timing)
{
    // The series name is read here, before the next statement moves the figure away.
    auto* registered = benchmark::RegisterBenchmark(figure.series.c_str(), std::move(run));
    Figures().push_back(std::move(figure));
    return timing == Timing::Manual ? registered->UseManualTime() : registered->UseRealTime();
}

benchmark::internal::Benchmark* RegisterParts(
    const std::string& name, std::vector<Figure> figures, std::function<void(benchmark::State&)> run)
{
    // One benchmark serves all the figures, so filtering it out or skipping it affects all their
    // rows together.
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), std::move(run));
    for (Figure& figure : figures) {
        Figures().push_back(std::move(figure));
    }
    return registered->UseManualTime();
}

PartTimes::~PartTimes()
{
    // The totals cover all iterations, and kAvgIterations divides them by the iteration count: 0.5
    // s over 100 iterations becomes 5e8 / 100 = 5,000,000 ns.
    for (const auto& [part, seconds] : totals_) {
        run_.counters[part] = benchmark::Counter(seconds * 1e9, benchmark::Counter::kAvgIterations);
    }
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // The function name leaves out suffixes such as the minimum time, so it equals the name
        // given at registration and can serve as the key.
        const std::string name = run.run_name.function_name;
        if (run.error_occurred) {
            skipped_[name] = run.error_message;
            continue;
        }
        // Aggregates such as mean and median are left out, so that a series holds one value a
        // repetition and can be paired with its baseline by position.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        // The adjusted time is in the run's own unit and the multiplier is units a second: 2.5 ms
        // is 2.5 / 1000 = 0.0025 s, stored as 2,500,000 ns.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        times_[name].push_back(seconds * 1e9);
        for (const auto& [part, counter] : run.counters) {
            std::string series = name;
            series += ':';
            series += part;
            // The counter has already been divided by the iterations when it is reported, so
            // PartTimes' values arrive here in nanoseconds and need no conversion.
            times_[series].push_back(counter.value);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void TableReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const Figure& figure : Figures()) {
        TableRow row;
        row.figure = figure.figure;
        row.draws = figure.draws;
        // Looked up by benchmark, not by series: one error marks the rows of all its parts as not
        // measured, even if earlier repetitions left times.
        if (auto skipped = skipped_.find(BenchmarkOf(figure.series)); skipped != skipped_.end()) {
            row.within = "not measured: " + skipped->second;
            WriteRow(table_, row);
            continue;
        }
        auto found = times_.find(figure.series);
        if (found == times_.end()) {
            continue; // filtered out
        }
        SetValues(row, found->second, Unit::Nanoseconds, figure.mostNanoseconds);
        if (!figure.baseline.empty()) {
            // The filter may have left the baseline out; the row then keeps its own times and goes
            // without ratios.
            if (auto baseline = times_.find(figure.baseline); baseline != times_.end()) {
                SetBaseline(row, found->second, baseline->second, Unit::Nanoseconds, {});
            }
        }
        WriteRow(table_, row);
    }
    table_.flush();
}

} // namespace lumostake::bench
