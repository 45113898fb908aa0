// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace lumostake {

// The calls that the draw history store makes on the file system, one
// method a system call. Each returns 0 on success and the error number
// (errno) of the failure otherwise, so that a store can be given a file
// system whose calls fail on demand.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // open(2); fd receives the descriptor.
    virtual int Open(const std::string& path, int flags, mode_t mode, int& fd) = 0;
    // close(2); the descriptor is released whatever the result.
    virtual int Close(int fd) = 0;
    // read(2) of at most size bytes; done receives how many were read (0 at
    // the end of the file). Interrupted calls are repeated.
    virtual int Read(int fd, std::uint8_t* buffer, std::size_t size, std::size_t& done) = 0;
    // write(2) of at most size bytes; done receives how many were written.
    // Interrupted calls are repeated.
    virtual int Write(int fd, const std::uint8_t* buffer, std::size_t size, std::size_t& done) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Fstat(int fd, struct stat& info) = 0;
    virtual int Fchmod(int fd, mode_t mode) = 0;
    // flock(2).
    virtual int Flock(int fd, int operation) = 0;
    // stat(2), which follows symbolic links, and lstat(2), which does not.
    virtual int Stat(const std::string& path, struct stat& info) = 0;
    virtual int Lstat(const std::string& path, struct stat& info) = 0;
    // readlink(2): target receives what the link holds.
    virtual int ReadLink(const std::string& path, std::string& target) = 0;
    virtual int Mkdir(const std::string& path, mode_t mode) = 0;
    // link(2), rename(2), unlink(2).
    virtual int Link(const std::string& from, const std::string& to) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Unlink(const std::string& path) = 0;
};

// The file system of the machine.
FileSystem& SystemFiles();

// The file that the symbolic links at the end of path lead to (a missing one
// when the last link dangles), in target; path itself when it is no link. At
// most 40 links are followed; a longer chain is left for open to refuse.
// Why not, when a link or the path cannot be examined.
std::optional<std::string> FollowLinks(FileSystem& files, const std::string& path, std::string& target);

// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// The text of an error number ("No such file or directory").
std::string ErrorText(int error);

} // namespace lumostake
