// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumostake::bench {

namespace {

// A flush to the disk varies from one to the next: each repetition of a
// benchmark that flushes takes this long at least.
constexpr double kFlushingMinTime = 0.1;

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
    Register({"store/load/" + tag, "load and validate the store file", draws, {}, {}},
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
    Register({"store/validate/" + tag, "validate the table in memory (ValidateHistory)", draws, {}, {}},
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

// Why a save cannot be measured in the folder: a file system where a flush
// to the disk costs nothing (tmpfs, or fsync made a no-op), so that what is
// compared is not what a user waits for; nothing when it can.
std::optional<std::string> FlushCostsNothing(const std::string& folder)
{
    struct statfs system { };
    if (::statfs(folder.c_str(), &system) == 0
        && (system.f_type == static_cast<decltype(system.f_type)>(TMPFS_MAGIC)
            || system.f_type == static_cast<decltype(system.f_type)>(RAMFS_MAGIC))) {
        return folder + " is on a file system in memory (tmpfs), where fsync costs nothing";
    }
    // A real flush to a disk takes tens of microseconds at the very least.
    const std::string path = folder + "/flush-probe.bin";
    const std::vector<std::uint8_t> bytes(4096, 0x5A);
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const auto start = std::chrono::steady_clock::now();
        WriteAndFlush(path, bytes);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ::unlink(path.c_str());
    std::sort(times.begin(), times.end());
    constexpr double kLeastFlushMicroseconds = 5;
    if (times[times.size() / 2] < kLeastFlushMicroseconds) {
        return "writing and flushing 4 KiB in " + folder + " takes " + std::to_string(times[times.size() / 2])
            + " us: fsync costs nothing on its file system";
    }
    return std::nullopt;
}

// The three ways of writing the table that are compared, each in a folder
// of its own under one scratch folder, all on the same disk.
class Writes {
public:
    Writes(const std::string& base, int drawCount)
        : scratch_(base)
        , before_(HistoryOf(drawCount - 1))
        , table_(HistoryOf(drawCount))
        , storePath_(scratch_.File("history.bin"))
        , plainPath_(scratch_.File("plain.bin"))
        , replacedPath_(scratch_.File("replaced.bin"))
    {
        if (before_.drawCount() != BuiltinHistory().drawCount()) {
            WriteWholeFile(storePath_, before_.Bytes().data(), before_.Bytes().size());
        }
        opened_ = std::make_unique<OpenedHistory>(OpenNamedHistory(storePath_, BuiltinHistoryBytes()));
        if (!opened_->history) {
            throw std::runtime_error(opened_->problem);
        }
        // Every timed write replaces a file that is there (the save keeps
        // the one before as its backup).
        Save();
        WritePlain();
        Replace();
    }

    const std::string& folder() const { return scratch_.path(); }

    // One save of a new draw as the program stores it: the history copied,
    // the draw appended, the whole table saved (lock, new file, flush, backup
    // link, rename, folder flush) and RecentDraws rebuilt. Every save writes
    // the same table over the store, so each one is the save of the draw
    // that makes drawCount draws.
    void Save()
    {
        DrawHistory updated = *opened_->history;
        if (auto refused = updated.AppendDraw(kNewDraw)) {
            throw std::runtime_error(*refused);
        }
        if (auto failed = opened_->store.Save(updated)) {
            throw std::runtime_error(*failed);
        }
        BuildRecentDraws(updated, recent_);
        benchmark::DoNotOptimize(recent_);
    }
    void WritePlain() { WriteAndFlush(plainPath_, table_.Bytes()); }
    void Replace() { ReplaceDurably(replacedPath_, FolderOf(replacedPath_), table_.Bytes()); }

private:
    static constexpr DrawRecord kNewDraw{{3, 8, 24, 25, 29, 34}};

    static std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

    ScratchFolder scratch_;
    DrawHistory before_;
    DrawHistory table_;
    std::string storePath_;
    std::string plainPath_;
    std::string replacedPath_;
    std::unique_ptr<OpenedHistory> opened_;
    RecentDraws recent_;
};

using Write = void (Writes::*)();

void RegisterSaves(const std::string& folder, int drawCount)
{
    const std::string name = "store/writes/" + std::to_string(drawCount);
    const std::string reference = name + ":replace";
    RegisterParts(name,
        {
            {name + ":save", "save of a new draw (HistoryFile::Save)", Grouped(drawCount - 1) + " + 1", reference, {}},
            {reference, "reference: write, fsync, rename over, fsync the folder", Grouped(drawCount), {}, {}},
            {name + ":plain", "for comparison: write and fsync the same bytes to a plain file", Grouped(drawCount),
                reference, {}},
        },
        [folder, drawCount](benchmark::State& run) {
            Writes writes(folder, drawCount);
            if (auto refused = FlushCostsNothing(writes.folder())) {
                run.SkipWithError(refused->c_str());
                return;
            }
            // A flush to the disk takes longer or shorter with what the disk
            // did just before: every iteration makes the three writes, each
            // of them first, second and third in turn.
            const std::array<std::pair<const char*, Write>, 3> all
                = {{{"save", &Writes::Save}, {"plain", &Writes::WritePlain}, {"replace", &Writes::Replace}}};
            PartTimes parts(run);
            std::size_t turn = 0;
            for (auto _ : run) {
                for (std::size_t i = 0; i < all.size(); ++i) {
                    const auto& [part, write] = all[(turn + i) % all.size()];
                    parts.Time(part, [&writes, write = write] { (writes.*write)(); });
                }
                parts.EndIteration();
                ++turn;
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
