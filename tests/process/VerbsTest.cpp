// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's verbs run as a process: the help of the tool and of
// every verb, the faults of a command line, render's pictures against the
// replay of scripts that reach the same views, and stats on its files.

#include "cli/Arguments.h"
#include "cli/Json.h"
#include "cli/VerbTable.h"
#include "cli/ViewNames.h"
#include "process/PngPixels.h"
#include "process/ReplaySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace lumostake {
namespace {

using testing::FirstLine;
using testing::Json;
using testing::JsonReader;
using testing::PngPixels;
using testing::ReadPng;
using testing::ReadWhole;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;
using testing::With;

// No separator is added, so the event must bring its own newline: "press 1024\n" with times 6
// gives six script lines. A times of zero gives an empty text.
std::string Repeated(const std::string& event, int times)
{
    std::string events;
    for (int i = 0; i < times; ++i) {
        events += event;
    }
    return events;
}

// The expected lines come from Verbs() itself, so a verb added to the table but left out of the
// printed help fails here without a change to the test.
TEST(Verbs, TheToolsHelpListsEveryVerb)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const ToolRun run = RunTool({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FirstLine(run.out), "usage: lumostake-cli VERB [ARGUMENTS]");
        for (const Verb* verb : Verbs()) {
            SCOPED_TRACE(verb->name);
            // The leading newline and two spaces tie the match to the start of a line in the
            // indented list, and the space after the name keeps a verb from matching a longer word
            // that begins with it. The assertion must stop the test, since npos + 1 wraps to 0 and
            // the code below would then read the usage line.
            const std::size_t at = run.out.find("\n  " + std::string(verb->name) + " ");
            ASSERT_NE(at, std::string::npos);
            // The match starts at the newline, so one character is skipped; without that,
            // FirstLine would see an empty line.
            const std::string line = FirstLine(run.out.substr(at + 1));
            // The index name.size() + 2 is the space right after the indented name: 8 for
            // "render". The search from there skips whatever padding aligns the column, so the
            // summary is compared without pinning its column.
            EXPECT_EQ(line.substr(line.find_first_not_of(' ', verb->name.size() + 2)), verb->summary);
        }
    }
}

// `VERB --help` (or -h) anywhere among its arguments, before or after
// arguments that would be faults, answers with the verb's help alone.
TEST(Verbs, EveryVerbAnswersItsHelp)
{
    for (const Verb* verb : Verbs()) {
        const std::string name(verb->name);
        for (const std::vector<std::string>& arguments :
            {std::vector<std::string>{name, "--help"}, {name, "-h"}, {name, "no-such-kind", "--frob", "--help"}}) {
            SCOPED_TRACE(arguments.back() + " " + name);
            const ToolRun run = RunTool(arguments);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            // A rfind that may only match at position 0 is a test for a prefix: the usage must
            // open the output, with no word about "no-such-kind" or "--frob" before it.
            EXPECT_EQ(run.out.rfind(UsageText(*verb) + "\n", 0), 0u) << run.out;
            EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
        }
    }
}

