// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryFile.h"

#include "data/HistoryFileSteps.h"

#include <cerrno>
#include <ctime>
#include <utility>
#include <vector>

namespace lumostake {

namespace detail {

namespace {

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

OpenedHistory OpenUserHistory(const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files)
{
    return detail::StoreOpener(files, builtin, path, true).OpenUser(path);
}

OpenedHistory OpenNamedHistory(const std::string& path, std::span<const std::uint8_t> builtin, FileSystem& files)
{
    return detail::StoreOpener(files, builtin, path, false).OpenNamed(path);
}

} // namespace lumostake
