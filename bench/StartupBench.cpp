// lumostake_startup_bench: the programs as processes, every figure taken over
// several runs (min, median, max) and every ratio run by run against a
// baseline run right beside it:
// - start-up: the desktop program from the process start to its first
//   painted main window, against the minimal Qt program, alternating the
//   two; the teardown after that paint apart; the peak resident memory; on
//   Qt's offscreen platform, and once more on a virtual X server (Xvfb) with
//   the real X11 platform;
// - cold paints: the first paint of every window kind in a fresh process,
//   headless and in the desktop program after its start-up, and in the
//   desktop program the time from a launcher press to the window's first
//   picture (lumostake_cold_bench);
// - the headless tool replaying a script that opens and paints every window
//   kind, with and without --png, and with --png against the tool as it was
//   before its glyphs, pictures and PNG writer were made ready (a build of
//   an earlier commit, when given); the peak resident memory of both;
// - a one-line trace-only replay on a copy of the built-in history's store
//   file, against a plain C++ program that reads the same file
//   (lumostake-plain-read);
// - the headless tool's export and import of 30,000 draws.
// Every child runs with a data folder and a runtime folder of its own (so
// the built-in history, and no copy of the analyzer already running gets in
// the way). Writes the table rows to standard output.
//
//   lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE --cold FILE
//                           --plain FILE [--reference-cli FILE] [--runs N]
//                           [--cold-runs N]

#include "bench/Histories.h"
#include "bench/StartupFlag.h"
#include "bench/Table.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumostake::bench {

namespace {

// Start-up at most the minimal Qt program's, its peak resident memory at
// most 1.25 times; every cold first paint at most 1 ms, a command to its
// picture at most 3 ms; the every-window replay with --png at most half of
// what it took before, its peak resident memory at most 1.25 times the
// trace-only replay's; a one-line trace-only replay at most twice the plain
// program that reads the same store file.
constexpr double kLargestStartupRatio = 1.0;
constexpr double kLargestMemoryRatio = 1.25;
constexpr double kMostColdPaint = 1e6;
constexpr double kMostCommandToPicture = 3e6;
constexpr double kLargestPngReplayRatio = 0.5;
constexpr double kLargestPngMemoryRatio = 1.25;
constexpr double kLargestOneLineRatio = 2.0;

// Opens every window kind from the main window: each first-level window, and
// the second-level window above each date window, each painted when it opens
// and the window below painted again when it is uncovered.
constexpr const char* kEveryWindowScript = "press 1000\npress 1013\n"
                                           "press 1001\npress 1013\n"
                                           "press 1002\npress 1013\n"
                                           "press 1003\npress 1013\n"
                                           "press 1004\npress 1023\npress 1012\npress 1013\n"
                                           "press 1005\npress 1013\n"
                                           "press 1006\npress 1023\npress 1012\npress 1013\n"
                                           "press 1007\npress 1023\npress 1012\npress 1013\n"
                                           "press 1008\npress 1013\n"
                                           "press 1009\npress 1013\n";

// The window kinds whose first paint is measured, by number.
struct ColdKind {
    int kind;
    const char* name;
};
const std::array<ColdKind, 18> kColdKinds = {{{0, "main window"}, {1, "frequency analyzer"}, {2, "regression analyzer"},
    {3, "conjunction analyzer"}, {4, "overdue chart"}, {5, "date window of the frequency chart"}, {6, "patterns"},
    {7, "date window of the data entry"}, {8, "date window of the trend graph"}, {9, "skipping habit table"},
    {10, "random numbers generator"}, {11, "frequency chart"}, {12, "trend graph"}, {13, "data entry"},
    {14, "ticket check"}, {15, "chance check"}, {17, "shape check"}, {18, "pair check"}}};

struct Outcome {
    double nanoseconds = 0; // to the end of the process
    std::optional<double> painted; // to its line "painted"
    double peakKibibytes = 0;
    std::string output;
};

// The values of several runs of one command.
struct Samples {
    std::vector<double> nanoseconds;
    std::vector<double> painted;
    std::vector<double> teardown;
    std::vector<double> peakKibibytes;
    std::vector<std::string> outputs;
    void Add(const Outcome& outcome)
    {
        nanoseconds.push_back(outcome.nanoseconds);
        if (outcome.painted) {
            painted.push_back(*outcome.painted);
            teardown.push_back(outcome.nanoseconds - *outcome.painted);
        }
        peakKibibytes.push_back(outcome.peakKibibytes);
        outputs.push_back(outcome.output);
    }
};

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

class Scratch {
public:
    Scratch()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lumostake-startup-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Pointers to the strings, then a null pointer, as posix_spawn takes its
// arguments and environment.
std::vector<char*> NullTerminated(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program with its standard output read (the time its line
// "painted" arrives is noted) and its standard error kept in errorFile;
// throws when it does not end with 0.
Outcome Run(std::vector<std::string> command, std::vector<std::string> environment, const std::string& errorFile)
{
    const std::vector<char*> args = NullTerminated(command);
    const std::vector<char*> env = NullTerminated(environment);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const double start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(spawned));
    }
    Outcome outcome;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        outcome.output.append(buffer, static_cast<std::size_t>(n));
        if (!outcome.painted && outcome.output.find("painted\n") != std::string::npos) {
            outcome.painted = Now() - start;
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + command[0]);
        }
    }
    outcome.nanoseconds = Now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream error(errorFile);
        std::ostringstream text;
        text << error.rdbuf();
        throw std::runtime_error(command[0] + " did not end with 0:\n" + text.str());
    }
    // ru_maxrss is in kibibytes on Linux.
    outcome.peakKibibytes = static_cast<double>(usage.ru_maxrss);
    return outcome;
}