TEST(Verbs, AMissingOrUnknownVerbOrOptionNamesItselfAndExitsTwo)
{
    // The empty argument list runs the tool with no verb at all. "Render" holds the names to their
    // case, and "--help=all" holds --help to taking no value.
    const struct {
        std::vector<std::string> arguments;
        const char* says = nullptr;
    } cases[] = {
        {{}, "lumostake-cli: which verb?"},
        {{"frob"}, "lumostake-cli: unknown verb frob"},
        {{"Render"}, "lumostake-cli: unknown verb Render"},
        {{"--frob"}, "lumostake-cli: unknown option --frob"},
        {{"--help=all"}, "lumostake-cli: unknown option --help=all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), c.says);
        // Only the first line is pinned word for word; of the rest it is enough that the verbs are
        // listed, so that a mistyped verb can be corrected from the message.
        EXPECT_NE(run.err.find("replay, render, stats"), std::string::npos) << run.err;
    }
}

// Every fault of a command line is said on one line with what it names, and
// nothing is written.
TEST(Verbs, CommandLineFaultsOfRenderAndStats)
{
    const TempDir dir;
    const std::string store = dir.File("h.bin");
    // The bytes of the store are kept and compared after each case, which shows that a refused
    // command line left the history alone.
    const std::string builtin = testing::WriteBuiltinStore(store);
    // Nothing creates this path. It must still be absent after each case, also where one case
    // names it as the history and the picture at once.
    const std::string png = dir.File("out.png");
    {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before any run of the tool opens it.
        std::ofstream(dir.File("junk.bin")) << "not a draw history";
    }
    // An empty text in says marks the case whose reason is not pinned: there only the verb and the
    // file's path at the start of the message are checked.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"render"},
            "lumostake-cli render: which view? one of frequency, regression, conjunction, overdue, "
            "frequency-chart, patterns, skipping, trend, random, ticket, chance, strategy, shapes, pairs"},
        {{"render", "frob"},
            "lumostake-cli render: unknown view frob (the views: frequency, regression, "
            "conjunction, overdue, frequency-chart, patterns, skipping, trend, random, ticket, chance, strategy, "
            "shapes, pairs)"},
        {{"render", "trend", "regression"}, "lumostake-cli render: one view at a time, not also regression"},
        {{"render", "regression", "--frob"}, "lumostake-cli render: unknown option --frob"},
        {{"render", "regression", "--number"}, "lumostake-cli render: option --number needs a value"},
        {{"render", "regression", "--number", "2", "--number=3"},
            "lumostake-cli render: option --number is given twice"},
        {{"render", "regression", "--number", "37"}, "lumostake-cli render: --number 37: expected a number 1..36"},
        {{"render", "regression", "--number", "x"}, "lumostake-cli render: --number x: expected a number 1..36"},
        {{"render", "overdue", "--number", "3"}, "lumostake-cli render: the overdue view has no --number"},
        {{"render", "regression", "--period", "2"}, "lumostake-cli render: the regression view has no --period"},
        {{"render", "patterns", "--date", "1996-01-01"}, "lumostake-cli render: the patterns view has no --date"},
        {{"render", "frequency", "--period", "6"}, "lumostake-cli render: --period 6: expected a period 1..5"},
        {{"render", "skipping", "--period", "0"}, "lumostake-cli render: --period 0: expected a period 1..6"},
        {{"render", "trend", "--date", "1991-02-30"},
            "lumostake-cli render: --date 1991-02-30: expected a date "
            "YYYY-MM-DD"},
        {{"render", "trend", "--date", "4.2.1991"},
            "lumostake-cli render: --date 4.2.1991: expected a date "
            "YYYY-MM-DD"},
        {{"render", "chance", "--period", "7"}, "lumostake-cli render: --period 7: expected a period 1..6"},
        {{"render", "shapes", "--number", "2"}, "lumostake-cli render: the shapes view has no --number"},
        {{"render", "pairs", "--period", "6"}, "lumostake-cli render: the pairs view has no --period"},
        {{"stats", "shapes", "--period", "0"}, "lumostake-cli stats: --period 0: expected a period 1..6"},
        {{"render", "ticket", "--period", "2"}, "lumostake-cli render: the ticket view has no --period"},
        {{"render", "frequency", "--ticket", "1,2,3,4,5,6"},
            "lumostake-cli render: the frequency view has no --ticket"},
        {{"render", "ticket", "--ticket", "1,2,3"},
            "lumostake-cli render: --ticket 1,2,3: a ticket is six numbers, not 3"},
        {{"render", "ticket", "--ticket", "1,8,2,3,4,8"},
            "lumostake-cli render: --ticket 1,8,2,3,4,8: 8 is on the ticket twice"},
        {{"render", "ticket", "--ticket", "1,2,3,4,5,37"},
            "lumostake-cli render: --ticket 1,2,3,4,5,37: 37 is not a number from 1 to 36"},
        {{"stats", "ticket", "--ticket", "1,2,,3,4,5"},
            "lumostake-cli stats: --ticket 1,2,,3,4,5: \"\" is not a number from 1 to 36"},
        {{"render", "random", "--clock", "25:00:00.00"},
            "lumostake-cli render: --clock 25:00:00.00: expected HH:MM:SS.CC"},
        {{"render", "trend", "--date", "1991-02-03"},
            "lumostake-cli render: --date: before the first draw, of 1991-02-04"},
        {{"render", "frequency-chart", "--date", "1997-02-27"},
            "lumostake-cli render: --date: after the newest draw of the history, of 1997-02-26"},
        {{"render", "overdue", "--png", dir.path()},
            "lumostake-cli render: cannot write " + dir.path() + ": it is a folder"},
        {{"render", "overdue", "--history", png, "--png", png},
            "lumostake-cli render: --history and --png name the same file (" + png + ")"},
        // A store named that is not there is no history to answer from.
        {{"render", "overdue", "--history", dir.File("missing.bin")},
            "lumostake-cli render: --history " + dir.File("missing.bin") + ": no such file"},
        {{"stats", "overdue", "--history", dir.File("missing.bin")},
            "lumostake-cli stats: --history " + dir.File("missing.bin") + ": no such file"},
        {{"stats"},
            "lumostake-cli stats: which view? one of frequency, regression, conjunction, overdue, "
            "frequency-chart, patterns, skipping, trend, random, ticket, chance, strategy, shapes, pairs"},
        {{"stats", "overdue", "--png", png}, "lumostake-cli stats: unknown option --png"},
        {{"stats", "overdue", "--format", "xml"}, "lumostake-cli stats: --format xml: expected csv or json"},
        {{"stats", "skipping", "--period", "7"}, "lumostake-cli stats: --period 7: expected a period 1..6"},
        {{"stats", "frequency-chart", "--date", "2026-12-23"},
            "lumostake-cli stats: --date: after the newest draw of the history, of 1997-02-26"},
        {{"stats", "overdue", "--history", dir.File("junk.bin")}, ""},
    };
    for (const auto& c : cases) {
        // A case may hold the verb alone, so the second argument is read only where there is one.
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "");
        // The store and the picture go first, so that the last argument of
        // the case stays last.
        std::vector<std::string> arguments = {c.arguments[0]};
        // Whole arguments are compared, so an option joined to its value, as in "--history=FILE",
        // is not seen as given. A new case written that way would get the default option as well.
        const auto given = [&c](const char* option) {
            return std::find(c.arguments.begin(), c.arguments.end(), option) != c.arguments.end();
        };
        // The default is added only where the case names no history of its own. An option given
        // twice is a fault in itself, as the --number case shows, and could hide the fault the
        // case is about.
        if (!given("--history")) {
            arguments = With(arguments, {"--history", store});
        }
        // Only render gets a picture to write. Stats does not know --png, and adding it would turn
        // each stats case into the unknown option fault.
        if (c.arguments[0] == "render" && !given("--png")) {
            arguments = With(arguments, {"--png", png});
        }
        // The verb is already in place, so it is skipped here. The case render regression --number
        // becomes render --history FILE --png FILE regression --number: the option still ends the
        // line and still lacks its value.
        arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        if (!c.says.empty()) {
            EXPECT_EQ(FirstLine(run.err), c.says);
        } else {
            EXPECT_EQ(FirstLine(run.err).rfind("lumostake-cli stats: " + dir.File("junk.bin"), 0), 0u) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(png));
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing.bin")));
        // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would print both binary stores
        // on a failure.
        EXPECT_TRUE(ReadWhole(store) == builtin);
    }
}

