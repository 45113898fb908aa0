// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <optional>
#include <string>

namespace lumostake {

// Where the program keeps the draw history between runs. The desktop program
// and the headless tool hand the program the same store.
class Store {
public:
    struct Opened {
        std::optional<DrawHistory> history; // empty: problem says why
        std::string problem;
        std::string notice; // said once to the user when the store was not used as it was
    };

    virtual ~Store() = default;
    // Reads the store once, at start-up.
    virtual Opened Open() = 0;
    // Writes the whole history durably as the new store; the reason when it
    // could not (the store then stands as it was).
    virtual std::optional<std::string> Write(const DrawHistory& history) = 0;
    // The file in which the last write that succeeded kept the history from
    // before it; empty when it kept none (the write created the store).
    virtual std::string KeptBackup() const { return {}; }
};

// How one save of the data entry ended: the draw and its history index, and
// why it was not stored (nothing when it was).
struct SaveOutcome {
    int index = 0;
    DrawRecord record;
    std::optional<std::string> failure;
};

// Hears how every save ended: the headless tool writes it to the trace, the
// desktop program tells the user why a save failed.
class SaveObserver {
public:
    virtual ~SaveObserver() = default;
    virtual void SaveEnded(const SaveOutcome& outcome) = 0;
};

} // namespace lumostake
