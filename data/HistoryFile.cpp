#include "data/HistoryFile.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

namespace {

using detail::FileStamp;

std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return "cannot " + what + " " + path + ": " + ErrorText(error);
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the error of close (a delayed write error on
    // some file systems).
    int Close()
    {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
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

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

void RemoveIfThere(const std::string& path)
{
    ::unlink(path.c_str());
}

std::optional<std::string> TableFault(std::span<const std::uint8_t> bytes, int& record)
{
    record = -1;
    if (std::optional<std::string> fault = HistorySizeFault(bytes.size())) {
        return fault;
    }
    if (std::optional<HistoryViolation> violation = ValidateHistory(bytes)) {
        record = violation->record;
        return violation->what;
    }
    return std::nullopt;
}

// The table's size against its header, the part of the check that needs no
// look at the records: a save writes what the program built from a valid
// table with AppendDraw and CorrectDraw, whose records are the data entry's
// ascending selections.
std::optional<std::string> ShapeFault(std::span<const std::uint8_t> bytes)
{
    if (std::optional<std::string> fault = HistorySizeFault(bytes.size())) {
        return fault;
    }
    const int ringPosition = bytes[0];
    const int drawCount = bytes[1] * DrawHistory::kRingSize + ringPosition;
    const std::size_t historyRecords = bytes.size() / DrawHistory::kRecordSize - DrawHistory::kFirstHistoryRecord;
    if (ringPosition < 1 || ringPosition > DrawHistory::kRingSize
        || static_cast<std::size_t>(drawCount) != historyRecords) {
        return "its header (ringPosition " + std::to_string(ringPosition) + ", cycleCount " + std::to_string(bytes[1])
            + ") does not match its " + std::to_string(historyRecords) + " draws";
    }
    return std::nullopt;
}

// A store file as read: what it holds, and which file it was.
struct StoreRead {
    HistoryLoad load;
    FileStamp stamp;
    // The reason without the path.
    std::string fault;
};

StoreRead Invalid(const std::string& path, int record, const std::string& fault)
{
    StoreRead read;
    read.load.status = HistoryLoad::Status::Invalid;
    read.load.record = record;
    read.load.reason = path + ": " + fault;
    read.fault = fault;
    return read;
}

StoreRead ReadStore(const std::string& path)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT) {
            StoreRead read;
            read.load.status = HistoryLoad::Status::Missing;
            read.load.reason = path + ": no such file";
            return read;
        }
        return Invalid(path, -1, "cannot open it: " + ErrorText(errno));
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        return Invalid(path, -1, "cannot read its size: " + ErrorText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Invalid(path, -1, "not a regular file");
    }
    // The size decides before a byte is read.
    if (std::optional<std::string> fault = HistorySizeFault(static_cast<std::uint64_t>(info.st_size))) {
        return Invalid(path, -1, *fault);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Invalid(path, -1, "cannot read it: " + ErrorText(errno));
        }
        if (n == 0) {
            return Invalid(path, -1,
                "the file ended after " + std::to_string(done) + " of its " + std::to_string(bytes.size()) + " bytes");
        }
        done += static_cast<std::size_t>(n);
    }
    int record = -1;
    if (std::optional<std::string> fault = TableFault(bytes, record)) {
        return Invalid(path, record, *fault);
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
    // More than 1 when the file has other names too (it is NAME.bak as well
    // once the backup was made the store again, or a killed save linked it).
    nlink_t links = 0;
};

std::optional<std::string> StatPath(const std::string& path, PathState& state)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            state = PathState{};
            return std::nullopt;
        }
        return Failure("examine", path, errno);
    }
    state.stamp = StampOf(info);
    state.mode = info.st_mode & 07777;
    state.links = info.st_nlink;
    return std::nullopt;
}

// Every missing folder of the path, for the user's own data (mode 0700).
std::optional<std::string> CreateFolders(const std::string& folder)
{
    std::filesystem::path built;
    for (const auto& part : std::filesystem::path(folder)) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return Failure("create the folder", built.string(), errno);
        }
    }
    return std::nullopt;
}

// Holds the store's lock while it lives.
std::optional<std::string> LockStore(const std::string& lockPath, Descriptor& lock)
{
    lock = Descriptor(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!lock.valid()) {
        return Failure("open the lock", lockPath, errno);
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return "the draw history is being saved by another copy of the analyzer (" + lockPath + " is locked)";
        }
        return Failure("lock", lockPath, errno);
    }
    return std::nullopt;
}