// The script replay takes is one argument: none, two or an empty name is a
// fault of the command line, said with the usage, and nothing is run.
TEST(Verbs, CommandLineFaultsOfReplay)
{
    const TempDir dir;
    // Only the path is made, not the file. Replay creates a missing store at the first save, so
    // its absence after each case is one sign that no script was run.
    const std::string store = dir.File("h.bin");
    const std::string script = dir.File("script.txt");
    {
        // The script exists and holds a plain event, so a case that names it fails for its command
        // line and not for a file that cannot be read.
        std::ofstream(script) << "state\n";
    }
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{}, "lumostake-cli replay: which script? (- for standard input)"},
        {{script, script}, "lumostake-cli replay: one script at a time, not also " + script},
        {{"", script}, "lumostake-cli replay: one script at a time, not also " + script},
        {{""}, "lumostake-cli replay: the script has an empty name"},
        {{script, "--clock", "12:00"}, "lumostake-cli replay: --clock 12:00: expected HH:MM:SS.CC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The trace is sent to standard output, so the check for empty output below also shows
        // that replay stopped before the first event. The case's own arguments come straight after
        // the verb, ahead of the common options.
        const ToolRun run = RunTool(With(With({"replay"}, c.arguments), {"--history", store, "--trace", "-"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), c.says);
        // The text after the first newline must begin with the usage. If the message had no
        // newline, npos + 1 would give 0 and the whole message would be examined, which begins
        // with the tool's name and so fails as it should.
        EXPECT_EQ(run.err.substr(run.err.find('\n') + 1).rfind("usage: lumostake-cli replay SCRIPT ", 0), 0u)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(store));
    }
}

