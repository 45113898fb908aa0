// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Processes.h"

#include "bench/Histories.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace lumostake::bench {

namespace {

// Pointers to the strings, then a null pointer, as posix_spawn takes its
// arguments and environment.
std::vector<char*> NullTerminated(std::vector<std::string>& strings)
{
    // The pointers lead into the given strings, which must outlive the result and stay unchanged
    // while it is in use.
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> ThisEnvironment()
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    return environment;
}

// Starts the command (its program a path, or a name looked up in PATH) with
// standard input from /dev/null, standard output into output (/dev/null
// when it is -1) and standard error into errorFile; with passed as its file
// descriptor 3 when that is not -1. Throws when it cannot start.
pid_t Spawn(std::vector<std::string> command, std::vector<std::string> environment, int output,
    const std::string& errorFile, int passed = -1)
{
    // Both lists were taken by value, so the character pointers stay valid until the spawn call
    // has returned.
    const std::vector<char*> args = NullTerminated(command);
    const std::vector<char*> env = NullTerminated(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output < 0) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        // The duplicate does not inherit close-on-exec. A pipe made with O_CLOEXEC therefore
        // reaches the child as its standard output, while the original descriptors close when the
        // program starts.
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (passed >= 0) {
        posix_spawn_file_actions_adddup2(&actions, passed, 3);
    }
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so the message below is made
    // from the returned value.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    // Released before the result is checked, so that the throw does not leak the actions.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(spawned));
    }
    return pid;
}

// Waits for the child to end; its status, and its resource use when asked.
int Reap(pid_t pid, const std::string& name, rusage* usage = nullptr)
{
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated. wait4 is used because it
    // reports the resources of this one child rather than of all children together.
    while (wait4(pid, &status, 0, usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + name);
        }
    }
    return status;
}

// A file that cannot be opened gives an empty text, so building an error message from it does not
// fail in turn.
std::string WholeFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The processor time a running process has used so far, in clock ticks
// (its user and system time from its stat), or nothing when it has ended.
std::optional<long> ProcessorTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // The program name may itself contain spaces and parentheses, so the last closing one marks
    // its end.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
        return std::nullopt;
    }
    // After the name in parentheses: state, then fields 4 to 13, then utime
    // and stime.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The counter is the field's number in the stat line. The text starts at field 3, the state,
    // so after field 13 the next two reads are fields 14 and 15.
    for (int i = 3; i <= 13; ++i) {
        fields >> field;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

// Waits until the process has used no processor time for a while; false
// when it ends first or is not idle within a long while.
bool WaitUntilIdle(pid_t pid)
{
    constexpr std::chrono::milliseconds kQuiet{200};
    constexpr int kMostChecks = 100;
    // Two equal readings 200 ms apart count as idle: ticks of 50, 62, 62 give true after the
    // second pause. With 100 checks the pauses add up to 20 seconds at most.
    std::optional<long> before = ProcessorTicks(pid);
    for (int check = 0; before && check < kMostChecks; ++check) {
        std::this_thread::sleep_for(kQuiet);
        const std::optional<long> now = ProcessorTicks(pid);
        if (now && *now == *before) {
            return true;
        }
        // An empty reading ends the loop through its condition, and the result is false.
        before = now;
    }
    return false;
}

// The resident memory of a running process in kibibytes ("VmRSS:" of its
// status), or nothing when it has ended.
std::optional<double> ResidentKibibytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // stod skips the blanks before the number and stops at the unit: "VmRSS:   51200 kB"
            // gives 51200.
            return std::stod(line.substr(6));
        }
    }
    return std::nullopt;
}

} // namespace

double Nanoseconds(Steady::time_point from, Steady::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

// Runs that never reported "painted" add nothing to painted and teardown, so those lists can be
// shorter than the others. For a run of 120 ms painted at 90 ms, teardown is 30 ms.
void Samples::Add(const Outcome& outcome)
{
    nanoseconds.push_back(outcome.nanoseconds);
    if (outcome.painted) {
        painted.push_back(*outcome.painted);
        teardown.push_back(outcome.nanoseconds - *outcome.painted);
    }
    peakKibibytes.push_back(outcome.peakKibibytes);
    outputs.push_back(outcome.output);
}

// Starts the command, collects its standard output until the pipe closes, then reaps it. The time
// runs from just before the spawn until the child is reaped. Throws when the child cannot start,
// is killed by a signal or exits with another status than 0.
Outcome Run(
    const std::vector<std::string>& command, const std::vector<std::string>& environment, const std::string& errorFile)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    const Steady::time_point start = Steady::now();
    pid_t pid = 0;
    try {
        pid = Spawn(command, environment, out[1], errorFile);
    } catch (...) {
        ::close(out[0]);
        ::close(out[1]);
        // Both ends of the pipe are closed before the exception goes on, as no child exists to use
        // them.
        throw;
    }
    ::close(out[1]);
    Outcome outcome;
    char buffer[4096];
    // The parent's copy of the write end is closed by now; otherwise read would never see the end
    // of the output. Reading to the end before reaping also keeps a child with much output from
    // blocking on a full pipe.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        outcome.output.append(buffer, static_cast<std::size_t>(n));
        // The whole output is searched, not just the new bytes, since the word may be split
        // between two reads. The first match sets the time, taken when the parent reads it.
        if (!outcome.painted && outcome.output.find("painted\n") != std::string::npos) {
            outcome.painted = Nanoseconds(start, Steady::now());
        }
    }
    ::close(out[0]);
    rusage usage{};
    const int status = Reap(pid, command[0], &usage);
    outcome.nanoseconds = Nanoseconds(start, Steady::now());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " did not end with 0:\n" + WholeFile(errorFile));
    }
    // ru_maxrss is in kibibytes on Linux.
    outcome.peakKibibytes = static_cast<double>(usage.ru_maxrss);
    return outcome;
}

