#pragma once

#include "data/DrawHistory.h"
#include "headless/ReplayOptions.h"
#include "headless/Script.h"

#include <optional>
#include <string>

namespace lumostake {

// lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                             [--png FILE] [--trace FILE]
// Returns the exit status: 0 when the script ran to its end and every save
// it asked for was made; 1 when it ran to its end but a save failed; 2 for a
// command line that cannot be carried out (found before any event runs), a
// line that cannot be read, or an output that could not be written.
int RunCli(int argc, char** argv);

// Where the events of a run of the program without a display come from.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Runs once the files of the command line were found to be different,
    // before the outputs are made ready and before the store is opened, so
    // that a problem found here leaves both untouched. False, and why in
    // problem, when the run cannot go on.
    virtual bool Load(std::string& problem) = 0;
    // The events, once the store is open and its history known; nothing, and
    // why in problem, when there are none to run.
    virtual std::optional<Script> Events(const DrawHistory& history, std::string& problem) = 0;
};

// Runs the program on the events of source as replay does, with the store,
// the clock and the outputs that options name (options.script only names
// the file the events are read from, if any, for the check that no two
// files are the same). Without --trace the trace goes to standard output
// when traceByDefault is set (and --png is not -), else nowhere. The exit
// status is replay's.
int RunReplay(const ReplayOptions& options, EventSource& source, bool traceByDefault);

} // namespace lumostake
