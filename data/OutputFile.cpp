// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/OutputFile.h"

#include "data/FileSystem.h"
#include "data/HistoryFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

namespace {

// Which file a name stands for: the file itself when there is one (its
// device and inode), else where it would be created (the links at its end
// followed, its folder resolved).
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string place;

    // Compares only the half that was filled in: existing files by device and inode, so hard links
    // match, and missing ones by place. An existing file never equals a missing one.
    bool operator==(const FileIdentity& other) const
    {
        return exists == other.exists
            && (exists ? device == other.device && inode == other.inode : place == other.place);
    }
};

FileIdentity IdentityOf(const std::string& name)
{
    FileIdentity identity;
    struct stat info { };
    // stat follows symbolic links, so a link and its target give the same device and inode.
    if (::stat(name.c_str(), &info) == 0) {
        identity.exists = true;
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        return identity;
    }
    std::string target;
    FollowLinks(SystemFiles(), name, target);
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(target, failed).lexically_normal();
    // Resolves the part of the path that exists and keeps the rest as written, so two spellings of
    // a folder give one place for a file not yet made. If that fails, the plain absolute path
    // serves.
    const std::filesystem::path place = std::filesystem::weakly_canonical(absolute, failed);
    identity.place = (failed ? absolute : place).string();
    return identity;
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file that a name's links lead to; the name itself when they cannot be
// followed (what open would then meet).
std::string LinkTarget(const std::string& name)
{
    std::string target;
    if (FollowLinks(SystemFiles(), name, target)) {
        return name;
    }
    return target;
}

// What an existing file that is not a regular file is, for a message.
std::string KindOfOtherFile(mode_t mode)
{
    if (S_ISFIFO(mode)) {
        return "it is a pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    return IdentityOf(a) == IdentityOf(b);
}

std::optional<std::string> StoreFileProblem(const std::string& name, const std::string& store)
{
    if (store.empty() || name == "-") {
        return std::nullopt;
    }
    // Both names are followed through their links first, so the checks below look at where the
    // bytes would land; messages still show the name as given.
    const std::string storeFile = LinkTarget(store);
    const std::string target = LinkTarget(name);
    const std::string storeFolder = FolderOf(storeFile);
    const auto refused = [&name](const std::string& role) { return "cannot write " + name + ": it is " + role; };

    // By its name in the store's folder, whether the file is there or not.
    struct stat folder { };
    struct stat targetFolder { };
    // Folders are compared by inode, so a relative and an absolute path to the store's folder
    // match. This pass needs no existing file: it also catches a companion's name that is still
    // free.
    if (::stat(storeFolder.c_str(), &folder) == 0 && ::stat(FolderOf(target).c_str(), &targetFolder) == 0
        && SameInode(folder, targetFolder)) {
        if (std::optional<std::string> role
            = StoreFileRole(storeFile, std::filesystem::path(target).filename().string())) {
            return refused(*role);
        }
    }
    // As another name of one of the store's files.
    struct stat output { };
    // Without an existing output there is no inode to compare, and the check by name has already
    // been made.
    if (::stat(target.c_str(), &output) != 0) {
        return std::nullopt;
    }
    std::error_code failed;
    // Looks at each entry of the store's folder whose name has a role and compares its inode with
    // the output's. This finds a hard link that lies in another folder under an unrelated name.
    for (std::filesystem::directory_iterator entry(storeFolder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        const std::optional<std::string> role = StoreFileRole(storeFile, entry->path().filename().string());
        struct stat info { };
        if (role && ::stat(entry->path().c_str(), &info) == 0 && SameInode(info, output)) {
            return refused(*role);
        }
    }
    return std::nullopt;
}

std::unique_ptr<OutputFile> OutputFile::StandardOutput()
{
    // owned_ stays false, so the destructor leaves the process's standard output open.
    std::unique_ptr<OutputFile> output(new OutputFile(Kind::Direct, "standard output"));
    output->fd_ = STDOUT_FILENO;
    return output;
}

std::unique_ptr<OutputFile> OutputFile::Nowhere()
{
    return std::unique_ptr<OutputFile>(new OutputFile(Kind::Nowhere, {}));
}

std::string OutputFile::Failure(const std::string& what, int error) const
{
    return "cannot " + what + " " + name_ + ": " + ErrorText(error);
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name, const OutputRules& rules, std::string& problem)
{
    if (name == "-") {
        return StandardOutput();
    }
    // Comes before anything is opened or created, so a refused name leaves no trace on disk.
    if (std::optional<std::string> refused = StoreFileProblem(name, rules.store)) {
        problem = *refused;
        return nullptr;
    }
    std::string target;
    if (std::optional<std::string> fault = FollowLinks(SystemFiles(), name, target)) {
        problem = "cannot write " + name + " (" + *fault + ")";
        return nullptr;
    }
    struct stat info { };
    const bool exists = ::stat(target.c_str(), &info) == 0;
    // ENOENT only means that the name is still free. A missing folder gives it too, and is then
    // reported when the temporary file cannot be created.
    if (!exists && errno != ENOENT) {
        problem = "cannot write " + name + ": " + ErrorText(errno);
        return nullptr;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        problem = "cannot write " + name + ": it is a folder";
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode) && rules.others == OtherOutputs::Refused) {
        problem = "cannot write " + name + ": " + KindOfOtherFile(info.st_mode);
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        std::unique_ptr<OutputFile> output(new OutputFile(Kind::Direct, name));
        // Opened without O_CREAT or O_TRUNC, since the device or pipe is already there. Opening a
        // pipe this way waits until it has a reader.
        output->fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (output->fd_ < 0) {
            problem = output->Failure("write", errno);
            return nullptr;
        }
        output->owned_ = true;
        return output;
    }

    // A file the user may not write is not replaced, as a shell's
    // redirection would not open it (the folder allowing the rename is not
    // enough).
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        problem = "cannot write " + name + ": " + ErrorText(errno);
        return nullptr;
    }
    std::unique_ptr<OutputFile> output(new OutputFile(Kind::Replaced, name));
    output->target_ = target;
    // Placed beside the target because rename cannot move a file to another file system. mkostemp
    // overwrites the six X in place, so pattern then holds the real name: "draws.csv" gives
    // "draws.csv.partial-" and six characters.
    std::string pattern = target + ".partial-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = output->Failure("write", errno);
        return nullptr;
    }
    // From here the object holds both the descriptor and the temporary name, so an early return
    // cleans up through the destructor.
    output->fd_ = fd;
    output->owned_ = true;
    output->temporary_ = pattern;
    // The mode of the file it replaces, else that of a new file.
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644, where mkostemp alone would leave 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        problem = output->Failure("write", errno);
        return nullptr;
    }
    return output;
}

