// lumostake_startup_bench: the desktop program from process start to its
// first painted main window, against the minimal Qt program, alternating the
// two; the peak resident memory of both; and the headless tool replaying a
// script that opens and paints every window kind, with and without --png.
// Every child runs on Qt's offscreen platform with a data folder of its own
// (so the built-in history, and no copy of the analyzer already running gets
// in the way). Writes the table rows to standard output.
//
//   lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE [--runs N]

#include "bench/StartupFlag.h"
#include "bench/Table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumostake::bench {

namespace {

// Start-up and peak resident memory: at most 1.25 times the minimal Qt program.
constexpr double kLargestStartupRatio = 1.25;
constexpr double kLargestMemoryRatio = 1.25;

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

struct Outcome {
    double nanoseconds = 0;
    double peakKibibytes = 0;
};

struct Samples {
    std::vector<double> nanoseconds;
    std::vector<double> peakKibibytes;
    void Add(const Outcome& outcome)
    {
        nanoseconds.push_back(outcome.nanoseconds);
        peakKibibytes.push_back(outcome.peakKibibytes);
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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

// Runs the program with its standard output thrown away and its standard
// error kept in errorFile; throws when it does not end with 0.
Outcome Run(std::vector<std::string> command, std::vector<std::string> environment, const std::string& errorFile)
{
    const std::vector<char*> args = NullTerminated(command);
    const std::vector<char*> env = NullTerminated(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const double start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(spawned));
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + command[0]);
        }
    }
    const double end = Now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream error(errorFile);
        std::ostringstream text;
        text << error.rdbuf();
        throw std::runtime_error(command[0] + " did not end with 0:\n" + text.str());
    }
    // ru_maxrss is in kibibytes on Linux.
    return Outcome{end - start, static_cast<double>(usage.ru_maxrss)};
}

// This process's environment with the offscreen platform, a data folder and
// a runtime folder of the scratch folder's.
std::vector<std::string> ChildEnvironment(const Scratch& scratch)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR") {
            environment.push_back(entry);
        }
    }
    std::filesystem::create_directories(scratch.File("data"));
    std::filesystem::create_directories(scratch.File("runtime"));
    ::chmod(scratch.File("runtime").c_str(), 0700);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_DATA_HOME=" + scratch.File("data"));
    environment.push_back("XDG_RUNTIME_DIR=" + scratch.File("runtime"));
    return environment;
}

// Runs the commands in turn, runs times each, the first one first in even
// rounds and last in odd ones; one round before them warms the caches and
// is not counted.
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

TableRow Row(const std::string& figure, const std::string& draws)
{
    TableRow row;
    row.figure = figure;
    row.draws = draws;
    return row;
}

int Main(int argc, char** argv)
{
    const char* const usage = "usage: lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE [--runs N]\n";
    std::map<std::string, std::string> options{{"--runs", "20"}};
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc || (name != "--desktop" && name != "--minimal" && name != "--cli" && name != "--runs")) {
            std::cerr << usage;
            return 2;
        }
        options[name] = argv[i + 1];
    }
    for (const char* required : {"--desktop", "--minimal", "--cli"}) {
        if (options.count(required) == 0) {
            std::cerr << usage;
            return 2;
        }
    }
    const int runs = std::max(1, std::atoi(options["--runs"].c_str()));

    const Scratch scratch;
    const std::vector<std::string> environment = ChildEnvironment(scratch);
    const std::string errorFile = scratch.File("stderr.txt");
    const std::string script = scratch.File("every-window.txt");
    std::ofstream(script) << kEveryWindowScript;

    const std::vector<Samples> startup
        = Alternate({{options["--desktop"], kQuitAfterFirstPaint}, {options["--minimal"], kQuitAfterFirstPaint}},
            environment, errorFile, runs);
    // A history file that does not exist: the built-in history, and nothing
    // of the user's is read.
    const std::vector<std::string> replay
        = {options["--cli"], "replay", script, "--history", scratch.File("history.bin"), "--clock", "12:34:56.78"};
    std::vector<std::string> replayPng = replay;
    replayPng.insert(replayPng.end(), {"--png", scratch.File("window.png")});
    const std::vector<Samples> headless = Alternate({replay, replayPng}, environment, errorFile, std::max(1, runs / 2));

    const double desktopTime = Median(startup[0].nanoseconds);
    const double minimalTime = Median(startup[1].nanoseconds);
    TableRow time = Row("start-up to the first painted main window (lumostake)", "2,215");
    time.median = DurationText(desktopTime);
    time.baseline = DurationText(minimalTime) + " minimal Qt";
    SetRatio(time, desktopTime, minimalTime, kLargestStartupRatio);
    WriteRow(std::cout, time);

    const double desktopMemory = Median(startup[0].peakKibibytes);
    const double minimalMemory = Median(startup[1].peakKibibytes);
    TableRow memory = Row("peak resident memory, start-up (lumostake)", "2,215");
    memory.median = MebibytesText(desktopMemory);
    memory.baseline = MebibytesText(minimalMemory) + " minimal Qt";
    SetRatio(memory, desktopMemory, minimalMemory, kLargestMemoryRatio);
    WriteRow(std::cout, memory);

    const double traceTime = Median(headless[0].nanoseconds);
    const double pngTime = Median(headless[1].nanoseconds);
    TableRow trace = Row("lumostake-cli replay, every window kind, trace", "2,215");
    trace.median = DurationText(traceTime);
    WriteRow(std::cout, trace);
    TableRow png = Row("lumostake-cli replay, every window kind, trace and --png", "2,215");
    png.median = DurationText(pngTime);
    png.baseline = DurationText(traceTime) + " trace";
    SetRatio(png, pngTime, traceTime, std::nullopt);
    WriteRow(std::cout, png);

    const double traceMemory = Median(headless[0].peakKibibytes);
    const double pngMemory = Median(headless[1].peakKibibytes);
    TableRow traceRss = Row("peak resident memory, replay, trace", "2,215");
    traceRss.median = MebibytesText(traceMemory);
    WriteRow(std::cout, traceRss);
    TableRow pngRss = Row("peak resident memory, replay, trace and --png", "2,215");
    pngRss.median = MebibytesText(pngMemory);
    pngRss.baseline = MebibytesText(traceMemory) + " trace";
    SetRatio(pngRss, pngMemory, traceMemory, std::nullopt);
    WriteRow(std::cout, pngRss);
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
