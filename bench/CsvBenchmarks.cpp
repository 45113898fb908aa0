// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "data/HistoryCsv.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace lumostake::bench {

namespace {

// Each repetition takes this long at least (the baseline flushes to the disk).
constexpr double kFlushingMinTime = 0.1;
// The built-in history supplies the first 2,215 of these draws and GeneratedHistory the other
// 27,785. The row texts below spell both counts out by hand, so they must change together with
// this value.
constexpr int kDraws = 30000;

const DrawHistory& Thirty()
{
    // Generated on first use and then shared, so the setup and the timed parts see the same draws
    // and no part pays for generating them.
    static const DrawHistory history = GeneratedHistory(kDraws);
    return history;
}

} // namespace

// Registers one benchmark whose iterations run three parts in turn: store, export and import. Its
// rows are keyed by "csv/30000:store" and the like, so the part names given to parts.Time must
// match the suffixes used here, or a row finds no times.
void RegisterCsvBenchmarks(const std::string& folder)
{
    const std::string name = "csv/" + std::to_string(kDraws);
    const std::string baseline = name + ":store";
    const std::string draws = "30,000";
    RegisterParts(name,
        {
            {baseline, "the store's load and save of the same history (OpenNamedHistory, HistoryFile::Save)", draws, {},
                {}},
            {name + ":export", "export of the whole history as CSV (ExportHistoryCsv)", draws, baseline, {}},
            {name + ":import",
                "import of that CSV into the built-in history: read, check, apply (PlanImport, ApplyImport)",
                "2,215 + 27,785", baseline, {}},
        },
        [folder](benchmark::State& run) {
            // The folder name is captured by value because this function runs after
            // RegisterCsvBenchmarks has returned. The scratch folder stays until the run ends, as
            // the store part reopens and saves its file in each iteration.
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("history.bin");
            WriteWholeFile(path, Thirty().Bytes().data(), Thirty().Bytes().size());
            const std::string csv = ExportHistoryCsv(Thirty());
            const DrawHistory& builtin = BuiltinHistory();
            // Declared outside the loop: its destructor hands the summed part times to run once
            // the loop is over.
            PartTimes parts(run);
            for (auto _ : run) {
                std::optional<std::string> failed;
                parts.Time("store", [&] {
                    OpenedHistory opened = OpenNamedHistory(path, BuiltinHistoryBytes());
                    // Without an opened history there is nothing to save, so the problem of
                    // opening becomes the failure.
                    failed = opened.history ? opened.store.Save(*opened.history) : opened.problem;
                });
                parts.Time("export", [] {
                    std::string exported = ExportHistoryCsv(Thirty());
                    benchmark::DoNotOptimize(exported.data());
                });
                parts.Time("import", [&] {
                    // ApplyImport changes the history, so each iteration starts from a fresh copy.
                    // That copy is counted in the import's time.
                    DrawHistory history = builtin;
                    const ImportPlan plan = PlanImport(csv, history, {});
                    if (auto refused = ApplyImport(plan, history)) {
                        failed = refused;
                    }
                    benchmark::DoNotOptimize(history.Bytes().data());
                });
                parts.EndIteration();
                // Checked after EndIteration, outside the timed parts. The loop must be left right
                // after SkipWithError, which does not leave it by itself.
                if (failed) {
                    run.SkipWithError(failed->c_str());
                    break;
                }
            }
        })
        ->MinTime(kFlushingMinTime);
}

} // namespace lumostake::bench