std::optional<std::string> FlushFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return Failure("open the folder", folder, errno);
    }
    if (::fsync(dir.get()) != 0) {
        return Failure("flush the folder", folder, errno);
    }
    return std::nullopt;
}

// A new file holding exactly bytes, flushed to the disk.
std::optional<std::string> WriteDurably(
    const std::string& path, std::span<const std::uint8_t> bytes, std::optional<mode_t> mode, FileStamp& written)
{
    const auto create = [&] { return Descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)); };
    Descriptor file = create();
    if (!file.valid() && errno == EEXIST) {
        // Left by a save that was killed.
        RemoveIfThere(path);
        file = create();
    }
    if (!file.valid()) {
        return Failure("create", path, errno);
    }
    if (mode && ::fchmod(file.get(), *mode) != 0) {
        return Failure("set the permissions of", path, errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? Failure("write", path, errno)
                         : "cannot write " + path + ": only " + std::to_string(done) + " of "
                    + std::to_string(bytes.size()) + " bytes were written";
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0) {
        return Failure("flush", path, errno);
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0) {
        return Failure("examine", path, errno);
    }
    written = StampOf(info);
    if (const int error = file.Close()) {
        return Failure("close", path, error);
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

// Renames an invalid store to NAME.invalid-<time stamp>, a name not taken
// yet; the name it got, or why it could not.
std::optional<std::string> PutAside(const std::string& path, std::string& aside)
{
    const std::string base = path + ".invalid-" + LocalTimeStamp();
    aside = base;
    struct stat info { };
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return Failure("rename", path, errno);
    }
    return FlushFolder(FolderOf(path));
}

DrawHistory Builtin(std::span<const std::uint8_t> builtin)
{
    return DrawHistory(std::vector<std::uint8_t>(builtin.begin(), builtin.end()));
}

} // namespace

std::optional<std::string> HistorySizeFault(std::uint64_t size)
{
    const std::string bytes = std::to_string(size) + " bytes";
    if (size == 0) {
        return std::string("the file is empty");
    }
    if (size > kLargestHistoryFile) {
        return bytes + " are more than the " + std::to_string(kLargestHistoryFile)
            + " of the largest draw history (history indices 0.." + std::to_string(DrawHistory::kLastDrawIndex) + ")";
    }
    if (size % DrawHistory::kRecordSize != 0) {
        return bytes + " are not a whole number of 6-byte records";
    }
    if (size < kSmallestHistoryFile) {
        return bytes + " are fewer than the " + std::to_string(kSmallestHistoryFile)
            + " of the header, the ring of 182 draws and 182 draws of history";
    }
    return std::nullopt;
}

HistoryLoad ParseHistory(std::span<const std::uint8_t> bytes)
{
    HistoryLoad load;
    if (std::optional<std::string> fault = TableFault(bytes, load.record)) {
        load.reason = *fault;
        return load;
    }
    load.status = HistoryLoad::Status::Loaded;
    load.history = DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return load;
}

HistoryLoad LoadHistoryFile(const std::string& path)
{
    return ReadStore(path).load;
}

