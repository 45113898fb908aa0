// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RandomKills.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace lumostake::testing {

// Forks a child that prepares, sends a byte through one pipe as the work starts and its duration
// through the other once it succeeds. The parent waits for the byte, sleeps a random time, kills
// and reaps the child, then judges the run by whether a duration arrived. The smoothed duration
// sets the range of the next delay, so the runs on one object build on each other.
RandomKills::Outcome RandomKills::Run(const Prepare& prepare)
{
    int ready[2];
    int done[2];
    if (::pipe(ready) != 0) {
        return Outcome::Failed;
    }
    if (::pipe(done) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return Outcome::Failed;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(done[0]);
        const std::function<bool()> work = prepare();
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) {
            ::_exit(3);
        }
        const auto began = std::chrono::steady_clock::now();
        if (!work()) {
            ::_exit(1);
        }
        const std::int64_t took
            = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
        ::_exit(::write(done[1], &took, sizeof took) == sizeof took ? 0 : 4);
    }
    ::close(ready[1]);
    ::close(done[1]);
    // If the child dies while preparing, this read meets the end of the pipe instead of blocking,
    // because the parent has closed its own write end.
    char go = 0;
    const bool started = pid > 0 && ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    if (started && timed_) {
        // A smoothed time of 2000 gives delays up to 3000 microseconds; the floor of 100 keeps a
        // range for very short work.
        std::uniform_real_distribution<double> delay(0, std::max(100.0, microseconds_ * 1.5));
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(delay(random_))));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    if (pid > 0) {
        ::waitpid(pid, &status, 0);
    }
    std::int64_t took = 0;
    // The pipe keeps the duration after the child is gone, so it can be read after waitpid.
    const bool finished = ::read(done[0], &took, sizeof took) == sizeof took;
    ::close(done[0]);
    // A smoothed 1000 and a new 2000 give 1300.
    if (finished) {
        // The work ran to its end (the kill may have come just after).
        microseconds_ = timed_ ? 0.7 * microseconds_ + 0.3 * static_cast<double>(took) : static_cast<double>(took);
        timed_ = true;
        return Outcome::Finished;
    }
    return started && WIFSIGNALED(status) ? Outcome::Killed : Outcome::Failed;
}

} // namespace lumostake::testing
