// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryFile.h"

#include "data/HistoryFileSteps.h"

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>

namespace lumostake {

namespace detail {

namespace {

// Device and inode tell which file it is, size and modification time whether its contents changed.
// The stamp of a file just written and the stamp of a path looked at later both come from here, so
// they compare equal as long as nobody touched the file.
FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

// Shared by the reads that fail for a stated reason: load.reason carries the path in front, while
// read.fault keeps the bare text. A record of -1 means that no single record is to blame. The
// stamp is left as constructed, since nothing was loaded.
StoreRead Fault(HistoryLoad::Status status, const std::string& path, int record, const std::string& fault)
{
    StoreRead read;
    read.load.status = status;
    read.load.record = record;
    read.load.reason = path + ": " + fault;
    read.fault = fault;
    return read;
}

StoreRead Unreadable(const std::string& path, const std::string& fault)
{
    return Fault(HistoryLoad::Status::Unreadable, path, -1, fault);
}

// Kept apart from Unreadable, so that a store not yet created can be told from one that could not
// be read; read.fault is not set.
StoreRead Missing(const std::string& path)
{
    StoreRead read;
    read.load.status = HistoryLoad::Status::Missing;
    read.load.reason = path + ": no such file";
    return read;
}

// The file that a path names now.
struct PathState {
    FileStamp stamp; // exists false when there is none
    mode_t mode = 0;
    // More than 1 when the file has other names too (a killed save linked it
    // as NAME.bak).
    nlink_t links = 0;
};

std::optional<std::string> StatPath(FileSystem& files, const std::string& path, PathState& state)
{
    struct stat info { };
    if (const int error = files.Stat(path, info)) {
        // No file is an answer here, not a failure: the state goes back to its defaults and the
        // caller looks at stamp.exists. Any other error returns text and leaves state as it was.
        if (error == ENOENT) {
            state = PathState{};
            return std::nullopt;
        }
        return Failure("examine", path, error);
    }
    state.stamp = StampOf(info);
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type: 0100644
    // becomes 0644, a value that Fchmod takes.
    state.mode = info.st_mode & 07777;
    state.links = info.st_nlink;
    return std::nullopt;
}

// The folder and every missing folder above it, for the user's own data
// (mode 0700).
std::optional<std::string> CreateFolders(FileSystem& files, const std::string& folder)
{
    // The folder itself is tried first, and the way up is taken only on ENOENT. With only /a
    // there, /a/b/c fails, the call for /a/b creates that one, and the second Mkdir then creates
    // /a/b/c.
    int error = files.Mkdir(folder, 0700);
    if (error == ENOENT) {
        const std::string parent = FolderOf(folder);
        // Ends the recursion where a path is its own parent; the ENOENT then stands and is
        // reported below.
        if (parent != folder) {
            if (std::optional<std::string> failed = CreateFolders(files, parent)) {
                return failed;
            }
            error = files.Mkdir(folder, 0700);
        }
    }
    if (error != 0 && error != EEXIST) {
        return Failure("create the folder", folder, error);
    }
    return std::nullopt;
}

// A new file holding exactly bytes, flushed to the disk.
std::optional<std::string> WriteDurably(FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes,
    std::optional<mode_t> mode, FileStamp& written)
{
    Descriptor file(files);
    // O_EXCL refuses a file that already has this name instead of writing into it. The leftover is
    // removed and the open tried once more; if it could not be removed, the second EEXIST is what
    // gets reported.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int error = file.Open(path, flags, 0666);
    if (error == EEXIST) {
        // Left by a save that was killed.
        files.Unlink(path);
        error = file.Open(path, flags, 0666);
    }
    if (error != 0) {
        return Failure("create", path, error);
    }
    // The mode given to open is narrowed by the umask, so the permissions to carry over are set
    // explicitly. Without a mode, 0666 less the umask stays.
    if (mode) {
        if (const int failed = files.Fchmod(file.get(), *mode)) {
            return Failure("set the permissions of", path, failed);
        }
    }
    // A write may take fewer bytes than offered: of 1000 bytes it may take 600, and the next round
    // offers the 400 from offset 600.
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t n = 0;
        if (const int failed = files.Write(file.get(), bytes.data() + done, bytes.size() - done, n)) {
            return Failure("write", path, failed);
        }
        // Without this stop, a write that takes nothing and reports no error would repeat forever.
        if (n == 0) {
            return "cannot write " + path + ": only " + std::to_string(done) + " of " + std::to_string(bytes.size())
                + " bytes were written";
        }
        done += n;
    }
    // Must come before the caller renames the file into place, or a power failure could leave the
    // store's name on contents that never reached the disk.
    if (const int failed = files.Fsync(file.get())) {
        return Failure("flush", path, failed);
    }
    // Taken after the last write, when size and modification time are final. A rename changes
    // neither these nor the inode, so the stamp still fits once the file bears the store's name.
    struct stat info { };
    if (const int failed = files.Fstat(file.get(), info)) {
        return Failure("examine", path, failed);
    }
    written = StampOf(info);
    // Closed by hand because close can still report a write error, which must fail the save.
    if (const int failed = file.Close()) {
        return Failure("close", path, failed);
    }
    return std::nullopt;
}

} // namespace

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return "cannot " + what + " " + path + ": " + ErrorText(error);
}