PngPixels Picture(const std::string& bytes)
{
    // This function returns a value, so it cannot use ASSERT, which needs a void function. An
    // unreadable picture is recorded as a failure and an empty one returned; two empty pictures
    // would compare equal, but the test has failed by then.
    const std::optional<PngPixels> image = ReadPng(bytes);
    EXPECT_TRUE(image);
    if (!image) {
        return {};
    }
    // The size is checked for each picture, since two pictures of the same wrong size could still
    // equal each other.
    EXPECT_EQ(image->width, 638);
    EXPECT_EQ(image->height, 440);
    return *image;
}

// Each view rendered by name is, pixel for pixel, the picture replay makes
// at the end of a script that reaches the same view with the same choices
// (by other events where there are others), and differs from the view with
// its first choices.
TEST(Render, EachViewEqualsTheReplayOfAScriptThatReachesIt)
{
    // The order of the cases matters: a view's bare case must come before its cases with options,
    // which are compared with the picture it leaves behind. The scripts spell the options as
    // events: one press 1016 goes with number 2 and six of them with number 7; press 1019, 1020
    // and 1021 go with periods 3, 4 and 5, and menu 106 with period 6.
    const struct {
        std::vector<std::string> render;
        std::string script;
    } cases[] = {
        {{"frequency"}, "press 1000\n"},
        {{"frequency", "--period", "3"}, "press 1000\npress 1019\n"},
        {{"regression"}, "press 1001\n"},
        {{"regression", "--number", "2"}, "press 1001\npress 1016\n"},
        {{"conjunction"}, "press 1002\n"},
        {{"conjunction", "--number", "20", "--period", "5"}, "press 1002\nclick 362 100\npress 1021\n"},
        {{"overdue"}, "press 1003\n"},
        {{"frequency-chart"}, "press 1004\npress 1023\n"},
        {{"frequency-chart", "--date", "1996-07-27"},
            "press 1004\nmenu 302\npress 1026\n" + Repeated("press 1024\n", 6) + "press 1023\n"},
        {{"patterns"}, "press 1005\n"},
        {{"patterns", "--number", "12"}, "press 1005\nclick 100 134\n"},
        {{"skipping"}, "press 1008\n"},
        {{"skipping", "--number", "20", "--period", "5"}, "press 1008\nmenu 620\nmenu 105\n"},
        {{"skipping", "--period", "6", "--number", "2"}, "press 1008\npress 1016\nmenu 106\n"},
        {{"trend"}, "press 1007\npress 1023\n"},
        {{"trend", "--number", "7", "--date", "1995-07-08"},
            "press 1007\nmenu 404\nmenu 403\nmenu 401\npress 1027\n" + Repeated("press 1025\n", 7) + "press 1023\n"
                + Repeated("press 1016\n", 6)},
        {{"random"}, "press 1009\n"},
        {{"ticket"}, "menu 1211\n"},
        // 36 1 8 10 25 2, and 3 clicked on and off again.
        {{"ticket", "--ticket", "36,1,8,10,25,2"},
            "menu 1211\nclick 250 290\nclick 12 91\nclick 100 108\nclick 97 126\nclick 100 108\nclick 150 140\n"
            "click 30 252\nclick 74 108\n"},
        {{"chance"}, "menu 1212\n"},
        {{"chance", "--period", "4"}, "menu 1212\npress 1020\n"},
        {{"chance", "--period", "6"}, "menu 1212\npress 1018\nmenu 106\n"},
        {{"strategy"}, "menu 1215\n"},
        // The ticket clicked in the ticket check, which keeps it.
        {{"strategy", "--ticket", "36,1,8,10,25,2"},
            "menu 1211\nclick 250 290\nclick 12 91\nclick 97 126\nclick 150 140\nclick 30 252\nclick 74 108\n"
            "press 1013\nmenu 1215\n"},
        {{"shapes"}, "menu 1216\n"},
        {{"shapes", "--period", "3"}, "menu 1216\npress 1019\n"},
        {{"shapes", "--period", "6"}, "menu 1216\npress 1021\nmenu 106\n"},
        {{"pairs"}, "menu 1217\n"},
    };
    const TempDir dir;
    const std::string builtin = testing::WriteBuiltinStore(dir.File("h.bin"));
    // Both runs of a case get the same store and the same clock, so a picture that depends on the
    // time cannot differ merely because two processes start at different moments.
    const std::vector<std::string> common = {"--history", dir.File("h.bin"), "--clock", "10:30:15.25"};
    // Holds the picture of each view without options, keyed by the view's name.
    std::map<std::string, PngPixels> firstChoices;
    for (const auto& c : cases) {
        const std::string& view = c.render[0];
        SCOPED_TRACE(c.script);
        const std::string rendered = dir.File("render.png");
        const ToolRun render = RunTool(With(With({"render"}, c.render), With(common, {"--png", rendered})));
        ASSERT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(render.out, "");
        EXPECT_EQ(render.err, "");
        // Here the script comes in on standard input and the picture leaves on standard output,
        // while render wrote a file. The comparison is of decoded pixels, so it does not rest on
        // the two files having the same bytes.
        const ToolRun replay = RunTool(With({"replay", "-"}, With(common, {"--png", "-"})), c.script);
        ASSERT_EQ(replay.status, 0) << replay.err;
        const PngPixels picture = Picture(ReadWhole(rendered));
        EXPECT_TRUE(picture == Picture(replay.out));
        // A size of 1 means the view's name alone, without options.
        if (c.render.size() == 1) {
            firstChoices[view] = picture;
        } else {
            // This must be asserted before the lookup: operator[] would insert an empty picture
            // for a missing view, and the check for a difference would then pass without comparing
            // anything.
            ASSERT_TRUE(firstChoices.count(view));
            EXPECT_FALSE(picture == firstChoices[view]);
        }
    }
    // One bare case is needed for each name in ViewNames(), so a view added to the tool fails here
    // until the table covers it.
    EXPECT_EQ(firstChoices.size(), ViewNames().size());
    // Neither render nor these scripts save a draw, so after all the runs the store still holds
    // the bytes first written.
    EXPECT_TRUE(ReadWhole(dir.File("h.bin")) == builtin);
}

