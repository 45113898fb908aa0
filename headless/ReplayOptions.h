// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Clock.h"
#include "headless/VerbHistory.h"

#include <optional>
#include <string>

namespace lumostake {

// What a run of the program without a display is given: the command line of
//   lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                               [--png FILE] [--trace FILE]
// or of a verb that runs a replay of its own making (render).
struct ReplayOptions {
    // The verb, for the messages.
    std::string verb = "replay";
    // Whether the run may save into the history.
    HistoryUse use = HistoryUse::Save;
    // "-" for standard input; empty when the events come from no file.
    std::string script;
    std::optional<std::string> history;
    std::optional<TimeOfDay> clock;
    std::optional<std::string> png; // "-" for standard output
    std::optional<std::string> trace; // "-" for standard output
};

// HH:MM:SS.CC, a local time of day with hundredths; nothing when the text is
// not one.
std::optional<TimeOfDay> ParseClock(const std::string& text);

// Why the files of the command line cannot be used together: two of the
// script, the store (store, which --history names or else the user's store)
// and the two outputs naming the same file, through any path or symbolic
// link. Nothing when they are all different.
std::optional<std::string> SameFileProblem(const ReplayOptions& options, const std::string& store);

} // namespace lumostake
