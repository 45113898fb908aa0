#pragma once

#include "data/Clock.h"

#include <optional>
#include <string>

namespace lumostake {

// The command line of lumostake-cli:
//   lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                               [--png FILE] [--trace FILE]
struct ReplayOptions {
    std::string script; // "-" for standard input
    std::optional<std::string> history;
    std::optional<TimeOfDay> clock;
    std::optional<std::string> png; // "-" for standard output
    std::optional<std::string> trace; // "-" for standard output
};

inline constexpr const char* kReplayUsage
    = "usage: lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC] [--png FILE] [--trace FILE]";

// The options, or why the command line cannot be carried out (an unknown
// option, a missing value, a bad --clock, an empty file name, --png and
// --trace both standard output) in problem.
std::optional<ReplayOptions> ParseReplayOptions(int argc, char** argv, std::string& problem);

// Why the files of the command line cannot be used together: two of the
// script, the store (store, which --history names or else the user's store)
// and the two outputs naming the same file, through any path or symbolic
// link. Nothing when they are all different.
std::optional<std::string> SameFileProblem(const ReplayOptions& options, const std::string& store);

} // namespace lumostake