// Without --png the picture goes to standard output, unless that is a
// terminal.
TEST(Render, ThePictureGoesToStandardOutputUnlessItIsATerminal)
{
    const TempDir dir;
    testing::WriteBuiltinStore(dir.File("h.bin"));
    const std::vector<std::string> arguments = {"render", "regression", "--history", dir.File("h.bin")};
    const ToolRun piped = RunTool(arguments);
    ASSERT_EQ(piped.status, 0) << piped.err;
    const ToolRun named = RunTool(With(arguments, {"--png", dir.File("r.png")}));
    ASSERT_EQ(named.status, 0) << named.err;
    // The files themselves are compared, not just their pixels: where the picture goes must not
    // change how it is encoded.
    EXPECT_EQ(piped.out, ReadWhole(dir.File("r.png")));

    int master = -1;
    int slave = -1;
    // Some environments offer no pseudo-terminal. The test is then skipped rather than failed,
    // with the comparison of the piped picture already made.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        GTEST_SKIP() << "no pseudo-terminal to stand for the terminal: " << std::strerror(errno);
    }
    // The slave side counts as a terminal, and putting it in place of standard output gives the
    // tool what a user at a shell would give it. The master side stays open until the run has
    // ended.
    const ToolRun terminal = RunTool(arguments, {}, [slave] { ::dup2(slave, STDOUT_FILENO); });
    ::close(master);
    ::close(slave);
    // The output is not compared here, because standard output now leads to the pseudo-terminal.
    EXPECT_EQ(terminal.status, 2);
    EXPECT_EQ(FirstLine(terminal.err),
        "lumostake-cli render: standard output is a terminal: name the picture's file with --png FILE");
}

