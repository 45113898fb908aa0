// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps on the files of a store that its reading and saving
// (HistoryFile.cpp) and the recovery at a start (HistoryFileRecovery.cpp)
// share.

#include "data/FileSystem.h"
#include "data/HistoryFile.h"

#include <optional>
#include <string>
#include <utility>

namespace lumostake::detail {

// "cannot WHAT PATH: the error's text".
std::string Failure(const std::string& what, const std::string& path, int error);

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

// A store file as read: what it holds, and which file it was.
struct StoreRead {
    HistoryLoad load;
    FileStamp stamp;
    // The reason without the path.
    std::string fault;
};

// Reads and checks a store file (LoadHistoryFile); the stamp of the file
// read when it is valid.
StoreRead ReadStore(FileSystem& files, const std::string& path);

// Holds the store's lock while lock lives.
std::optional<std::string> LockStore(FileSystem& files, const std::string& lockPath, Descriptor& lock);

// Flushes the folder, so that the names it holds survive a power failure.
std::optional<std::string> FlushFolder(FileSystem& files, const std::string& folder);

} // namespace lumostake::detail
