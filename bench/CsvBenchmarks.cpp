#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "data/HistoryCsv.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"

#include <stdexcept>
#include <string>

namespace lumostake::bench {

namespace {

// The export and the import each take at most twice the store's own load
// and save of the same history.
constexpr double kLargestCsvRatio = 2.0;
// Each repetition of the baseline times this much of its flushing saves.
constexpr double kFlushingMinTime = 0.1;
constexpr int kDraws = 30000;

const DrawHistory& Thirty()
{
    static const DrawHistory history = GeneratedHistory(kDraws);
    return history;
}

} // namespace

void RegisterCsvBenchmarks(const std::string& folder)
{
    const std::string tag = std::to_string(kDraws);
    const std::string baseline = "csv/store-load-save/" + tag;
    const std::string draws = "30,000";
    Register({baseline, "the store's load and save of the same history (OpenNamedHistory, HistoryFile::Save)", draws,
                 {}, {}, {}},
        [folder](benchmark::State& run) {
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("history.bin");
            WriteWholeFile(path, Thirty().Bytes().data(), Thirty().Bytes().size());
            for (auto _ : run) {
                OpenedHistory opened = OpenNamedHistory(path, BuiltinHistoryBytes());
                if (!opened.history) {
                    run.SkipWithError(opened.problem.c_str());
                    break;
                }
                if (auto failed = opened.store.Save(*opened.history)) {
                    run.SkipWithError(failed->c_str());
                    break;
                }
            }
        })
        ->MinTime(kFlushingMinTime);
    Register({"csv/export/" + tag, "export of the whole history as CSV (ExportHistoryCsv)", draws, baseline, {},
                 kLargestCsvRatio},
        [](benchmark::State& run) {
            for (auto _ : run) {
                std::string csv = ExportHistoryCsv(Thirty());
                benchmark::DoNotOptimize(csv.data());
            }
        });
    Register({"csv/import/" + tag,
                 "import of that CSV into the built-in history: read, check, apply (PlanImport, ApplyImport)",
                 "2,215 + 27,785", baseline, {}, kLargestCsvRatio},
        [](benchmark::State& run) {
            const std::string csv = ExportHistoryCsv(Thirty());
            const DrawHistory& builtin = BuiltinHistory();
            for (auto _ : run) {
                DrawHistory history = builtin;
                const ImportPlan plan = PlanImport(csv, history, {});
                if (auto refused = ApplyImport(plan, history)) {
                    run.SkipWithError(refused->c_str());
                    break;
                }
                benchmark::DoNotOptimize(history.Bytes().data());
            }
        });
}

} // namespace lumostake::bench