StoreRead ReadStore(FileSystem& files, const std::string& path)
{
    // Only a regular file is opened: opening a pipe could block, opening a
    // device could do anything.
    struct stat info { };
    if (const int error = files.Stat(path, info)) {
        return error == ENOENT ? Missing(path) : Unreadable(path, "cannot examine it: " + ErrorText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        return Unreadable(path, S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "not a regular file");
    }
    Descriptor file(files);
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the path since Stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    if (const int error = file.Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
        return error == ENOENT ? Missing(path) : Unreadable(path, "cannot open it: " + ErrorText(error));
    }
    // What was opened may have been put there after the look above.
    if (const int error = files.Fstat(file.get(), info)) {
        return Unreadable(path, "cannot examine it: " + ErrorText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        return Unreadable(path, "not a regular file");
    }
    // The size decides before a byte is read, and bounds what is read.
    if (std::optional<std::string> fault = HistorySizeFault(static_cast<std::uint64_t>(info.st_size))) {
        return Fault(HistoryLoad::Status::Invalid, path, -1, *fault);
    }
    // The buffer is fixed at the size Fstat gave: bytes appended later are not read, and a file
    // that shrank meanwhile ends the loop below with n == 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t n = 0;
        if (const int error = files.Read(file.get(), bytes.data() + done, bytes.size() - done, n)) {
            return Unreadable(path, "cannot read it: " + ErrorText(error));
        }
        if (n == 0) {
            return Unreadable(path,
                "the file ended after " + std::to_string(done) + " of its " + std::to_string(bytes.size()) + " bytes");
        }
        done += n;
    }
    // Stays -1 unless the table check names a record.
    int record = -1;
    if (std::optional<std::string> fault = HistoryTableFault(bytes, record)) {
        return Fault(HistoryLoad::Status::Invalid, path, record, *fault);
    }
    StoreRead read;
    read.load.status = HistoryLoad::Status::Loaded;
    read.load.history = DrawHistory(std::move(bytes));
    // info dates from before the reading, so a change made during it shows as a difference from
    // this stamp rather than being taken as already read.
    read.stamp = StampOf(info);
    return read;
}

// The lock is a file of its own because a save replaces the store by a rename, and a lock on the
// store would stay with the replaced file. It lasts as long as the caller keeps the descriptor
// open. LOCK_NB makes a second saver fail at once instead of waiting.
std::optional<std::string> LockStore(FileSystem& files, const std::string& lockPath, Descriptor& lock)
{
    if (const int error = lock.Open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        return Failure("open the lock", lockPath, error);
    }
    if (const int error = files.Flock(lock.get(), LOCK_EX | LOCK_NB)) {
        if (error == EWOULDBLOCK) {
            return "the draw history is being saved by another copy of the analyzer (" + lockPath + " is locked)";
        }
        return Failure("lock", lockPath, error);
    }
    return std::nullopt;
}

// A rename changes the folder, not the file, so flushing the file alone does not make its new name
// durable.
std::optional<std::string> FlushFolder(FileSystem& files, const std::string& folder)
{
    Descriptor dir(files);
    if (const int error = dir.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        return Failure("open the folder", folder, error);
    }
    if (const int error = files.Fsync(dir.get())) {
        return Failure("flush the folder", folder, error);
    }
    return std::nullopt;
}

} // namespace detail

using detail::Descriptor;
using detail::FileStamp;
using detail::PathState;

HistoryLoad LoadHistoryFile(const std::string& path, FileSystem& files)
{
    return detail::ReadStore(files, path).load;
}

