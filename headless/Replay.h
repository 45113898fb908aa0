// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "headless/ReplayOptions.h"
#include "headless/Script.h"

#include <optional>
#include <string>

namespace lumostake {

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

// The whole script of a file, or of standard input for "-", read before
// anything else is touched.
class ScriptFile final : public EventSource {
public:
    explicit ScriptFile(std::string name)
        : name_(std::move(name))
    {
    }
    bool Load(std::string& problem) override;
    std::optional<Script> Events(const DrawHistory&, std::string&) override { return std::move(script_); }

private:
    std::string name_;
    std::optional<Script> script_;
};

// Runs the program on the events of source as replay does, with the store,
// the clock and the outputs that options name (options.script only names
// the file the events are read from, if any, for the check that no two
// files are the same). Without --trace the trace goes to standard output
// when traceByDefault is set (and --png is not -), else nowhere. Every
// message on standard error starts with "lumostake-cli VERB: ".
//
// Returns the exit status: 0 when the events ran to their end and every
// save they asked for was made; 1 when a save failed, when the run stopped
// (an output that could not be written, an event out of range, no memory
// left) after a save was made, which standard error then names, so that no
// draw is entered twice, or when the user's store is there but cannot be
// read (OpenVerbHistory); 2 when nothing was done: a command line that
// cannot be carried out (found before any event runs), or a run that
// stopped before any save.
int RunReplay(const ReplayOptions& options, EventSource& source, bool traceByDefault);

} // namespace lumostake
