// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The programs measured as processes: each started with an environment of
// its own, timed from its start to a line it writes and to its end, its
// memory read, and several runs of several programs taken in turn so that
// run i of one is measured beside run i of the others.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumostake::bench {

class ScratchFolder;

using Steady = std::chrono::steady_clock;

double Nanoseconds(Steady::time_point from, Steady::time_point to);

// One run of a program.
struct Outcome {
    double nanoseconds = 0; // from its start to its end
    std::optional<double> painted; // to its line "painted"
    double peakKibibytes = 0;
    std::string output;
};

// Several runs of one program.
struct Samples {
    std::vector<double> nanoseconds;
    std::vector<double> painted;
    std::vector<double> teardown; // from the line "painted" to the end
    std::vector<double> peakKibibytes;
    std::vector<std::string> outputs;
    void Add(const Outcome& outcome);
};

// Runs the command with its standard output read (the time its line
// "painted" arrives is noted) and its standard error kept in errorFile;
// throws when it does not end with 0.
Outcome Run(
    const std::vector<std::string>& command, const std::vector<std::string>& environment, const std::string& errorFile);

// Runs the commands in turn, runs times each, the first one first in even
// rounds and last in odd ones; one round before them warms the caches and
// is not counted. Run i of every command is taken beside run i of the
// others. before, when given, is called before every run.
std::vector<Samples> Alternate(const std::vector<std::vector<std::string>>& commands,
    const std::vector<std::string>& environment, const std::string& errorFile, int runs,
    const std::function<void()>& before = {});

// The resident memory (kibibytes) of each program once it is idle: all of
// them started together, each one's memory read once it has run for pause
// and then used no processor time for 200 ms, then all ended. Throws when
// one ends before or does not come to rest. The standard error of command k
// is kept in errorFile.k.
std::vector<double> IdleKibibytes(const std::vector<std::vector<std::string>>& commands,
    const std::vector<std::string>& environment, const std::string& errorFile, std::chrono::milliseconds pause);

// This process's environment with the toolkit's platform, a data folder and
// a runtime folder in scratch (so the built-in history, and no copy of the
// analyzer already running gets in the way), and the display when there is
// one.
std::vector<std::string> ChildEnvironment(
    const ScratchFolder& scratch, const std::string& platform, const std::string& display = {});

// A virtual X server (Xvfb) of its own, stopped at the end.
class VirtualDisplay {
public:
    // Its log is kept in logFile.
    explicit VirtualDisplay(const std::string& logFile);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    int pid_ = 0;
    std::string display_;
};

// The main function of a benchmark program: what run returns, or 1 when it
// throws, with the program's name and the error on standard error.
int RunMain(const char* name, int (*run)(int, char**), int argc, char** argv);

} // namespace lumostake::bench