// The figures follow the history named: a draw saved into it is the newest
// that stats and render know.
TEST(Stats, TheFiguresOfTheHistoryNamed)
{
    const TempDir dir;
    const std::string store = dir.File("h.bin");
    // The store does not exist yet, and the save in the script creates it from the built-in
    // history plus one draw. The trace is of no interest and goes to /dev/null.
    const ToolRun saved = RunTool({"replay", "-", "--history", store, "--clock", "00:00:00.00", "--trace", "/dev/null"},
        testing::SaveNewDrawScript());
    ASSERT_EQ(saved.status, 0) << saved.err;

    const ToolRun json = RunTool({"stats", "frequency-chart", "--format", "json", "--history", store});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.err, "");
    // Indexes start at 0, so the last index 2215 goes with 2216 draws. Only the start of the
    // object is pinned; the figures are compared through the CSV form below.
    EXPECT_EQ(json.out.rfind("{\"view\": \"frequency-chart\", \"last\": 2215, \"lastDate\": \"1997-02-27\", "
                             "\"draws\": 2216, ",
                  0),
        0u)
        << json.out;
    // The saved draw 1 9 17 25 33 36 counts once more than in the built-in
    // history.
    testing::WriteBuiltinStore(dir.File("builtin.bin"));
    const ToolRun before = RunTool({"stats", "frequency-chart", "--history", dir.File("builtin.bin")});
    const ToolRun after = RunTool({"stats", "frequency-chart", "--history", store});
    ASSERT_EQ(after.status, 0) << after.err;
    // The 37 lines are the header and one row for each number from 1 to 36, so line n is the row
    // of number n. The sizes are asserted because the loop indexes both lists without further
    // checks.
    ASSERT_EQ(before.lines.size(), 37u);
    ASSERT_EQ(after.lines.size(), 37u);
    EXPECT_EQ(after.lines[0], "number,count");
    for (int n = 1; n <= 36; ++n) {
        SCOPED_TRACE(n);
        const std::string& line = before.lines[static_cast<std::size_t>(n)];
        // The count is the text after the comma: a row "9,350" would give 350. The saved draw
        // holds 9, so the row expected from the other store would be "9,351".
        const int count = std::stoi(line.substr(line.find(',') + 1));
        const bool drawn = n == 1 || n == 9 || n == 17 || n == 25 || n == 33 || n == 36;
        // The flag drawn adds 1 when true and 0 when false, so one line covers both the six
        // numbers drawn and the thirty left alone.
        EXPECT_EQ(after.lines[static_cast<std::size_t>(n)], std::to_string(n) + "," + std::to_string(count + drawn));
    }

    const ToolRun newest = RunTool({"render", "frequency-chart", "--history", store, "--png", dir.File("a.png")});
    ASSERT_EQ(newest.status, 0) << newest.err;
    // The date is that of the saved draw, one day after the newest built-in one. A render that
    // ignored the named store would refuse it as later than the newest draw, and the picture made
    // without a date must show the same state.
    const ToolRun dated = RunTool(
        {"render", "frequency-chart", "--date", "1997-02-27", "--history", store, "--png", dir.File("b.png")});
    ASSERT_EQ(dated.status, 0) << dated.err;
    EXPECT_EQ(ReadWhole(dir.File("a.png")), ReadWhole(dir.File("b.png")));
}