std::optional<std::string> HistoryFile::Save(const DrawHistory& history)
{
    if (refusal_) {
        return refusal_;
    }
    const std::span<const std::uint8_t> bytes = history.Bytes();
    if (std::optional<std::string> fault = ShapeFault(bytes)) {
        return "the draw history to save is not valid: " + *fault;
    }

    const std::string folder = FolderOf(path_);
    if (createFolder_) {
        if (std::optional<std::string> failed = CreateFolders(folder)) {
            return failed;
        }
    }
    Descriptor lock;
    if (std::optional<std::string> failed = LockStore(LockPath(), lock)) {
        return failed;
    }
    PathState current;
    if (std::optional<std::string> failed = StatPath(path_, current)) {
        return failed;
    }
    if (current.stamp != expected_) {
        return path_
            + " was changed by another copy of the analyzer after this one read it; nothing was saved, so that its "
              "draws are not lost (start the analyzer again to see them)";
    }

    const std::string fresh = path_ + ".new";
    FileStamp written;
    if (std::optional<std::string> failed = WriteDurably(
            fresh, bytes, current.stamp.exists ? std::optional<mode_t>(current.mode) : std::nullopt, written)) {
        RemoveIfThere(fresh);
        return failed;
    }
    if (current.stamp.exists) {
        const std::string link = BackupPath() + ".new";
        int linked = ::link(path_.c_str(), link.c_str());
        if (linked != 0 && errno == EEXIST) {
            // Left by a save that was killed.
            RemoveIfThere(link);
            linked = ::link(path_.c_str(), link.c_str());
        }
        if (linked != 0) {
            const int error = errno;
            RemoveIfThere(fresh);
            return Failure("keep the backup of", path_, error);
        }
        if (::rename(link.c_str(), BackupPath().c_str()) != 0) {
            const int error = errno;
            RemoveIfThere(link);
            RemoveIfThere(fresh);
            return Failure("keep the backup", BackupPath(), error);
        }
        if (current.links > 1) {
            // NAME may already have been NAME.bak: then the rename did nothing
            // and the link is still there.
            RemoveIfThere(link);
        }
    }
    if (::rename(fresh.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        RemoveIfThere(fresh);
        return Failure("replace", path_, error);
    }
    expected_ = written;
    if (std::optional<std::string> failed = FlushFolder(folder)) {
        // The new file is in place but may not survive a power failure; the
        // tables in memory do not hold the draw, so a later save from them
        // would drop it from the file.
        refusal_ = "an earlier save of " + path_
            + " could not be completed; start the analyzer again before saving another draw";
        return *failed + "; the draw may not have been saved";
    }
    return std::nullopt;
}

OpenedHistory OpenUserHistory(const std::string& path, std::span<const std::uint8_t> builtin)
{
    OpenedHistory opened{HistoryFile(path, true), std::nullopt, {}, {}};
    HistoryFile& store = opened.store;
    StoreRead read = ReadStore(path);
    Descriptor lock;
    std::optional<std::string> lockFailed;
    if (read.load.status == HistoryLoad::Status::Invalid) {
        // The invalid file is put aside under the lock, read once more in
        // case a save has just replaced it.
        lockFailed = LockStore(store.LockPath(), lock);
        if (!lockFailed) {
            read = ReadStore(path);
        }
    }
    if (read.load.status == HistoryLoad::Status::Loaded) {
        store.expected_ = read.stamp;
        opened.history = std::move(read.load.history);
        return opened;
    }
    if (read.load.status == HistoryLoad::Status::Missing) {
        opened.history = Builtin(builtin);
        return opened;
    }

    std::string aside;
    const std::optional<std::string> asideFailed = lockFailed ? lockFailed : PutAside(path, aside);
    StoreRead backup = ReadStore(store.BackupPath());
    const bool useBackup = backup.load.status == HistoryLoad::Status::Loaded;
    const std::string source = useBackup ? "the backup " + store.BackupPath() : std::string("the built-in history");
    opened.history = useBackup ? std::move(backup.load.history) : Builtin(builtin);
    const std::string invalid = "The draw history " + path + " is not valid (" + read.fault + ")";
    if (asideFailed) {
        store.refusal_ = "the draw history " + path + " is not valid and could not be put aside, so nothing is saved";
        opened.notice = invalid + " and could not be put aside (" + *asideFailed + "), so it was left as it is; "
            + source + " is used and no draw can be saved.";
        return opened;
    }
    // The valid backup becomes the store again, so that the next start finds
    // it too; should that fail, the first save creates the store.
    if (useBackup && ::link(store.BackupPath().c_str(), path.c_str()) == 0) {
        // Should the file not be examined, a save finds it other than
        // expected and refuses to replace it.
        PathState restored;
        StatPath(path, restored);
        store.expected_ = restored.stamp;
        // Only the next start needs the restored name, and every save flushes
        // the folder again; a failure here changes nothing for this run.
        FlushFolder(FolderOf(path));
    }
    opened.notice = invalid + "; it was kept as " + aside + ", and " + source + " is used.";
    return opened;
}

OpenedHistory OpenNamedHistory(const std::string& path, std::span<const std::uint8_t> builtin)
{
    OpenedHistory opened{HistoryFile(path, false), std::nullopt, {}, {}};
    StoreRead read = ReadStore(path);
    switch (read.load.status) {
    case HistoryLoad::Status::Loaded:
        opened.store.expected_ = read.stamp;
        opened.history = std::move(read.load.history);
        break;
    case HistoryLoad::Status::Missing:
        opened.history = Builtin(builtin);
        break;
    case HistoryLoad::Status::Invalid:
        opened.problem = read.load.reason;
        opened.store.refusal_ = path + " is not a valid draw history; nothing is saved into it";
        break;
    }
    return opened;
}

} // namespace lumostake
