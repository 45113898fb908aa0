// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumostake {

namespace {

// Puts the FileSystem interface on top of the POSIX calls. The methods return 0 or the errno value
// and hand descriptors, byte counts and link texts back through reference parameters, so a caller
// need not read errno itself. SystemFiles gives out the one shared object, while FollowLinks works
// with whichever FileSystem it is given.
int Result(int returned)
{
    return returned == 0 ? 0 : errno;
}

class SystemFileSystem final : public FileSystem {
public:
    int Open(const std::string& path, int flags, mode_t mode, int& fd) override
    {
        // A signal can interrupt the call before it opens anything, so EINTR leads to another try
        // and is not reported.
        do {
            fd = ::open(path.c_str(), flags, mode);
        } while (fd < 0 && errno == EINTR);
        return fd >= 0 ? 0 : errno;
    }
    // Not repeated on EINTR: on Linux the descriptor is already released then, and a second close
    // could hit one that another thread has just opened.
    int Close(int fd) override { return Result(::close(fd)); }
    int Read(int fd, std::uint8_t* buffer, std::size_t size, std::size_t& done) override
    {
        ssize_t n = 0;
        do {
            n = ::read(fd, buffer, size);
        } while (n < 0 && errno == EINTR);
        // done may be less than size; 0 together with a result of 0 means the end of the file.
        done = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n >= 0 ? 0 : errno;
    }
    int Write(int fd, const std::uint8_t* buffer, std::size_t size, std::size_t& done) override
    {
        ssize_t n = 0;
        do {
            n = ::write(fd, buffer, size);
        } while (n < 0 && errno == EINTR);
        // A write can be partial, so the caller has to continue from done until all bytes are out.
        done = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n >= 0 ? 0 : errno;
    }
    int Fsync(int fd) override { return Result(::fsync(fd)); }
    int Fstat(int fd, struct stat& info) override { return Result(::fstat(fd, &info)); }
    int Fchmod(int fd, mode_t mode) override { return Result(::fchmod(fd, mode)); }
    int Flock(int fd, int operation) override
    {
        int result = 0;
        do {
            result = ::flock(fd, operation);
        } while (result != 0 && errno == EINTR);
        return Result(result);
    }
    int Stat(const std::string& path, struct stat& info) override { return Result(::stat(path.c_str(), &info)); }
    int Lstat(const std::string& path, struct stat& info) override { return Result(::lstat(path.c_str(), &info)); }
    int ReadLink(const std::string& path, std::string& target) override
    {
        std::vector<char> buffer(256);
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
            if (n < 0) {
                return errno;
            }
            // readlink cuts a long text without an error, so a completely filled buffer may be
            // incomplete. A link text of 256 characters is read again with room for 512.
            if (static_cast<std::size_t>(n) < buffer.size()) {
                target.assign(buffer.data(), static_cast<std::size_t>(n));
                return 0;
            }
            buffer.resize(buffer.size() * 2);
        }
    }
    int Mkdir(const std::string& path, mode_t mode) override { return Result(::mkdir(path.c_str(), mode)); }
    int Link(const std::string& from, const std::string& to) override
    {
        return Result(::link(from.c_str(), to.c_str()));
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return Result(::rename(from.c_str(), to.c_str()));
    }
    int Unlink(const std::string& path) override { return Result(::unlink(path.c_str())); }
};

} // namespace

FileSystem& SystemFiles()
{
    // Built on the first call and kept until the program ends; callers do not own it.
    static SystemFileSystem files;
    return files;
}

std::optional<std::string> FollowLinks(FileSystem& files, const std::string& path, std::string& target)
{
    target = path;
    // The limit ends the walk when links point at each other in a circle.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info { };
        if (const int error = files.Lstat(target, info)) {
            // A missing name is a result, not an error: for a link to a file that does not exist
            // yet, target is that file's path.
            if (error == ENOENT) {
                return std::nullopt;
            }
            return "cannot examine it: " + ErrorText(error);
        }
        if (!S_ISLNK(info.st_mode)) {
            return std::nullopt;
        }
        std::string next;
        if (const int error = files.ReadLink(target, next)) {
            return "cannot read the symbolic link " + target + ": " + ErrorText(error);
        }
        if (!next.empty() && next[0] == '/') {
            target = std::move(next);
        } else {
            // A relative link counts from the folder that holds it: /a/b/link with the text ../c
            // becomes /a/b/../c.
            std::string resolved = FolderOf(target);
            resolved += '/';
            resolved += next;
            target = std::move(resolved);
        }
    }
    return std::nullopt;
}

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part; "." keeps a path joined with '/' from starting at the
    // root.
    return folder.empty() ? "." : folder;
}

std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace lumostake
