#pragma once

#include "data/Clock.h"

#include <optional>
#include <string>

namespace lumostake {

// The command line of lumostake-cli:
//   lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                               [--png FILE] [--trace FILE]
struct ReplayOptions {
    // "-" for standard input; empty when the events come from no file.
    std::string script;
    std::optional<std::string> history;
    std::optional<TimeOfDay> clock;
    std::optional<std::string> png; // "-" for standard output
    std::optional<std::string> trace; // "-" for standard output
};

inline constexpr const char* kReplayUsage
    = "usage: lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC] [--png FILE] [--trace FILE]";

// HH:MM:SS.CC, a local time of day with hundredths; nothing when the text is
// not one.
std::optional<TimeOfDay> ParseClock(const std::string& text);

// The options, or why the command line cannot be carried out (an unknown
// option, a missing value, a bad --clock, an empty file name, --png and
// --trace both standard output) in problem.
std::optional<ReplayOptions> ParseReplayOptions(int argc, char** argv, std::string& problem);

// Whether two names stand for the same file, through any path or symbolic
// link; a name of no file yet stands for the file it would create.
bool SameFile(const std::string& a, const std::string& b);

// Why the files of the command line cannot be used together: two of the
// script, the store (store, which --history names or else the user's store)
// and the two outputs naming the same file, through any path or symbolic
// link. Nothing when they are all different.
std::optional<std::string> SameFileProblem(const ReplayOptions& options, const std::string& store);

} // namespace lumostake
