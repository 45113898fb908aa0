#include "data/HistoryFile.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>

namespace lumostake {

namespace detail {

namespace {

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return "cannot " + what + " " + path + ": " + ErrorText(error);
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(FileSystem& files)
        : files_(&files)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            files_->Close(fd_);
        }
    }

    // Opens path; 0 or the error.
    int Open(const std::string& path, int flags, mode_t mode = 0)
    {
        if (fd_ >= 0) {
            files_->Close(std::exchange(fd_, -1));
        }
        int fd = -1;
        const int error = files_->Open(path, flags, mode, fd);
        if (error == 0) {
            fd_ = fd;
        }
        return error;
    }
    int get() const { return fd_; }
    // Closes now and reports the error of close (a delayed write error on
    // some file systems).
    int Close() { return files_->Close(std::exchange(fd_, -1)); }

private:
    FileSystem* files_;
    int fd_ = -1;
};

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

// A store file as read: what it holds, and which file it was.
struct StoreRead {
    HistoryLoad load;
    FileStamp stamp;
    // The reason without the path.
    std::string fault;
};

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

StoreRead Missing(const std::string& path)
{
    StoreRead read;
    read.load.status = HistoryLoad::Status::Missing;
    read.load.reason = path + ": no such file";
    return read;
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
    int record = -1;
    if (std::optional<std::string> fault = HistoryTableFault(bytes, record)) {
        return Fault(HistoryLoad::Status::Invalid, path, record, *fault);
    }
    StoreRead read;
    read.load.status = HistoryLoad::Status::Loaded;
    read.load.history = DrawHistory(std::move(bytes));
    read.stamp = StampOf(info);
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
        if (error == ENOENT) {
            state = PathState{};
            return std::nullopt;
        }
        return Failure("examine", path, error);
    }
    state.stamp = StampOf(info);
    state.mode = info.st_mode & 07777;
    state.links = info.st_nlink;
    return std::nullopt;
}