// This process's environment with the platform, a data folder and a runtime
// folder of the scratch folder's, and the display when there is one.
std::vector<std::string> ChildEnvironment(
    const Scratch& scratch, const std::string& platform, const std::string& display = {})
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR" && name != "DISPLAY"
            && name != "WAYLAND_DISPLAY") {
            environment.push_back(entry);
        }
    }
    std::filesystem::create_directories(scratch.File("data"));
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

// Runs the commands in turn, runs times each, the first one first in even
// rounds and last in odd ones; one round before them warms the caches and
// is not counted. Run i of every command is taken beside run i of the others.
std::vector<Samples> Alternate(const std::vector<std::vector<std::string>>& commands,
    const std::vector<std::string>& environment, const std::string& errorFile, int runs)
{
    std::vector<Samples> samples(commands.size());
    for (int round = -1; round < runs; ++round) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const std::size_t which = round % 2 == 0 ? k : commands.size() - 1 - k;
            const Outcome outcome = Run(commands[which], environment, errorFile);
            if (round >= 0) {
                samples[which].Add(outcome);
            }
        }
    }
    return samples;
}

TableRow Row(const std::string& figure, const std::string& draws = "2,215")
{
    TableRow row;
    row.figure = figure;
    row.draws = draws;
    return row;
}

