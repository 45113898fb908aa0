#pragma once

#include <string>

namespace lumostake {

// One copy of the desktop program per user: an exclusive lock (flock) on a
// file beside the user's store, held as long as the process lives. The
// system drops the lock of a process that ends in any way, so a crashed run
// leaves at most the file behind, never a held lock.
class SingleInstance {
public:
    // Takes the lock at path, creating the file and its folder as needed.
    explicit SingleInstance(const std::string& path);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Another process holds the lock: another copy runs.
    bool AnotherCopyRuns() const { return anotherCopyRuns_; }

private:
    int fd_ = -1;
    bool anotherCopyRuns_ = false;
};

// The lock of the user's copy: instance.lock in the folder of the user's store.
std::string InstanceLockPath();

} // namespace lumostake
