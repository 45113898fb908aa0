// SPDX-License-Identifier: GPL-3.0-or-later
// lumostake_startup_bench: the programs as processes, every figure taken over
// several runs (min, median, max) and every ratio run by run against a
// baseline run right beside it, on Qt's offscreen platform and once more on
// a virtual X server (Xvfb) with the real X11 platform:
// - start-up: the desktop program from the process start to its first
//   painted main window, against the minimal Qt program, the two in turn;
//   the teardown after that paint apart; the peak resident memory of the
//   same runs; the resident memory of the two idle, started together;
// - cold paints: the first paint of every window kind in a fresh process,
//   headless and in the desktop program after its start-up, and in the
//   desktop program the time from a command (the launcher's press) to the
//   window's first picture (lumostake_cold_bench);
// - the headless tool replaying a script that opens and paints every window
//   kind, with and without --png, and the peak resident memory of both; a
//   one-line trace-only replay on a copy of the built-in history's store
//   file; its export and import of 30,000 draws.
// Every child runs with a data folder and a runtime folder of its own (so
// the built-in history, and no copy of the analyzer already running gets in
// the way). Writes the table rows to standard output.
//
//   lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE --cold FILE
//                           [--runs N] [--cold-runs N]

#include "app/WindowDescription.h"
#include "bench/Histories.h"
#include "bench/Processes.h"
#include "bench/StartupFlag.h"
#include "bench/Table.h"
#include "resources/Commands.h"
#include "views/Catalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lumostake::bench {

