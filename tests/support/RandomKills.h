// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace lumostake::testing {

// Runs a piece of work in a child process again and again and kills it at a
// random moment between its start and one and a half times as long as the
// work takes, so that the kills fall before, inside and just after it. How
// long the work takes varies with the load of the machine (durable writes
// flush the file and the folder), so every run that reaches its end tells
// how long it took; the first run is never killed and gives the first
// timing.
class RandomKills {
public:
    enum class Outcome { Finished, Killed, Failed };
    // Called in the child before the timed part: it may set up what the work
    // needs (and not counted in its time), and returns the work itself,
    // which tells whether it succeeded.
    using Prepare = std::function<std::function<bool()>()>;

    explicit RandomKills(std::uint32_t seed)
        : random_(seed)
    {
    }

    Outcome Run(const Prepare& prepare);
    // How long the work took, smoothed over the runs that reached their end.
    double Microseconds() const { return microseconds_; }

private:
    std::mt19937 random_;
    double microseconds_ = 0;
    bool timed_ = false;
};

} // namespace lumostake::testing