// Runs the commands in turn, reversing their order from round to round so that a slow drift of the
// machine does not favour one of them. The samples come back in the order of commands, with runs
// entries for each.
std::vector<Samples> Alternate(const std::vector<std::vector<std::string>>& commands,
    const std::vector<std::string>& environment, const std::string& errorFile, int runs,
    const std::function<void()>& before)
{
    std::vector<Samples> samples(commands.size());
    // Round -1 is a warm-up: its commands run in full, but their outcomes are dropped.
    for (int round = -1; round < runs; ++round) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            // For commands A and B the warm-up runs B, A, since -1 % 2 is -1 and not 0. Round 0
            // then runs A, B and round 1 runs B, A.
            const std::size_t which = round % 2 == 0 ? k : commands.size() - 1 - k;
            if (before) {
                // Called ahead of each run, the warm-up included, and outside the measured time,
                // as Run reads the clock later.
                before();
            }
            const Outcome outcome = Run(commands[which], environment, errorFile);
            if (round >= 0) {
                samples[which].Add(outcome);
            }
        }
    }
    return samples;
}

// Starts all the commands side by side, lets them settle and reads the resident memory of each
// while the others are still alive. The result follows the order of commands. The children are
// terminated and reaped before the function returns or reports a failure.
std::vector<double> IdleKibibytes(const std::vector<std::vector<std::string>>& commands,
    const std::vector<std::string>& environment, const std::string& errorFile, std::chrono::milliseconds pause)
{
    std::vector<pid_t> children;
    std::vector<double> kibibytes;
    std::string ended;
    try {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            // The children run at the same time and opening the error file truncates it, so each
            // gets its own, numbered by its index.
            children.push_back(Spawn(commands[k], environment, -1, errorFile + "." + std::to_string(k)));
        }
        std::this_thread::sleep_for(pause);
        for (std::size_t k = 0; k < children.size(); ++k) {
            const bool idle = WaitUntilIdle(children[k]);
            const std::optional<double> resident = ResidentKibibytes(children[k]);
            int status = 0;
            // A child that has ended but is not yet reaped still has a stat with steady ticks and
            // could pass for idle. Having no resident size gives it away, and waitpid returns 0
            // only for a child still running.
            if (!idle || !resident || ::waitpid(children[k], &status, WNOHANG) != 0) {
                ended = commands[k][0] + " ended or did not come to rest:\n"
                    + WholeFile(errorFile + "." + std::to_string(k));
                break;
            }
            kibibytes.push_back(*resident);
        }
    } catch (const std::exception& error) {
        // The message is kept rather than thrown on, so that the children already started are
        // stopped first.
        ended = error.what();
    }
    // Children were added in the order of commands, so the index fits both lists even when a later
    // start failed.
    for (std::size_t k = 0; k < children.size(); ++k) {
        ::kill(children[k], SIGTERM);
        Reap(children[k], commands[k][0]);
    }
    if (!ended.empty()) {
        throw std::runtime_error(ended);
    }
    return kibibytes;
}

// Passes on this process's environment with the display and data settings replaced, so that the
// children keep their files in the scratch folder. That folder must outlive them.
std::vector<std::string> ChildEnvironment(
    const ScratchFolder& scratch, const std::string& platform, const std::string& display)
{
    std::vector<std::string> environment;
    for (const std::string& entry : ThisEnvironment()) {
        const std::string name = entry.substr(0, entry.find('='));
        // Inherited entries are dropped before new ones are added, as a name listed twice would
        // leave it open which value counts. WAYLAND_DISPLAY is dropped without a replacement, and
        // so is DISPLAY when display is empty.
        if (name != "QT_QPA_PLATFORM" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR" && name != "DISPLAY"
            && name != "WAYLAND_DISPLAY") {
            environment.push_back(entry);
        }
    }
    std::filesystem::create_directories(scratch.File("data"));
    // The XDG base directory rules want the runtime folder open to its owner alone, hence the mode
    // 0700 set next.
    std::filesystem::create_directories(scratch.File("runtime"));
    ::chmod(scratch.File("runtime").c_str(), 0700);
    environment.push_back("QT_QPA_PLATFORM=" + platform);
    environment.push_back("XDG_DATA_HOME=" + scratch.File("data"));
    environment.push_back("XDG_RUNTIME_DIR=" + scratch.File("runtime"));
    if (!display.empty()) {
        environment.push_back("DISPLAY=" + display);
    }
    return environment;
}

// Starts Xvfb and waits for its display number. A failed start does not throw: pid_ is 0 and
// display_ is not set.
VirtualDisplay::VirtualDisplay(const std::string& logFile)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    try {
        // With -displayfd the server picks a free display itself and writes its number to the
        // descriptor named, here 3, which Spawn connects to the pipe.
        pid_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, ThisEnvironment(),
            -1, logFile, fds[1]);
    } catch (const std::exception&) {
        pid_ = 0;
    }
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    // The 10 seconds apply to each byte, not to the whole wait. A server that ends early closes
    // the pipe, so read returns 0 and the loop stops without waiting. "99" and a newline make the
    // display ":99".
    while (pid_ > 0 && ::poll(&ready, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(fds[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // The check matters beyond tidiness: kill with a pid of 0 would signal this process's whole
    // group.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// Turns a standard exception into a message on standard error and exit status 1; otherwise the
// status is what run returns.
int RunMain(const char* name, int (*run)(int, char**), int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
        return 1;
    }
}

} // namespace lumostake::bench