namespace {

// Start-up to the first picture at most 1.1 times the minimal Qt program's,
// the idle program's resident memory at most 1.25 times; every cold first
// paint at most 1 ms; a command to its picture within one frame at 60 Hz.
constexpr double kLargestStartupRatio = 1.10;
constexpr double kLargestIdleMemoryRatio = 1.25;
constexpr double kMostColdPaint = 1e6;
constexpr double kMostCommandToPicture = 16e6;

// How long the idle programs run at least before their memory is read:
// long past their first picture.
constexpr std::chrono::milliseconds kIdlePause{1000};

// One platform the desktop programs run on: the children's environment and
// its name in the table.
struct Platform {
    std::vector<std::string> environment;
    std::string name;
};

// Opens every window kind from the main window as a user does, in the
// order the main window offers them: each first-level window, and the
// second-level window above each date window, each painted when it opens and
// the window below painted again when it is uncovered.
std::string EveryWindowScript()
{
    std::string script;
    for (const WindowDescription& window : AllWindows().Windows()) {
        if (!window.launcher) {
            continue;
        }
        script += (window.launcher->button ? "press " : "menu ") + std::to_string(window.launcher->command) + "\n";
        if (window.secondLevel) {
            script += "press " + std::to_string(command::kOpenSecondLevel) + "\npress "
                + std::to_string(command::kCloseSecondLevel) + "\n";
        }
        script += "press " + std::to_string(command::kExitToMain) + "\n";
    }
    return script;
}

// Every window kind by its number, with its caption: "4 'OVERDUE' Chart".
std::vector<std::pair<int, std::string>> KindNames()
{
    std::vector<std::pair<int, std::string>> kinds;
    for (int n = 0; n <= AllWindows().HighestKindNumber(); ++n) {
        if (const std::optional<WindowKind> kind = AllWindows().KindOfNumber(n)) {
            kinds.emplace_back(n, std::to_string(n) + " " + std::string(AllWindows().Of(*kind).caption));
        }
    }
    return kinds;
}

TableRow Row(const std::string& figure, const std::string& draws = "2,215")
{
    TableRow row;
    row.figure = figure;
    row.draws = draws;
    return row;
}

// The row of a figure over several runs, and beside it the baseline's runs
// when there are any, each run against the baseline's run beside it; with a
// largest ratio, whether the median of the ratios is within it.
struct Paired {
    std::vector<double> baselines;
    std::string baseline;
    std::optional<double> largestRatio;
};
void WriteFigure(const std::string& figure, const std::vector<double>& values, Unit unit, const Paired& paired = {},
    const std::string& draws = "2,215")
{
    TableRow row = Row(figure, draws);
    SetValues(row, values, unit);
    SetBaseline(row, values, paired.baselines, unit, paired.baseline, paired.largestRatio);
    WriteRow(std::cout, row);
}

void StartupRows(const std::string& desktop, const std::string& minimal, const Platform& platform,
    const std::string& errorFile, int runs)
{
    const std::vector<Samples> startup = Alternate(
        {{desktop, kQuitAfterFirstPaint}, {minimal, kQuitAfterFirstPaint}}, platform.environment, errorFile, runs);
    const std::string of = " (lumostake, " + platform.name + ")";
    WriteFigure("start-up to the first painted main window" + of, startup[0].painted, Unit::Nanoseconds,
        {startup[1].painted, "minimal Qt", kLargestStartupRatio});
    WriteFigure("teardown after the first paint" + of, startup[0].teardown, Unit::Nanoseconds,
        {startup[1].teardown, "minimal Qt"});
    WriteFigure("peak resident memory, start-up" + of, startup[0].peakKibibytes, Unit::Kibibytes,
        {startup[1].peakKibibytes, "minimal Qt"});

    std::vector<double> idle;
    std::vector<double> idleMinimal;
    for (int run = 0; run < runs; ++run) {
        const std::vector<double> kibibytes
            = IdleKibibytes({{desktop}, {minimal}}, platform.environment, errorFile, kIdlePause);
        idle.push_back(kibibytes[0]);
        idleMinimal.push_back(kibibytes[1]);
    }
    WriteFigure(
        "resident memory, idle" + of, idle, Unit::Kibibytes, {idleMinimal, "minimal Qt", kLargestIdleMemoryRatio});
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

// The first paint of every window kind in a fresh process on the headless
// tool's host.
void HeadlessColdRows(
    const std::string& cold, const std::vector<std::string>& environment, const std::string& errorFile, int runs)
{
    for (const auto& [kind, name] : KindNames()) {
        const std::vector<Samples> samples
            = Alternate({{cold, "headless", std::to_string(kind)}}, environment, errorFile, runs);
        const std::vector<std::vector<double>> fields = Fields(samples[0]);
        TableRow fresh
            = Row("cold first paint " + name + ", fresh process of the headless tool's host (trace and image)");
        if (!fields.empty()) {
            SetValues(fresh, fields[0], Unit::Nanoseconds, kMostColdPaint);
        }
        WriteRow(std::cout, fresh);
    }
}

// The first paint of every window kind in the desktop program after its
// start-up, and the time from the command that opens it to its first
// picture.
void DesktopColdRows(const std::string& cold, const Platform& platform, const std::string& errorFile, int runs)
{
    std::vector<TableRow> pictures;
    for (const auto& [kind, name] : KindNames()) {
        const std::vector<Samples> samples
            = Alternate({{cold, "desktop", std::to_string(kind)}}, platform.environment, errorFile, runs);
        const std::vector<std::vector<double>> fields = Fields(samples[0]);
        TableRow paint
            = Row("cold first paint " + name + ", desktop program after start-up (image, " + platform.name + ")");
        if (!fields.empty()) {
            SetValues(paint, fields[0], Unit::Nanoseconds, kMostColdPaint);
        }
        WriteRow(std::cout, paint);
        if (kind != 0) {
            TableRow picture = Row(
                "command to picture: launcher press to the first picture of " + name + " (" + platform.name + ")");
            if (fields.size() > 1) {
                SetValues(picture, fields[1], Unit::Nanoseconds, kMostCommandToPicture);
            }
            pictures.push_back(picture);
        }
    }
    for (const TableRow& row : pictures) {
        WriteRow(std::cout, row);
    }
}

// The headless tool replaying every window kind, trace only and with --png;
// the peak resident memory of both.
void ReplayRows(const std::string& cli, const std::vector<std::string>& environment, const std::string& errorFile,
    int runs, const ScratchFolder& scratch)
{
    const std::string script = scratch.File("every-window.txt");
    std::ofstream(script) << EveryWindowScript();
    // A history file that does not exist: the built-in history, and nothing
    // of the user's is read.
    const std::vector<std::string> trace
        = {cli, "replay", script, "--history", scratch.File("history.bin"), "--clock", "12:34:56.78"};
    std::vector<std::string> png = trace;
    png.insert(png.end(), {"--png", scratch.File("window.png")});
    const std::vector<Samples> replays = Alternate({trace, png}, environment, errorFile, runs);

    WriteFigure("lumostake-cli replay, every window kind, trace", replays[0].nanoseconds, Unit::Nanoseconds);
    WriteFigure("lumostake-cli replay, every window kind, trace and --png", replays[1].nanoseconds, Unit::Nanoseconds,
        {replays[0].nanoseconds, "trace"});
    WriteFigure("peak resident memory, replay, trace", replays[0].peakKibibytes, Unit::Kibibytes);
    WriteFigure("peak resident memory, replay, trace and --png", replays[1].peakKibibytes, Unit::Kibibytes,
        {replays[0].peakKibibytes, "trace"});

    // One line of script on the store file the desktop program would read.
    const std::string store = scratch.File("store.bin");
    std::filesystem::copy_file(LUMOSTAKE_BUILTIN_STORE, store, std::filesystem::copy_options::overwrite_existing);
    const std::string oneLine = scratch.File("one-line.txt");
    std::ofstream(oneLine) << "state\n";
    const std::vector<Samples> small = Alternate(
        {{cli, "replay", oneLine, "--history", store, "--clock", "12:34:56.78"}}, environment, errorFile, runs);
    WriteFigure("lumostake-cli replay, one line, trace", small[0].nanoseconds, Unit::Nanoseconds);
}

// The headless tool's export and import of a history of 30,000 draws, each
// against a run beside it: export to a file against check, a verb that
// reads the same store and writes a few lines; import of the export's file
// into the built-in history (27,785 new draws, one save of the store, which
// is removed before every run) against the same import with --dry-run,
// which checks everything and saves nothing.
void HistoryVerbRows(const std::string& cli, const std::vector<std::string>& environment, const std::string& errorFile,
    int runs, const ScratchFolder& scratch)
{
    const std::string big = scratch.File("big.bin");
    const DrawHistory history = GeneratedHistory(30000);
    WriteWholeFile(big, history.Bytes().data(), history.Bytes().size());
    const std::string csv = scratch.File("big.csv");
    const std::string store = scratch.File("import.bin");
    const std::vector<Samples> exported = Alternate({{cli, "export", "--history", big, "--output", csv},
                                                        {cli, "check", "1", "2", "3", "4", "5", "6", "--history", big}},
        environment, errorFile, runs);
    WriteFigure("lumostake-cli export to a file", exported[0].nanoseconds, Unit::Nanoseconds,
        {exported[1].nanoseconds, "check"}, "30,000");

    const std::vector<Samples> imported
        = Alternate({{cli, "import", csv, "--history", store}, {cli, "import", csv, "--history", store, "--dry-run"}},
            environment, errorFile, runs, [&store] {
                for (const char* suffix : {"", ".bak", ".lock"}) {
                    std::filesystem::remove(store + suffix);
                }
            });
    WriteFigure("lumostake-cli import of that file, one save", imported[0].nanoseconds, Unit::Nanoseconds,
        {imported[1].nanoseconds, "--dry-run"}, "30,000");
}

int StartupBench(int argc, char** argv)
{
    const char* const usage = "usage: lumostake_startup_bench --desktop FILE --minimal FILE --cli FILE --cold FILE "
                              "[--runs N] [--cold-runs N]\n";
    std::map<std::string, std::string> options{{"--runs", "20"}, {"--cold-runs", "10"}};
    const std::vector<std::string> known = {"--desktop", "--minimal", "--cli", "--cold", "--runs", "--cold-runs"};
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc || std::find(known.begin(), known.end(), name) == known.end()) {
            std::cerr << usage;
            return 2;
        }
        options[name] = argv[i + 1];
    }
    for (const char* required : {"--desktop", "--minimal", "--cli", "--cold"}) {
        if (options.count(required) == 0) {
            std::cerr << usage;
            return 2;
        }
    }
    const int runs = std::max(1, std::atoi(options["--runs"].c_str()));
    const int coldRuns = std::max(1, std::atoi(options["--cold-runs"].c_str()));

