#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace lumostake::bench {

namespace {

// A save takes at most 1.5 times writing and flushing the same bytes.
constexpr double kLargestSaveRatio = 1.5;
// A flush to the disk varies from one to the next: each repetition of a
// benchmark that flushes runs this long.
constexpr double kFlushingMinTime = 0.2;

// The count with a comma between thousands: "32,763".
std::string Grouped(int n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[i]);
    }
    return text;
}

// The history with drawCount draws, generated or built in.
DrawHistory HistoryOf(int drawCount)
{
    if (drawCount == BuiltinHistory().drawCount()) {
        return BuiltinHistory();
    }
    return drawCount == LargestHistory().drawCount() ? LargestHistory() : GeneratedHistory(drawCount);
}

// Writes the bytes to a plain file and flushes it to the disk: what any
// program pays at least to keep the bytes.
void WriteAndFlush(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::runtime_error("cannot flush " + path);
    }
}

// What any atomic and durable replacement of a file costs at least: the
// bytes written to a new file and flushed, renamed over the old file, and the
// folder flushed so that the rename survives too.
void ReplaceDurably(const std::string& path, const std::string& folder, std::span<const std::uint8_t> bytes)
{
    const std::string fresh = path + ".new";
    WriteAndFlush(fresh, bytes);
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot rename " + fresh);
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::runtime_error("cannot flush " + folder);
    }
}

void RegisterLoads(const std::string& folder, int drawCount)
{
    const std::string draws = Grouped(drawCount);
    const std::string tag = std::to_string(drawCount);
    Register({"store/load/" + tag, "load and validate the store file", draws, {}, {}, {}},
        [folder, drawCount](benchmark::State& run) {
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("history.bin");
            const DrawHistory history = HistoryOf(drawCount);
            WriteWholeFile(path, history.Bytes().data(), history.Bytes().size());
            for (auto _ : run) {
                HistoryLoad load = LoadHistoryFile(path);
                if (load.status != HistoryLoad::Status::Loaded) {
                    run.SkipWithError(load.reason.c_str());
                    break;
                }
                benchmark::DoNotOptimize(load.history.Bytes().data());
            }
        });
    Register({"store/validate/" + tag, "validate the table in memory (ValidateHistory)", draws, {}, {}, {}},
        [drawCount](benchmark::State& run) {
            const DrawHistory history = HistoryOf(drawCount);
            for (auto _ : run) {
                auto violation = ValidateHistory(history.Bytes());
                if (violation) {
                    run.SkipWithError(violation->what.c_str());
                    break;
                }
                benchmark::DoNotOptimize(violation);
            }
        });
}

// One save of a new draw as the program stores it: the history copied, the
// draw appended, the whole table saved (new file, flush, backup link,
// rename, folder flush) and RecentDraws rebuilt. Every save writes the same
// table over the store, so each one is the save of the draw that makes
// drawCount draws.
void RegisterSaves(const std::string& folder, int drawCount)
{
    const std::string draws = Grouped(drawCount - 1) + " + 1";
    const std::string tag = std::to_string(drawCount);
    const std::string baseline = "store/write-fsync/" + tag;
    Register({"store/save/" + tag, "save of a new draw (HistoryFile::Save)", draws, baseline, {}, kLargestSaveRatio},
        [folder, drawCount](benchmark::State& run) {
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("history.bin");
            const DrawHistory before = HistoryOf(drawCount - 1);
            if (before.drawCount() != BuiltinHistory().drawCount()) {
                WriteWholeFile(path, before.Bytes().data(), before.Bytes().size());
            }
            OpenedHistory opened = OpenNamedHistory(path, BuiltinHistoryBytes());
            if (!opened.history) {
                run.SkipWithError(opened.problem.c_str());
                return;
            }
            const DrawRecord draw{{3, 8, 24, 25, 29, 34}};
            RecentDraws recent;
            // Every timed save replaces a store that is there, and keeps it
            // as the backup.
            DrawHistory first = *opened.history;
            if (first.AppendDraw(draw) || opened.store.Save(first)) {
                run.SkipWithError("the first save failed");
                return;
            }
            for (auto _ : run) {
                DrawHistory updated = *opened.history;
                if (auto refused = updated.AppendDraw(draw)) {
                    run.SkipWithError(refused->c_str());
                    break;
                }
                if (auto failed = opened.store.Save(updated)) {
                    run.SkipWithError(failed->c_str());
                    break;
                }
                BuildRecentDraws(updated, recent);
                benchmark::DoNotOptimize(recent);
            }
        })
        ->MinTime(kFlushingMinTime);
    Register({baseline, "write and fsync the same bytes to a plain file", Grouped(drawCount), {}, {}, {}},
        [folder, drawCount](benchmark::State& run) {
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("plain.bin");
            const DrawHistory history = HistoryOf(drawCount);
            // Every timed write replaces a file that is there.
            WriteAndFlush(path, history.Bytes());
            for (auto _ : run) {
                WriteAndFlush(path, history.Bytes());
            }
        })
        ->MinTime(kFlushingMinTime);
    Register({"store/replace/" + tag, "for reference: write, fsync, rename over, fsync the folder", Grouped(drawCount),
                 baseline, {}, {}},
        [folder, drawCount](benchmark::State& run) {
            const ScratchFolder scratch(folder);
            const std::string path = scratch.File("plain.bin");
            const DrawHistory history = HistoryOf(drawCount);
            ReplaceDurably(path, scratch.path(), history.Bytes());
            for (auto _ : run) {
                ReplaceDurably(path, scratch.path(), history.Bytes());
            }
        })
        ->MinTime(kFlushingMinTime);
}

} // namespace

void RegisterStoreBenchmarks(const std::string& folder)
{
    const int builtin = BuiltinHistory().drawCount();
    const int largest = DrawHistory::kLastDrawIndex + 1;
    RegisterLoads(folder, builtin);
    RegisterLoads(folder, largest);
    RegisterSaves(folder, builtin + 1);
    RegisterSaves(folder, largest);
}

} // namespace lumostake::bench