// The folder and every missing folder above it, for the user's own data
// (mode 0700).
std::optional<std::string> CreateFolders(FileSystem& files, const std::string& folder)
{
    int error = files.Mkdir(folder, 0700);
    if (error == ENOENT) {
        const std::string parent = FolderOf(folder);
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

// Holds the store's lock while lock lives.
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

// A new file holding exactly bytes, flushed to the disk.
std::optional<std::string> WriteDurably(FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes,
    std::optional<mode_t> mode, FileStamp& written)
{
    Descriptor file(files);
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
    if (mode) {
        if (const int failed = files.Fchmod(file.get(), *mode)) {
            return Failure("set the permissions of", path, failed);
        }
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t n = 0;
        if (const int failed = files.Write(file.get(), bytes.data() + done, bytes.size() - done, n)) {
            return Failure("write", path, failed);
        }
        if (n == 0) {
            return "cannot write " + path + ": only " + std::to_string(done) + " of " + std::to_string(bytes.size())
                + " bytes were written";
        }
        done += n;
    }
    if (const int failed = files.Fsync(file.get())) {
        return Failure("flush", path, failed);
    }
    struct stat info { };
    if (const int failed = files.Fstat(file.get(), info)) {
        return Failure("examine", path, failed);
    }
    written = StampOf(info);
    if (const int failed = file.Close()) {
        return Failure("close", path, failed);
    }
    return std::nullopt;
}

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames an invalid file to NAME.invalid-<time stamp>, a name not taken
// yet; the name it got, or why it could not. The folder is flushed by the
// caller once its renames are done.
std::optional<std::string> PutAside(FileSystem& files, const std::string& path, std::string& aside)
{
    const std::string base = path + ".invalid-" + LocalTimeStamp();
    aside = base;
    for (int n = 2;; ++n) {
        struct stat info { };
        const int error = files.Lstat(aside, info);
        if (error == ENOENT) {
            break;
        }
        if (error != 0) {
            return Failure("examine", aside, error);
        }
        aside = base + "-" + std::to_string(n);
    }
    if (const int error = files.Rename(path, aside)) {
        return Failure("rename", path, error);
    }
    return std::nullopt;
}

DrawHistory Builtin(std::span<const std::uint8_t> builtin)
{
    return DrawHistory(std::vector<std::uint8_t>(builtin.begin(), builtin.end()));
}

} // namespace

// Opens a store: reads it and its backup and, for the user's store, recovers
// what can be recovered. It alone sets what a store expects and refuses.
struct StoreOpener {
    StoreOpener(FileSystem& files, std::span<const std::uint8_t> builtin, const std::string& path, bool userStore)
        : files_(files)
        , builtin_(builtin)
        , opened_{HistoryFile(path, userStore, files), std::nullopt, {}, {}, false, {}}
    {
    }

    OpenedHistory OpenUser(const std::string& given);
    OpenedHistory OpenNamed(const std::string& given);

private:
    HistoryFile& store() { return opened_.store; }
    const std::string& path() { return opened_.store.path_; }
    std::string backup() { return opened_.store.BackupPath(); }

    void Use(StoreRead& read, const std::string& notice = {})
    {
        store().expected_ = read.stamp;
        opened_.history = std::move(read.load.history);
        opened_.notice = notice;
    }
    // The built-in history; with a refusal, no save may touch the store.
    void UseBuiltin(const std::string& notice = {}, std::optional<std::string> refusal = std::nullopt)
    {
        opened_.history = Builtin(builtin_);
        opened_.notice = notice;
        store().refusal_ = std::move(refusal);
    }
    // No store yet: the built-in history, and the first save creates it.
    void UseFresh()
    {
        UseBuiltin();
        opened_.fresh = true;
    }
    // The store cannot be read: it is left as it is, the built-in history is
    // used and no save may touch it.
    void LeaveUnreadable(const std::string& name, const std::string& fault)
    {
        UseBuiltin("The draw history " + name + " cannot be read (" + fault
                + "); it was left as it is, the built-in history is used and no draw can be saved.",
            "the draw history " + name + " cannot be read (" + fault + "), so nothing is saved");
        opened_.unreadable = "the draw history " + name + " cannot be read (" + fault + ")";
    }
    // The backup that would stand in for the store cannot be read: it is
    // left as it is, the built-in history is used and no save may touch the
    // store; notice says what else was found.
    void LeaveUnreadableBackup(const std::string& notice, const std::string& fault)
    {
        UseBuiltin(notice, BackupRefusal("cannot be read (" + fault + ")"));
        opened_.unreadable = "the backup " + backup() + " of the draw history cannot be read (" + fault + ")";
    }
    // Why no save may touch a store whose backup is as state says.
    std::string BackupRefusal(const std::string& state)
    {
        return "the backup " + backup() + " of the draw history " + state + ", so nothing is saved";
    }
    void Fail(const std::string& problem, std::string refusal)
    {
        opened_.problem = problem;
        store().refusal_ = std::move(refusal);
    }
    // The valid backup becomes the store again (one rename, so that the
    // store is always under one of the two names) and is used.
    void RestoreBackup(StoreRead& backupRead, const std::string& said);
    void RecoverUser(Descriptor& lock);
    void RecoverInvalidUser(const StoreRead& read);
    void LockFailedUser(const StoreRead& read, const StoreRead& backupRead, const std::string& why);

    FileSystem& files_;
    std::span<const std::uint8_t> builtin_;
    OpenedHistory opened_;
};

void StoreOpener::RestoreBackup(StoreRead& backupRead, const std::string& said)
{
    const int error = files_.Rename(backup(), path());
    if (error != 0) {
        // The first save creates the store from the backup's draws, which
        // the backup keeps until then.
        backupRead.stamp = FileStamp{};
        Use(backupRead, said + " is used (it could not be made the store again: " + ErrorText(error) + ").");
        return;
    }
    Use(backupRead, said + " is used and is the store again.");
}

OpenedHistory StoreOpener::OpenUser(const std::string& given)
{
    std::string target;
    if (std::optional<std::string> fault = FollowLinks(files_, given, target)) {
        LeaveUnreadable(given, *fault);
        return std::move(opened_);
    }
    opened_.store.path_ = target;

    StoreRead read = ReadStore(files_, path());
    const StoreRead backupRead
        = read.load.status == HistoryLoad::Status::Loaded ? StoreRead{} : ReadStore(files_, backup());
    const bool renames = read.load.status == HistoryLoad::Status::Invalid
        || (read.load.status == HistoryLoad::Status::Missing
            && (backupRead.load.status == HistoryLoad::Status::Loaded
                || backupRead.load.status == HistoryLoad::Status::Invalid));
    if (!renames) {
        switch (read.load.status) {
        case HistoryLoad::Status::Loaded:
            Use(read);
            break;
        case HistoryLoad::Status::Unreadable:
            LeaveUnreadable(path(), read.fault);
            break;
        default: // missing, and so is the backup or it cannot be read
            if (backupRead.load.status == HistoryLoad::Status::Unreadable) {
                LeaveUnreadableBackup("The draw history " + path() + " is missing and its backup " + backup()
                        + " cannot be read (" + backupRead.fault
                        + "); it was left as it is, the built-in history is used and no draw can be saved.",
                    backupRead.fault);
            } else {
                UseFresh();
            }
            break;
        }
        return std::move(opened_);
    }

    // Files are renamed under the lock, after the store and its backup were
    // read once more in case a save has just replaced them.
    Descriptor lock(files_);
    if (std::optional<std::string> failed = LockStore(files_, store().LockPath(), lock)) {
        LockFailedUser(read, backupRead, *failed);
        return std::move(opened_);
    }
    RecoverUser(lock);
    // Only the next start needs the new names, and every save flushes the
    // folder again; a failure here changes nothing for this run.
    FlushFolder(files_, FolderOf(path()));
    return std::move(opened_);
}

void StoreOpener::RecoverUser(Descriptor& /*lock*/)
{
    StoreRead read = ReadStore(files_, path());
    switch (read.load.status) {
    case HistoryLoad::Status::Loaded:
        Use(read);
        return;
    case HistoryLoad::Status::Unreadable:
        LeaveUnreadable(path(), read.fault);
        return;
    case HistoryLoad::Status::Invalid:
        RecoverInvalidUser(read);
        return;
    case HistoryLoad::Status::Missing:
        break;
    }
    StoreRead backupRead = ReadStore(files_, backup());
    const std::string missing = "The draw history " + path() + " is missing";
    switch (backupRead.load.status) {
    case HistoryLoad::Status::Loaded:
        RestoreBackup(backupRead, missing + "; its backup " + backup());
        return;
    case HistoryLoad::Status::Missing:
        UseFresh();
        return;
    case HistoryLoad::Status::Unreadable:
        LeaveUnreadableBackup(missing + " and its backup " + backup() + " cannot be read (" + backupRead.fault
                + "); it was left as it is, the built-in history is used and no draw can be saved.",
            backupRead.fault);
        return;
    case HistoryLoad::Status::Invalid:
        break;
    }
    const std::string invalid = missing + " and its backup " + backup() + " is not valid (" + backupRead.fault + ")";
    std::string aside;
    if (std::optional<std::string> failed = PutAside(files_, backup(), aside)) {
        UseBuiltin(invalid + " and could not be put aside (" + *failed
                + "), so it was left as it is; the built-in history is used and no draw can be saved.",
            BackupRefusal("is not valid and could not be put aside"));
        return;
    }
    UseBuiltin(invalid + "; the backup was kept as " + aside + ", and the built-in history is used.");
}

void StoreOpener::RecoverInvalidUser(const StoreRead& read)
{
    const std::string invalid = "The draw history " + path() + " is not valid (" + read.fault + ")";
    std::string aside;
    if (std::optional<std::string> failed = PutAside(files_, path(), aside)) {
        StoreRead backupRead = ReadStore(files_, backup());
        LockFailedUser(read, backupRead, *failed);
        return;
    }
    const std::string kept = invalid + "; it was kept as " + aside;
    StoreRead backupRead = ReadStore(files_, backup());
    switch (backupRead.load.status) {
    case HistoryLoad::Status::Loaded:
        RestoreBackup(backupRead, kept + ", and the backup " + backup());
        return;
    case HistoryLoad::Status::Missing:
        UseBuiltin(kept + ", and the built-in history is used.");
        return;
    case HistoryLoad::Status::Unreadable:
        LeaveUnreadableBackup(kept + ", its backup " + backup() + " cannot be read (" + backupRead.fault
                + ") and was left as it is, so the built-in history is used and no draw can be saved.",
            backupRead.fault);
        return;
    case HistoryLoad::Status::Invalid:
        break;
    }
    const std::string both = kept + ", its backup " + backup() + " is not valid either (" + backupRead.fault + ")";
    std::string backupAside;
    if (std::optional<std::string> failed = PutAside(files_, backup(), backupAside)) {
        UseBuiltin(both + " and could not be put aside (" + *failed
                + "), so the built-in history is used and no draw can be saved.",
            BackupRefusal("is not valid and could not be put aside"));
        return;
    }
    UseBuiltin(both + " and was kept as " + backupAside + ", and the built-in history is used.");
}

// Nothing could be renamed: the files stay as they are.
void StoreOpener::LockFailedUser(const StoreRead& read, const StoreRead& backupRead, const std::string& why)
{
    const bool backupValid = backupRead.load.status == HistoryLoad::Status::Loaded;
    if (read.load.status == HistoryLoad::Status::Invalid) {
        const std::string source = backupValid ? "the backup " + backup() : std::string("the built-in history");
        opened_.history = backupValid ? backupRead.load.history : Builtin(builtin_);
        opened_.notice = "The draw history " + path() + " is not valid (" + read.fault
            + ") and could not be put aside (" + why + "), so it was left as it is; " + source
            + " is used and no draw can be saved.";
        store().refusal_
            = "the draw history " + path() + " is not valid and could not be put aside, so nothing is saved";
        return;
    }
    // Missing, with a backup.
    if (backupValid) {
        StoreRead copy = backupRead;
        copy.stamp = FileStamp{};
        Use(copy, "The draw history " + path() + " is missing; its backup " + backup() + " is used.");
        return;
    }
    UseBuiltin("The draw history " + path() + " is missing and its backup " + backup() + " is not valid ("
            + backupRead.fault + ") and could not be put aside (" + why
            + "), so it was left as it is; the built-in history is used and no draw can be saved.",
        BackupRefusal("is not valid and could not be put aside"));
}

OpenedHistory StoreOpener::OpenNamed(const std::string& given)
{
    std::string target;
    if (std::optional<std::string> fault = FollowLinks(files_, given, target)) {
        Fail(given + ": " + *fault, given + " cannot be read; nothing is saved into it");
        return std::move(opened_);
    }
    opened_.store.path_ = target;
    StoreRead read = ReadStore(files_, path());
    switch (read.load.status) {
    case HistoryLoad::Status::Loaded:
        Use(read);
        return std::move(opened_);
    case HistoryLoad::Status::Invalid:
        Fail(read.load.reason, path() + " is not a valid draw history; nothing is saved into it");
        return std::move(opened_);
    case HistoryLoad::Status::Unreadable:
        Fail(read.load.reason, path() + " cannot be read; nothing is saved into it");
        return std::move(opened_);
    case HistoryLoad::Status::Missing:
        break;
    }
    StoreRead backupRead = ReadStore(files_, backup());
    switch (backupRead.load.status) {
    case HistoryLoad::Status::Missing:
        UseFresh();
        return std::move(opened_);
    case HistoryLoad::Status::Invalid:
    case HistoryLoad::Status::Unreadable:
        Fail(path() + " does not exist, and its backup " + backup()
                + (backupRead.load.status == HistoryLoad::Status::Invalid ? " is not valid: " : " cannot be read: ")
                + backupRead.fault,
            path() + " does not exist and its backup is no valid draw history; nothing is saved into it");
        return std::move(opened_);
    case HistoryLoad::Status::Loaded:
        break;
    }
    const std::string said = "The draw history " + path() + " is missing; its backup " + backup();
    Descriptor lock(files_);
    if (LockStore(files_, store().LockPath(), lock)) {
        backupRead.stamp = FileStamp{};
        Use(backupRead, said + " is used.");
        return std::move(opened_);
    }
    StoreRead again = ReadStore(files_, path());
    if (again.load.status == HistoryLoad::Status::Loaded) {
        Use(again);
        return std::move(opened_);
    }
    if (again.load.status != HistoryLoad::Status::Missing) {
        Fail(again.load.reason, path() + " is not a valid draw history; nothing is saved into it");
        return std::move(opened_);
    }
    RestoreBackup(backupRead, said);
    FlushFolder(files_, FolderOf(path()));
    return std::move(opened_);
}

} // namespace detail

using detail::Descriptor;
using detail::FileStamp;
using detail::PathState;

HistoryLoad LoadHistoryFile(const std::string& path, FileSystem& files)
{
    return detail::ReadStore(files, path).load;
}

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
    const std::string own = std::filesystem::path(store).filename().string();
    if (own.empty()) {
        return std::nullopt;
    }
    if (name == own) {
        return std::string("the draw history store itself");
    }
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
    if (rest == "new" || rest == "bak.new") {
        return "a file that a save of the draw history store " + store + " writes";
    }
    if (rest.starts_with("invalid-") || rest.starts_with("bak.invalid-")) {
        return "an invalid draw history kept aside beside the store " + store;
    }
    return std::nullopt;
}

OpenedHistory OpenUserHistory(const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files)
{
    return detail::StoreOpener(files, builtin, path, true).OpenUser(path);
}

OpenedHistory OpenNamedHistory(const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files)
{
    return detail::StoreOpener(files, builtin, path, false).OpenNamed(path);
}

} // namespace lumostake