    const ScratchFolder scratch;
    const std::string errorFile = scratch.File("stderr.txt");
    const Platform offscreen{ChildEnvironment(scratch, "offscreen"), "offscreen"};
    const std::string& desktop = options["--desktop"];
    const std::string& minimal = options["--minimal"];

    StartupRows(desktop, minimal, offscreen, errorFile, runs);
    {
        const VirtualDisplay display(scratch.File("xvfb.log"));
        if (display.display().empty()) {
            TableRow missing = Row("start-up, memory and command to picture on X11");
            missing.within = "not measured: no X server (Xvfb) could be started";
            WriteRow(std::cout, missing);
        } else {
            const Platform x11{ChildEnvironment(scratch, "xcb", display.display()), "X11 on Xvfb"};
            StartupRows(desktop, minimal, x11, errorFile, runs);
            DesktopColdRows(options["--cold"], x11, errorFile, coldRuns);
        }
    }
    DesktopColdRows(options["--cold"], offscreen, errorFile, coldRuns);
    HeadlessColdRows(options["--cold"], offscreen.environment, errorFile, coldRuns);

    ReplayRows(options["--cli"], offscreen.environment, errorFile, std::max(1, runs / 2), scratch);
    HistoryVerbRows(options["--cli"], offscreen.environment, errorFile, std::max(1, runs / 2), scratch);
    return std::cout ? 0 : 1;
}

} // namespace

} // namespace lumostake::bench

int main(int argc, char** argv)
{
    return lumostake::bench::RunMain("lumostake_startup_bench", lumostake::bench::StartupBench, argc, argv);
}
