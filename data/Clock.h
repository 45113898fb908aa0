// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumostake {

// A local time of day with hundredths of a second.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// Where the random generator reads the time of day that seeds it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay Now() = 0;
};

// The local time of day of this machine.
class LocalClock final : public Clock {
public:
    TimeOfDay Now() override;
};

// A clock that always reads the same time (the headless tool's --clock, and
// tests).
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimeOfDay time)
        : time_(time)
    {
    }
    TimeOfDay Now() override { return time_; }

private:
    TimeOfDay time_;
};

} // namespace lumostake
