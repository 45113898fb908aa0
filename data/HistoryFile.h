// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/FileSystem.h"
#include "data/HistoryFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumostake {

// The draw history on disk: one file in the table's own layout
// (data/HistoryFormat.h), kept durably through a FileSystem. Its reading and
// saving are in HistoryFile.cpp; what a start does with a store and its
// backup that are missing, invalid or cannot be read (OpenUserHistory,
// OpenNamedHistory) in HistoryFileRecovery.cpp.

// Reads and checks a store file; never blocks. Only a regular file is read
// (a folder, a device or a pipe in its place is Unreadable without being
// opened), its size is judged before anything is read, and no more than that
// size is read: a file that cannot be a draw history (a huge one, say) is
// Invalid without being read. Unreadable when it cannot be examined, opened
// or read whole; Invalid only when it was read whole (or its size alone
// rules it out) and fails the checks.
HistoryLoad LoadHistoryFile(const std::string& path, FileSystem& files = SystemFiles());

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
struct StoreOpener;
} // namespace detail

// One store file and its companions, all in the store's folder:
//   NAME                          the store
//   NAME.bak                      the version before the last save (one backup
//                                 generation)
//   NAME.lock                     locked (flock) by the process that is saving
//                                 or recovering the store
//   NAME.new, NAME.bak.new        made during a save, gone after it
//   NAME.invalid-YYYYMMDD-HHMMSS  an invalid user store, kept aside (local time
//   NAME.bak.invalid-...          of the start that found it; "-2", "-3" ... are
//                                 added when that name is taken); the same for
//                                 an invalid backup
// When the name given is a symbolic link, NAME is the file it leads to: the
// link stays a link, and the companions lie beside its target.
//
// Saving is atomic and durable: the whole table goes to NAME.new, which is
// flushed to the disk; the current NAME gets a second name NAME.bak (a hard
// link made as NAME.bak.new and renamed over the old backup, so nothing is
// copied and there is always a valid NAME); NAME.new is renamed over NAME and
// the folder is flushed. Whatever fails, the store stays as it was and no
// NAME.new or NAME.bak.new is left behind; a process killed in the middle
// leaves NAME as either the old or the new version (the next save removes
// the NAME.new or NAME.bak.new it left). Should the folder not be flushed
// after NAME was replaced, the new version may not survive a power failure
// while the program's tables do not hold it: every later save is refused, so
// that none drops it.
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
    // Whether the last save that succeeded kept the history before it as
    // NAME.bak (not so for the save that created the store).
    bool KeptBackup() const { return keptBackup_; }

private:
    HistoryFile(std::string path, bool createFolder, FileSystem& files)
        : path_(std::move(path))
        , createFolder_(createFolder)
        , files_(&files)
    {
    }

    friend struct detail::StoreOpener;

    std::string path_;
    bool createFolder_;
    FileSystem* files_;
    // The file that a save expects to replace: the one read or last saved.
    detail::FileStamp expected_;
    // Set when no save may touch this store at all.
    std::optional<std::string> refusal_;
    bool keptBackup_ = false;
};

// What the file named name (without its folder) is among the files of the
// store whose file is store (a path, its links followed), when it lies in the
// store's folder: "the draw history store itself", "the backup of the draw
// history store STORE", its lock, a file that its saves write, an invalid
// store kept aside; nothing when it is none of them.
std::optional<std::string> StoreFileRole(const std::string& store, std::string_view name);

struct OpenedHistory {
    HistoryFile store;
    // The history to run with; empty when problem says why there is none.
    std::optional<DrawHistory> history;
    std::string problem;
    // One line for the user when the store could not be used as it was (it
    // names the files concerned and what was done); empty otherwise.
    std::string notice;
    // There is no store yet (no file and no backup): history is the built-in
    // one, and the first save creates the file.
    bool fresh = false;
    // The store, or the backup that would stand in for it, is there but
    // cannot be read (no permission, not a regular file, an I/O error): why,
    // in one line; history is then the built-in one standing in for it and
    // every save is refused. Empty otherwise.
    std::string unreadable;
};

// The user's own store (the desktop program, and the headless tool without
// --history); problem stays empty.
// - No file and no backup: the built-in history, and the first save creates
//   the file and any missing folder above it.
// - No file but a valid backup NAME.bak: the backup is used and becomes NAME
//   again (one rename, so a start killed at any moment leaves either name).
// - An invalid file is never overwritten or deleted: it is renamed to
//   NAME.invalid-<time stamp>; then NAME.bak is used (and becomes NAME again)
//   when it is valid, else the built-in history. An invalid backup that would
//   otherwise be replaced by a later save is kept aside the same way.
// - A file or backup that cannot be read is left exactly as it is: the
//   built-in history is used and every save is refused, saying why.
// Recovery renames files only while holding NAME.lock, and notice says what
// was found and done.
OpenedHistory OpenUserHistory(
    const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files = SystemFiles());

// A store file the user names (the headless tool's --history FILE). No file:
// the built-in history, and the first save creates the file (its folder must
// exist); but when its backup FILE.bak is there and valid, that is used and
// becomes FILE again. An invalid or unreadable file, or a missing one whose
// backup is invalid or unreadable, is left exactly as it is: history is
// empty, problem says why, and the store refuses every save.
OpenedHistory OpenNamedHistory(
    const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files = SystemFiles());

} // namespace lumostake
