// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/FileSystem.h"

#include <string>
#include <vector>

namespace lumostake::testing {

// The machine's file system, except that the call numbered failAt (counted
// from 1 over every call, of whatever kind) fails with error and does
// nothing (a failed close still releases the descriptor, as close does). A
// failing Write with error 0 writes nothing and reports no error. Every call
// is noted as "Name argument", so that a test can see which call was which.
class FailingFileSystem final : public FileSystem {
public:
    FailingFileSystem() = default;
    FailingFileSystem(int failAt, int error)
        : failAt_(failAt)
        , error_(error)
    {
    }

    const std::vector<std::string>& calls() const { return calls_; }
    // True once the chosen call has failed.
    bool failed() const { return failAt_ > 0 && static_cast<int>(calls_.size()) >= failAt_; }

    int Open(const std::string& path, int flags, mode_t mode, int& fd) override
    {
        return Fails("Open " + path) ? error_ : real_.Open(path, flags, mode, fd);
    }
    int Close(int fd) override
    {
        const bool fails = Fails("Close");
        const int error = real_.Close(fd);
        return fails ? error_ : error;
    }
    int Read(int fd, std::uint8_t* buffer, std::size_t size, std::size_t& done) override
    {
        done = 0;
        return Fails("Read") ? error_ : real_.Read(fd, buffer, size, done);
    }
    int Write(int fd, const std::uint8_t* buffer, std::size_t size, std::size_t& done) override
    {
        done = 0;
        return Fails("Write") ? error_ : real_.Write(fd, buffer, size, done);
    }
    int Fsync(int fd) override { return Fails("Fsync") ? error_ : real_.Fsync(fd); }
    int Fstat(int fd, struct stat& info) override { return Fails("Fstat") ? error_ : real_.Fstat(fd, info); }
    int Fchmod(int fd, mode_t mode) override { return Fails("Fchmod") ? error_ : real_.Fchmod(fd, mode); }
    int Flock(int fd, int operation) override { return Fails("Flock") ? error_ : real_.Flock(fd, operation); }
    int Stat(const std::string& path, struct stat& info) override
    {
        return Fails("Stat " + path) ? error_ : real_.Stat(path, info);
    }
    int Lstat(const std::string& path, struct stat& info) override
    {
        return Fails("Lstat " + path) ? error_ : real_.Lstat(path, info);
    }
    int ReadLink(const std::string& path, std::string& target) override
    {
        return Fails("ReadLink " + path) ? error_ : real_.ReadLink(path, target);
    }
    int Mkdir(const std::string& path, mode_t mode) override
    {
        return Fails("Mkdir " + path) ? error_ : real_.Mkdir(path, mode);
    }
    int Link(const std::string& from, const std::string& to) override
    {
        return Fails("Link " + from + " " + to) ? error_ : real_.Link(from, to);
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return Fails("Rename " + from + " " + to) ? error_ : real_.Rename(from, to);
    }
    int Unlink(const std::string& path) override { return Fails("Unlink " + path) ? error_ : real_.Unlink(path); }

private:
    bool Fails(std::string call)
    {
        calls_.push_back(std::move(call));
        return static_cast<int>(calls_.size()) == failAt_;
    }

    FileSystem& real_ = SystemFiles();
    int failAt_ = 0;
    int error_ = 0;
    std::vector<std::string> calls_;
};

} // namespace lumostake::testing