// The text of the first value of the member name in a JSON text: a number, a
// text, null, or a list of them.
std::string Member(const std::string& json, const std::string& name)
{
    // The quotes, colon and single space are part of the search, so the name must match whole and
    // the JSON must be spaced in this way. A missing member gives an empty text, which is distinct
    // from the text null.
    const std::size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) {
        return {};
    }
    // The match begins at the opening quote, and two quotes, a colon and a space add 4 to the
    // name: for "draws" the value starts 9 characters on.
    const std::size_t start = at + name.size() + 4;
    // A list ends with its first closing bracket, which is kept; another value ends before the
    // first comma or brace. A nested list, or a text with a comma in it, would be cut short, so
    // this suits flat values only.
    const std::size_t end = json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

// Two JSON values alike: the same type, and the same number, truth or text.
void ExpectAlike(const Json& a, const Json& b, const std::string& what)
{
    // Lists and objects are compared by type alone, not by what they hold, so callers must step
    // into them and compare each member. Numbers must be exactly equal, with no tolerance.
    EXPECT_EQ(a.type, b.type) << what;
    EXPECT_EQ(a.number, b.number) << what;
    EXPECT_EQ(a.flag, b.flag) << what;
    EXPECT_EQ(a.text, b.text) << what;
}

// The ticket and the chance views have the figures of the check and chance
// verbs, computed for the same ticket and period.
TEST(Stats, TheToolsViewsHaveTheFiguresOfCheckAndChance)
{
    const TempDir dir;
    testing::WriteBuiltinStore(dir.File("h.bin"));
    const std::vector<std::string> history = {"--history", dir.File("h.bin")};
    // The same six numbers go to check in rising order and to stats in falling order, so agreement
    // also shows that the order of entry does not change the figures.
    const ToolRun check = RunTool(With({"check", "3", "8", "24", "25", "29", "34", "--format", "json"}, history));
    ASSERT_EQ(check.status, 0) << check.err;
    const ToolRun ticket
        = RunTool(With({"stats", "ticket", "--ticket", "34,29,25,24,8,3", "--format", "json"}, history));
    ASSERT_EQ(ticket.status, 0) << ticket.err;
    // The ticket was given as 34 down to 3 and comes back sorted.
    EXPECT_EQ(Member(ticket.out, "ticket"), "[3, 8, 24, 25, 29, 34]");
    EXPECT_EQ(Member(ticket.out, "draws"), Member(check.out, "draws"));
    EXPECT_EQ(Member(ticket.out, "whole"), "[\"1997-02-26\"]");
    // Row k of the table, k = 6 down to 0, against the check's matches and
    // its odds.
    const Json checked = JsonReader(check.out).ReadWhole();
    const Json view = JsonReader(ticket.out).ReadWhole();
    // Seven rows stand for 6 down to 0 matches, but check gives odds for four of them only, 6 down
    // to 3. Both sizes are asserted before they are indexed.
    ASSERT_EQ(view["matches"].items.size(), 7u);
    ASSERT_EQ(checked["oneIn"].items.size(), 4u);
    for (int k = 6; k >= 0; --k) {
        SCOPED_TRACE(k);
        // The tables run from the most matches to the fewest, so row 6 - k belongs to k: row 0 to
        // six matches and row 6 to none.
        const Json& row = view["matches"].items[static_cast<std::size_t>(6 - k)];
        const Json& match = checked["matches"].items[static_cast<std::size_t>(6 - k)];
        for (const char* member : {"k", "observed", "expected", "sd"}) {
            ExpectAlike(row[member], match[member], member);
        }
        // The two verbs use different names for this member, so it is compared by hand: both must
        // be null or neither, with the same text.
        EXPECT_EQ(row["latestDate"].type == Json::Type::Null, match["latest"].type == Json::Type::Null);
        EXPECT_EQ(row["latestDate"].text, match["latest"].text);
        // For k = 3 the index is 3, the last of the four odds; k = 2 would read past the end.
        // Check wraps each of its odds in an object with a "value", while the view holds the
        // number directly.
        if (k >= 3) {
            ExpectAlike(row["oneIn"], checked["oneIn"].items[static_cast<std::size_t>(6 - k)]["value"], "oneIn");
        }
    }
    const ToolRun csv = RunTool(With({"stats", "ticket", "--ticket", "3,8,24,25,29,34"}, history));
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(csv.lines.size(), 8u);
    EXPECT_EQ(csv.lines[0], "k,observed,expected,latest,latestDate,sd,oneIn");
    // An empty ticket has no table.
    const ToolRun empty = RunTool(With({"stats", "ticket"}, history));
    ASSERT_EQ(empty.status, 0) << empty.err;
    // An empty ticket is no fault: the header is still printed and the status is 0.
    EXPECT_EQ(empty.out, "k,observed,expected,latest,latestDate,sd,oneIn\n");

    // Period 5 has too few draws for the test, so this list also covers figures that are null,
    // which must be null in both outputs.
    for (const char* period : {"1", "3", "4", "5", "6"}) {
        SCOPED_TRACE(period);
        const ToolRun chance = RunTool(With({"chance", "--period", period, "--format", "json"}, history));
        ASSERT_EQ(chance.status, 0) << chance.err;
        const ToolRun shown = RunTool(With({"stats", "chance", "--period", period, "--format", "json"}, history));
        ASSERT_EQ(shown.status, 0) << shown.err;
        const Json figures = JsonReader(chance.out).ReadWhole();
        const Json window = JsonReader(shown.out).ReadWhole();
        // These members have the same names in both outputs, so one list serves both sides.
        for (const char* member : {"period", "first", "last", "draws", "statistic", "df", "p", "verdict",
                 "expectedOutside", "redGaps", "expectedRedGaps", "redGapsChance"}) {
            ExpectAlike(window[member], figures[member], member);
        }
        // The chance verb groups the longest gap in an object of its own, and stats has the same
        // three figures as flat members.
        ExpectAlike(window["longestGapNumber"], figures["longestGap"]["number"], "longest gap's number");
        ExpectAlike(window["longestGapDraws"], figures["longestGap"]["gap"], "longest gap");
        ExpectAlike(window["longestGapChance"], figures["longestGap"]["chance"], "longest gap's chance");
        ASSERT_EQ(window["numbers"].items.size(), 36u);
        ASSERT_EQ(figures["numbers"].items.size(), 36u);
        for (std::size_t m = 0; m < 36; ++m) {
            for (const char* member : {"number", "observed", "expected", "z", "p", "pAdjusted", "gap", "gapChance"}) {
                ExpectAlike(window["numbers"].items[m][member], figures["numbers"].items[m][member], member);
            }
        }
    }
    // Periods of fewer than 36 draws have no test.
    const ToolRun week = RunTool(With({"stats", "chance", "--period", "5", "--format", "json"}, history));
    // Since Member gives an empty text for a missing name, this requires the member to be present
    // and null rather than left out.
    EXPECT_EQ(Member(week.out, "statistic"), "null");
    // Each number has a "p" too, and Member takes the first in the text, so this check depends on
    // the order in which the members are written.
    EXPECT_EQ(Member(week.out, "p"), "null");
}

TEST(Stats, FiguresThatCannotBeWrittenExitTwo)
{
    const TempDir dir;
    testing::WriteBuiltinStore(dir.File("h.bin"));
    // A write to /dev/full fails with "No space left on device". Buffered output may meet that
    // error only when it is flushed, so the tool has to check for it after its last write.
    const ToolRun run = RunTool({"stats", "trend", "--history", dir.File("h.bin")}, {}, [] {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
    });
    // The status is 2 for stats, unlike export, which exits 1 when its output cannot be written.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "lumostake-cli stats: cannot write standard output: No space left on device\n");
}

} // namespace
} // namespace lumostake