// Writes the new contents beside the store, turns the present file into the backup, then renames
// the new one over it. Until that last rename path_ keeps naming the old file, so a failure or a
// kill before it loses no draws. Failures up to there leave expected_ unchanged, so the save can
// be tried again.
std::optional<std::string> HistoryFile::Save(const DrawHistory& history)
{
    if (refusal_) {
        return refusal_;
    }
    const std::span<const std::uint8_t> bytes = history.Bytes();
    if (std::optional<std::string> fault = HistoryShapeFault(bytes)) {
        return "the draw history to save is not valid: " + *fault;
    }
    FileSystem& files = *files_;

    const std::string folder = FolderOf(path_);
    if (createFolder_) {
        if (std::optional<std::string> failed = detail::CreateFolders(files, folder)) {
            return failed;
        }
    }
    // Lives to the end of Save. It must be taken before the stamp is compared: otherwise two
    // copies could both find the file unchanged, and the later rename would drop the other's
    // draws.
    Descriptor lock(files);
    if (std::optional<std::string> failed = detail::LockStore(files, LockPath(), lock)) {
        return failed;
    }
    PathState current;
    if (std::optional<std::string> failed = detail::StatPath(files, path_, current)) {
        return failed;
    }
    if (current.stamp != expected_) {
        return path_
            + " was changed by another copy of the analyzer after this one read it; nothing was saved, so that its "
              "draws are not lost (start the analyzer again to see them)";
    }

    const std::string fresh = path_ + ".new";
    FileStamp written;
    if (std::optional<std::string> failed = detail::WriteDurably(
            files, fresh, bytes, current.stamp.exists ? std::optional<mode_t>(current.mode) : std::nullopt, written)) {
        files.Unlink(fresh);
        return failed;
    }
    // A hard link gives the old file its second name without taking the first away, so there is no
    // moment without a store. The link gets a temporary name because link cannot replace an
    // existing backup, while rename can.
    if (current.stamp.exists) {
        const std::string link = BackupPath() + ".new";
        int error = files.Link(path_, link);
        if (error == EEXIST) {
            // Left by a save that was killed.
            files.Unlink(link);
            error = files.Link(path_, link);
        }
        if (error != 0) {
            files.Unlink(fresh);
            return detail::Failure("keep the backup of", path_, error);
        }
        if (const int failed = files.Rename(link, BackupPath())) {
            files.Unlink(link);
            files.Unlink(fresh);
            return detail::Failure("keep the backup", BackupPath(), failed);
        }
        // When the rename did move the link, this Unlink finds nothing, and its result is ignored.
        if (current.links > 1) {
            // NAME may already have been NAME.bak: then the rename did nothing
            // and the link is still there.
            files.Unlink(link);
        }
    }
    if (const int failed = files.Rename(fresh, path_)) {
        files.Unlink(fresh);
        return detail::Failure("replace", path_, failed);
    }
    // Set as soon as the new file is in place, so the next save compares against what this one
    // wrote.
    expected_ = written;
    keptBackup_ = current.stamp.exists;
    if (std::optional<std::string> failed = detail::FlushFolder(files, folder)) {
        // The new file is in place but may not survive a power failure; the
        // tables in memory do not hold the draw, so a later save from them
        // would drop it from the file.
        refusal_ = "an earlier save of " + path_
            + " could not be completed; start the analyzer again before saving another draw";
        return *failed + "; the draw may not have been saved";
    }
    return std::nullopt;
}

std::optional<std::string> StoreFileRole(const std::string& store, std::string_view name)
{
    // Empty when the path ends in a slash; without a name of its own the store has no companions
    // to recognise.
    const std::string own = std::filesystem::path(store).filename().string();
    if (own.empty()) {
        return std::nullopt;
    }
    if (name == own) {
        return std::string("the draw history store itself");
    }
    // The name must be the store's, a dot and at least one more character. For a store
    // "draws.bin", "draws.bin.bak" goes on with rest "bak", while "draws.bin." and "draws.bin2"
    // have no role. The length test comes before the index, which keeps the index in range.
    if (!name.starts_with(own) || name.size() <= own.size() + 1 || name[own.size()] != '.') {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(own.size() + 1);
    if (rest == "bak") {
        return "the backup of the draw history store " + store;
    }
    if (rest == "lock") {
        return "the lock of the draw history store " + store;
    }
    // The two temporary names Save uses, for the new contents and for the link that becomes the
    // backup.
    if (rest == "new" || rest == "bak.new") {
        return "a file that a save of the draw history store " + store + " writes";
    }
    if (rest.starts_with("invalid-") || rest.starts_with("bak.invalid-")) {
        return "an invalid draw history kept aside beside the store " + store;
    }
    return std::nullopt;
}

} // namespace lumostake