// A virtual X server of its own, stopped at the end.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const Scratch& scratch)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        const std::string fd = "3";
        std::vector<std::string> command
            = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        const std::vector<char*> args = NullTerminated(command);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(
            &actions, STDERR_FILENO, scratch.File("xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            ::close(fds[0]);
            return;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number.push_back(c);
        }
        ::close(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

void StartupRows(const std::string& desktop, const std::string& minimal, const std::vector<std::string>& environment,
    const std::string& errorFile, int runs, const std::string& where, bool withMemory)
{
    const std::vector<Samples> startup
        = Alternate({{desktop, kQuitAfterFirstPaint}, {minimal, kQuitAfterFirstPaint}}, environment, errorFile, runs);
    TableRow time = Row("start-up to the first painted main window (lumostake, " + where + ")");
    SetValues(time, startup[0].painted, Unit::Nanoseconds);
    SetBaseline(time, startup[0].painted, startup[1].painted, Unit::Nanoseconds, "minimal Qt", kLargestStartupRatio);
    WriteRow(std::cout, time);

    TableRow teardown = Row("teardown after the first paint (lumostake, " + where + ")");
    SetValues(teardown, startup[0].teardown, Unit::Nanoseconds);
    SetBaseline(teardown, startup[0].teardown, startup[1].teardown, Unit::Nanoseconds, "minimal Qt");
    WriteRow(std::cout, teardown);

    if (withMemory) {
        TableRow memory = Row("peak resident memory, start-up (lumostake, " + where + ")");
        SetValues(memory, startup[0].peakKibibytes, Unit::Kibibytes);
        SetBaseline(memory, startup[0].peakKibibytes, startup[1].peakKibibytes, Unit::Kibibytes, "minimal Qt",
            kLargestMemoryRatio);
        WriteRow(std::cout, memory);
    }
}

// The numbers each run of the cold benchmark printed, field by field.
std::vector<std::vector<double>> Fields(const Samples& samples)
{
    std::vector<std::vector<double>> fields;
    for (const std::string& output : samples.outputs) {
        std::istringstream line(output);
        double value = 0;
        for (std::size_t i = 0; line >> value; ++i) {
            if (fields.size() <= i) {
                fields.resize(i + 1);
            }
            fields[i].push_back(value);
        }
    }
    return fields;
}

void ColdRows(
    const std::string& cold, const std::vector<std::string>& environment, const std::string& errorFile, int runs)
{
    std::vector<TableRow> desktopPaints;
    std::vector<TableRow> pictures;
    for (const auto& [kind, kindName] : kColdKinds) {
        const std::string name = std::to_string(kind) + " " + kindName;
        const std::vector<Samples> samples
            = Alternate({{cold, "headless", std::to_string(kind)}, {cold, "desktop", std::to_string(kind)}},
                environment, errorFile, runs);
        const std::vector<std::vector<double>> headless = Fields(samples[0]);
        const std::vector<std::vector<double>> desktop = Fields(samples[1]);
        TableRow fresh = Row("cold first paint " + name + ", fresh headless process (image)");
        if (!headless.empty()) {
            SetValues(fresh, headless[0], Unit::Nanoseconds, kMostColdPaint);
        }
        WriteRow(std::cout, fresh);
        TableRow inDesktop = Row("cold first paint " + name + ", desktop program after start-up (image)");
        if (!desktop.empty()) {
            SetValues(inDesktop, desktop[0], Unit::Nanoseconds, kMostColdPaint);
        }
        desktopPaints.push_back(inDesktop);
        if (kind != 0) {
            TableRow picture = Row("command to picture: launcher press to the first picture of " + name);
            if (desktop.size() > 1) {
                SetValues(picture, desktop[1], Unit::Nanoseconds, kMostCommandToPicture);
            }
            pictures.push_back(picture);
        }
    }
    for (const TableRow& row : desktopPaints) {
        WriteRow(std::cout, row);
    }
    for (const TableRow& row : pictures) {
        WriteRow(std::cout, row);
    }
}

// The headless tool's export and import of a history of 30,000 draws, each
// against a run beside it: export to a file against check, a verb that
// reads the same store and writes a few lines; import of the export's file
// into the built-in history (27,785 new draws, one save of the store, which
// is removed before every run) against the same import with --dry-run,
// which checks everything and saves nothing.
void HistoryVerbRows(const std::string& cli, const std::vector<std::string>& environment, const std::string& errorFile,
    int runs, const Scratch& scratch)
{
    const std::string big = scratch.File("big.bin");
    const DrawHistory history = GeneratedHistory(30000);
    WriteWholeFile(big, history.Bytes().data(), history.Bytes().size());
    const std::string csv = scratch.File("big.csv");
    const std::string store = scratch.File("import.bin");
    const std::vector<std::vector<std::string>> exports = {{cli, "export", "--history", big, "--output", csv},
        {cli, "check", "1", "2", "3", "4", "5", "6", "--history", big}};
    const std::vector<Samples> exported = Alternate(exports, environment, errorFile, runs);
    TableRow exportRow = Row("lumostake-cli export to a file", "30,000");
    SetValues(exportRow, exported[0].nanoseconds, Unit::Nanoseconds);
    SetBaseline(exportRow, exported[0].nanoseconds, exported[1].nanoseconds, Unit::Nanoseconds, "check");
    WriteRow(std::cout, exportRow);

    const std::vector<std::vector<std::string>> imports
        = {{cli, "import", csv, "--history", store}, {cli, "import", csv, "--history", store, "--dry-run"}};
    std::vector<Samples> imported(imports.size());
    for (int round = -1; round < runs; ++round) {
        for (std::size_t k = 0; k < imports.size(); ++k) {
            const std::size_t which = round % 2 == 0 ? k : imports.size() - 1 - k;
            for (const char* suffix : {"", ".bak", ".lock"}) {
                std::filesystem::remove(store + suffix);
            }
            const Outcome outcome = Run(imports[which], environment, errorFile);
            if (round >= 0) {
                imported[which].Add(outcome);
            }
        }
    }
    TableRow importRow = Row("lumostake-cli import of that file, one save", "30,000");
    SetValues(importRow, imported[0].nanoseconds, Unit::Nanoseconds);
    SetBaseline(importRow, imported[0].nanoseconds, imported[1].nanoseconds, Unit::Nanoseconds, "--dry-run");
    WriteRow(std::cout, importRow);
}

int Main(int argc, char** argv)
{
    const char* const usage = "usage: lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE --cold FILE "
                              "--plain FILE [--reference-cli FILE] [--runs N] [--cold-runs N]\n";
    std::map<std::string, std::string> options{{"--runs", "20"}, {"--cold-runs", "10"}};
    const std::vector<std::string> known
        = {"--desktop", "--minimal", "--cli", "--cold", "--plain", "--reference-cli", "--runs", "--cold-runs"};
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc || std::find(known.begin(), known.end(), name) == known.end()) {
            std::cerr << usage;
            return 2;
        }
        options[name] = argv[i + 1];
    }
    for (const char* required : {"--desktop", "--minimal", "--cli", "--cold", "--plain"}) {
        if (options.count(required) == 0) {
            std::cerr << usage;
            return 2;
        }
    }
    const int runs = std::max(1, std::atoi(options["--runs"].c_str()));
    const int coldRuns = std::max(1, std::atoi(options["--cold-runs"].c_str()));

    const Scratch scratch;
    const std::vector<std::string> environment = ChildEnvironment(scratch, "offscreen");
    const std::string errorFile = scratch.File("stderr.txt");

    StartupRows(options["--desktop"], options["--minimal"], environment, errorFile, runs, "offscreen", true);
    {
        const VirtualDisplay display(scratch);
        if (display.display().empty()) {
            TableRow missing = Row("start-up to the first painted main window (lumostake, X11 on Xvfb)");
            missing.within = "not measured: no X server (Xvfb) could be started";
            WriteRow(std::cout, missing);
        } else {
            StartupRows(options["--desktop"], options["--minimal"], ChildEnvironment(scratch, "xcb", display.display()),
                errorFile, runs, "X11 on Xvfb", false);
        }
    }

    ColdRows(options["--cold"], environment, errorFile, coldRuns);

    const std::string script = scratch.File("every-window.txt");
    std::ofstream(script) << kEveryWindowScript;
    // A history file that does not exist: the built-in history, and nothing
    // of the user's is read.
    const auto replay = [&](const std::string& cli) {
        return std::vector<std::string>{
            cli, "replay", script, "--history", scratch.File("history.bin"), "--clock", "12:34:56.78"};
    };
    const auto withPng = [&](std::vector<std::string> command) {
        command.insert(command.end(), {"--png", scratch.File("window.png")});
        return command;
    };
    std::vector<std::vector<std::string>> commands = {replay(options["--cli"]), withPng(replay(options["--cli"]))};
    const bool reference = options.count("--reference-cli") != 0;
    if (reference) {
        commands.push_back(withPng(replay(options["--reference-cli"])));
    }
    const std::vector<Samples> headless = Alternate(commands, environment, errorFile, std::max(1, runs / 2));

    TableRow trace = Row("lumostake-cli replay, every window kind, trace");
    SetValues(trace, headless[0].nanoseconds, Unit::Nanoseconds);
    WriteRow(std::cout, trace);
    TableRow png = Row("lumostake-cli replay, every window kind, trace and --png");
    SetValues(png, headless[1].nanoseconds, Unit::Nanoseconds);
    if (reference) {
        SetBaseline(
            png, headless[1].nanoseconds, headless[2].nanoseconds, Unit::Nanoseconds, "before", kLargestPngReplayRatio);
    } else {
        png.within = "not compared: no build of the tool before (scripts/bench makes one)";
    }
    WriteRow(std::cout, png);

    TableRow traceRss = Row("peak resident memory, replay, trace");
    SetValues(traceRss, headless[0].peakKibibytes, Unit::Kibibytes);
    WriteRow(std::cout, traceRss);
    TableRow pngRss = Row("peak resident memory, replay, trace and --png");
    SetValues(pngRss, headless[1].peakKibibytes, Unit::Kibibytes);
    SetBaseline(
        pngRss, headless[1].peakKibibytes, headless[0].peakKibibytes, Unit::Kibibytes, "trace", kLargestPngMemoryRatio);
    WriteRow(std::cout, pngRss);

    // One line of script on the store file the desktop program would read.
    const std::string store = scratch.File("store.bin");
    std::filesystem::copy_file(LUMOSTAKE_BUILTIN_STORE, store, std::filesystem::copy_options::overwrite_existing);
    const std::string oneLine = scratch.File("one-line.txt");
    std::ofstream(oneLine) << "state\n";
    const std::vector<Samples> small
        = Alternate({{options["--cli"], "replay", oneLine, "--history", store, "--clock", "12:34:56.78"},
                        {options["--plain"], store}},
            environment, errorFile, runs);
    TableRow line = Row("lumostake-cli replay, one line, trace");
    SetValues(line, small[0].nanoseconds, Unit::Nanoseconds);
    SetBaseline(
        line, small[0].nanoseconds, small[1].nanoseconds, Unit::Nanoseconds, "plain read", kLargestOneLineRatio);
    WriteRow(std::cout, line);
    HistoryVerbRows(options["--cli"], environment, errorFile, std::max(1, runs / 2), scratch);
    return std::cout ? 0 : 1;
}

} // namespace

} // namespace lumostake::bench

int main(int argc, char** argv)
{
    try {
        return lumostake::bench::Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "lumostake_startup_bench: " << error.what() << "\n";
        return 1;
    }
}
