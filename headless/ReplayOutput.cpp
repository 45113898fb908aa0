/*
 * Sends bytes to standard output, a device, a file or nowhere, as decided when the output is made.
 * For a file, the Write calls fill a temporary file and only Commit puts it under the real name;
 * an output destroyed before that leaves the target as it was. Commit closes that temporary file,
 * so it has to come after the last Write.
 */
#include "headless/ReplayOutput.h"

#include "data/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

std::unique_ptr<ReplayOutput> ReplayOutput::StandardOutput()
{
    // The constructor is private, which rules out make_unique. owned_ stays false, so the
    // destructor leaves standard output open.
    std::unique_ptr<ReplayOutput> output(new ReplayOutput(Kind::Direct, "standard output"));
    output->fd_ = STDOUT_FILENO;
    return output;
}

std::unique_ptr<ReplayOutput> ReplayOutput::Nowhere()
{
    return std::unique_ptr<ReplayOutput>(new ReplayOutput(Kind::Nowhere, {}));
}

std::string ReplayOutput::Failure(const std::string& what, int error) const
{
    return "cannot " + what + " " + name_ + ": " + ErrorText(error);
}

std::unique_ptr<ReplayOutput> ReplayOutput::Open(const std::string& name, std::string& problem)
{
    if (name == "-") {
        return StandardOutput();
    }
    std::string target;
    // The link is followed here because rename would replace the link itself and not the file it
    // points to.
    if (std::optional<std::string> fault = FollowLinks(SystemFiles(), name, target)) {
        problem = "cannot write " + name + " (" + *fault + ")";
        return nullptr;
    }
    struct stat info { };
    const bool exists = ::stat(target.c_str(), &info) == 0;
    // ENOENT is let through because it is what a new file gives. A missing folder gives it too,
    // and is found when mkostemp fails below.
    if (!exists && errno != ENOENT) {
        problem = "cannot write " + name + ": " + ErrorText(errno);
        return nullptr;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        problem = "cannot write " + name + ": it is a folder";
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        std::unique_ptr<ReplayOutput> output(new ReplayOutput(Kind::Direct, name));
        // Neither created nor truncated, since the target exists and is no regular file. Opening a
        // named pipe waits here until it has a reader.
        output->fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (output->fd_ < 0) {
            problem = output->Failure("write", errno);
            return nullptr;
        }
        output->owned_ = true;
        return output;
    }

    std::unique_ptr<ReplayOutput> output(new ReplayOutput(Kind::Replaced, name));
    output->target_ = target;
    // The temporary file lies in the target's folder because rename cannot cross file systems.
    // mkostemp writes the name it chose over the X characters, so pattern then holds the real
    // name.
    std::string pattern = target + ".partial-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = output->Failure("write", errno);
        return nullptr;
    }
    // Noted at once, so that a return after this point lets the destructor close and remove the
    // file.
    output->fd_ = fd;
    output->owned_ = true;
    output->temporary_ = pattern;
    // The mode of the file it replaces, else that of a new file.
    mode_t mode = 0;
    if (exists) {
        // Keeps the permission, set-ID and sticky bits and drops the file type.
        mode = info.st_mode & 07777;
    } else {
        // The mask can be read only by setting another, so it is put back at once. A mask of 022
        // gives 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkostemp makes the file with mode 0600, so the mode has to be set explicitly.
    if (::fchmod(fd, mode) != 0) {
        problem = output->Failure("write", errno);
        return nullptr;
    }
    return output;
}

ReplayOutput::~ReplayOutput()
{
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool ReplayOutput::Write(std::string_view bytes, std::string& problem)
{
    if (kind_ == Kind::Nowhere) {
        return true;
    }
    // write may take less than it was given: if 60 of 100 bytes go out, the next round starts at
    // the 61st.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        // A signal came before any byte was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A result of 0 sets no errno, so EIO stands in for the reason.
            problem = Failure("write", n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReplayOutput::Commit(std::string& problem)
{
    if (kind_ != Kind::Replaced) {
        return true;
    }
    // The contents must reach the disk before the rename, or a crash could leave the real name on
    // an incomplete file.
    if (::fsync(fd_) != 0) {
        problem = Failure("write", errno);
        return false;
    }
    const int closed = ::close(fd_);
    // Set even when close failed, so that the destructor does not close the same number again.
    fd_ = -1;
    if (closed != 0) {
        problem = Failure("write", errno);
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        problem = Failure("write", errno);
        return false;
    }
    // Nothing is left under the temporary name, so the destructor must not try to remove it.
    temporary_.clear();
    return true;
}

} // namespace lumostake
