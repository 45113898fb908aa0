#pragma once

#include "data/DrawHistory.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lumostake {

// The draw history on disk: one file in the table's own layout (record 0 the
// header, records 1..182 the ring, record 183 + i history index i, six bytes a
// record), so the file and the table in memory are the same bytes.

// The smallest and the largest table: the header, the ring and 182 draws; the
// header, the ring and history indices 0..32762.
inline constexpr std::uint64_t kSmallestHistoryFile
    = std::uint64_t{DrawHistory::kFirstHistoryRecord + DrawHistory::kRingSize} * DrawHistory::kRecordSize;
inline constexpr std::uint64_t kLargestHistoryFile
    = std::uint64_t{DrawHistory::kFirstHistoryRecord + DrawHistory::kLastDrawIndex + 1} * DrawHistory::kRecordSize;

// Why a table of this many bytes cannot be a valid draw history (empty, larger
// than the largest, not a whole number of records, smaller than the smallest),
// judged before any byte is read; nothing when the size can be valid.
std::optional<std::string> HistorySizeFault(std::uint64_t size);

// What reading a store gave.
struct HistoryLoad {
    enum class Status {
        Loaded, // history holds the table
        Missing, // there is no such file
        Invalid, // record and reason say what is wrong
    };
    Status status = Status::Invalid;
    DrawHistory history;
    // The record of the first fault, -1 when the fault is the file's as a whole
    // (its size, or a failure to read it).
    int record = -1;
    // One line; for a file it begins with the file's path.
    std::string reason;
};

// Checks a table in memory in full: its size first (HistorySizeFault), then
// ValidateHistory (header against size, every record, ring against the newest
// draws). Status Loaded or Invalid.
HistoryLoad ParseHistory(std::span<const std::uint8_t> bytes);

// Reads and checks a store file. Its size is judged from the file system
// before anything is read, so a file that cannot be a draw history (a huge
// one, say) is rejected without reading it.
HistoryLoad LoadHistoryFile(const std::string& path);

struct OpenedHistory;

namespace detail {
// Which file a path names, and its size and modification time; two stamps
// differ when the file was replaced or written in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
} // namespace detail

// One store file and its companions, all in the store's folder:
//   NAME                          the store
//   NAME.bak                      the version before the last save (one backup
//                                 generation)
//   NAME.lock                     locked (flock) by the process that is saving
//   NAME.new, NAME.bak.new        made during a save, gone after it
//   NAME.invalid-YYYYMMDD-HHMMSS  an invalid user store, kept aside (local time
//                                 of the start that found it; "-2", "-3" ... are
//                                 added when that name is taken)
//
// Saving is atomic and durable: the whole table goes to NAME.new, which is
// flushed to the disk; the current NAME gets a second name NAME.bak (a hard
// link made as NAME.bak.new and renamed over the old backup, so nothing is
// copied and there is always a valid NAME); NAME.new is renamed over NAME and
// the folder is flushed. Whatever fails, the store stays as it was and no
// NAME.new or NAME.bak.new is left behind; a process killed in the middle
// leaves NAME as either the old or the new version (the next save removes
// the NAME.new or NAME.bak.new it left).
//
// One writer: a save holds an exclusive, non-blocking lock on NAME.lock and
// fails at once when another process holds it. A save also fails when NAME is
// no longer the file that this process read or last saved (another copy of
// the analyzer saved in between): writing over it would silently drop the
// draws that copy stored.
class HistoryFile {
public:
    // Writes history as the new store. Nothing on success; otherwise why not,
    // and then the store on disk is unchanged. The records are written as
    // they are (the program changes a validated table only through
    // AppendDraw and CorrectDraw); a table whose size does not match its
    // header is refused.
    std::optional<std::string> Save(const DrawHistory& history);

    const std::string& path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    std::string LockPath() const { return path_ + ".lock"; }

private:
    HistoryFile(std::string path, bool createFolder)
        : path_(std::move(path))
        , createFolder_(createFolder)
    {
    }

    friend OpenedHistory OpenUserHistory(const std::string& path, std::span<const std::uint8_t> builtin);
    friend OpenedHistory OpenNamedHistory(const std::string& path, std::span<const std::uint8_t> builtin);

    std::string path_;
    bool createFolder_;
    // The file that a save expects to replace: the one read or last saved.
    detail::FileStamp expected_;
    // Set when no save may touch this store at all.
    std::optional<std::string> refusal_;
};

struct OpenedHistory {
    HistoryFile store;
    // The history to run with; empty when problem says why there is none.
    std::optional<DrawHistory> history;
    std::string problem;
    // One line for the user when the store could not be used as it was (it
    // names the file that was kept); empty otherwise.
    std::string notice;
};

// The user's own store (the desktop program, and the headless tool without
// --history). No file: the built-in history, and the first save creates the
// file and any missing folder above it. An invalid file is never overwritten
// or deleted: it is renamed to NAME.invalid-<time stamp>; then NAME.bak is
// used (and becomes NAME again) when it is valid, else the built-in history,
// and notice says so, naming the kept file. problem stays empty.
OpenedHistory OpenUserHistory(const std::string& path, std::span<const std::uint8_t> builtin);

// A store file the user names (the headless tool's --history FILE). No file:
// the built-in history, and the first save creates the file (its folder must
// exist). An invalid or unreadable file is left exactly as it is: history is
// empty, problem says why, and the store refuses every save.
OpenedHistory OpenNamedHistory(const std::string& path, std::span<const std::uint8_t> builtin);

} // namespace lumostake
