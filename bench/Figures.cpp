#include "bench/Figures.h"

#include "bench/Table.h"

#include <algorithm>
#include <ostream>

namespace lumostake::bench {

namespace {

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

} // namespace

benchmark::internal::Benchmark* Register(Figure figure, std::function<void(benchmark::State&)> run, Timing timing)
{
    auto* registered = benchmark::RegisterBenchmark(figure.name.c_str(), std::move(run));
    Figures().push_back(std::move(figure));
    return timing == Timing::Manual ? registered->UseManualTime() : registered->UseRealTime();
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times_[run.run_name.function_name].push_back(seconds * 1e9);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> TableReporter::Median(const std::string& name) const
{
    auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) {
        return std::nullopt;
    }
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

void TableReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const Figure& figure : Figures()) {
        const std::optional<double> median = Median(figure.name);
        if (!median) {
            continue; // filtered out, or it failed (the console says why)
        }
        TableRow row;
        row.figure = figure.figure;
        row.draws = figure.draws;
        row.median = DurationText(*median);
        if (figure.mostNanoseconds) {
            row.budget = "<= " + DurationText(*figure.mostNanoseconds);
            row.within = WithinText(*median <= *figure.mostNanoseconds);
        }
        if (!figure.baseline.empty()) {
            if (const std::optional<double> baseline = Median(figure.baseline)) {
                row.baseline = DurationText(*baseline);
                SetRatio(row, *median, *baseline, figure.largestRatio);
            }
        }
        WriteRow(table_, row);
    }
    table_.flush();
}

} // namespace lumostake::bench