OutputFile::~OutputFile()
{
    // After a successful Commit fd_ is -1 and temporary_ is empty, so neither step touches the
    // finished file.
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool OutputFile::Write(std::string_view bytes, std::string& problem)
{
    if (kind_ == Kind::Nowhere) {
        return true;
    }
    // write may take only part of the bytes, so what it took is dropped from the front and the
    // rest is tried again. Empty input succeeds at once.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 sets no errno, so EIO stands in for the reason.
        if (n <= 0) {
            problem = Failure("write", n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool OutputFile::Commit(std::string& problem)
{
    if (kind_ != Kind::Replaced) {
        return true;
    }
    // Flushed before the rename, so the target's name is not moved onto data that has yet to reach
    // the disk.
    if (::fsync(fd_) != 0) {
        problem = Failure("write", errno);
        return false;
    }
    const int closed = ::close(fd_);
    // Cleared before the result is looked at: even after a failed close the destructor must not
    // close this number again, as it may belong to another file by then.
    fd_ = -1;
    if (closed != 0) {
        problem = Failure("write", errno);
        return false;
    }
    // Replaces the target in one step, so a reader finds the old file or the new one. On failure
    // temporary_ stays set and the destructor removes the file.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        problem = Failure("write", errno);
        return false;
    }
    temporary_.clear();
    return true;
}

std::optional<std::string> WriteOutput(const std::string& name, std::string_view bytes, const OutputRules& rules)
{
    std::string problem;
    const std::unique_ptr<OutputFile> output = OutputFile::Open(name, rules, problem);
    // Stops at the first step that fails, whose reason is then in problem; a null output means
    // that Open failed.
    if (output && output->Write(bytes, problem) && output->Commit(problem)) {
        return std::nullopt;
    }
    return problem;
}

} // namespace lumostake
