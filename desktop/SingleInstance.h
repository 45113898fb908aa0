// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace lumostake {

// One copy of the desktop program per user. The copy that runs holds an
// exclusive lock (flock) on instance.lock in the user's runtime folder as
// long as the process lives, and writes its process id into it; the system
// drops the lock of a process that ends in any way, so a crashed run leaves
// at most the file behind. The runtime folder is $XDG_RUNTIME_DIR/lumostake;
// when that cannot be used, runtime-HOST in the program's folder of the
// user's cache ($XDG_CACHE_HOME/lumostake, else ~/.cache/lumostake), which
// no other user can make first, one a machine for a home shared by several;
// and when neither can be used, lumostake-UID in the system's temporary
// folder. Each is made by and for the user alone (mode 0700, a folder of the
// user's, not a link).
//
// A later start finds the lock held and asks the running copy, through the
// local (Unix domain) socket instance.socket beside the lock, to bring its
// window to the front: it connects, the running copy raises its window,
// answers "raised" on a line and closes the connection. The copy listens
// from the moment it holds the lock, so a later start that comes while it
// is still starting waits in the socket's queue for the answer. The socket
// is plain system calls on the toolkit's event loop, so no network library
// is loaded at start-up.
class SingleInstance {
public:
    enum class Outcome {
        ThisCopy, // this process holds the lock
        AnotherCopyRuns, // another process holds it
        NoLock, // no lock could be had anywhere; problem says why
    };

    // Takes the lock in the first runtime folder where one can be had, and
    // listens for later starts when it is had.
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    // One line: why no lock could be had.
    const std::string& problem() const { return problem_; }
    // The runtime folder of the lock.
    const std::string& folder() const { return folder_; }

    // This copy: answers every later start, those waiting already first, by
    // running raise (the application object must exist). False when it
    // cannot listen.
    bool ListenForLaterStarts(std::function<void()> raise);
    // Another copy: asks it to come to the front; true when it answered
    // within a few seconds.
    bool AskRunningCopyToRaise() const;
    // Another copy: its process id as it wrote it into the lock, or 0 when
    // that cannot be read.
    long RunningProcess() const { return runningProcess_; }

private:
    // Listens on the socket beside the lock, when it can.
    void Listen();

    Outcome outcome_ = Outcome::NoLock;
    std::string problem_;
    std::string folder_;
    int fd_ = -1;
    long runningProcess_ = 0;
    // The listening socket, its path and what watches it for later starts.
    int listening_ = -1;
    std::string socketPath_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The runtime folders where the lock may be, in the order they are tried.
std::vector<std::string> InstanceFolders();

} // namespace lumostake
