// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's files: command-line errors found before any event,
// outputs replaced whole or written directly, scripts read with bounds.

#include "ReplaySupport.h"

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake::testing {
namespace {

namespace fs = std::filesystem;

// Runs the headless tool's replay command through RunTool in throwaway folders and checks its exit
// status, its two output streams and what is left on disk. The helpers write a script, list a
// folder and build the argument list; each test then compares the folder or the files with what
// they should be after the run. Refused runs must end with status 2, an exact message and no new
// file. Accepted runs must put the trace or the picture where the options say, keeping the mode,
// link or pipe that was there. The last tests feed oversized and endless scripts to check the
// limits on lines and on the whole script.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

// Sorted, because a directory iterator gives its entries in no set order and the tests compare
// whole lists. Hidden files are listed too, so a leftover temporary file makes such a comparison
// fail.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder with a script that saves a new draw, and the store it would save
// into (missing at first).
struct SavingRun {
    // Must stay the first member: the initialisers of script and store call dir.File, and members
    // are initialised in the order they are declared.
    TempDir dir;
    std::string script = dir.File("script.txt");
    std::string store = dir.File("h.bin");
    SavingRun() { WriteText(script, SaveNewDrawScript() + "state\n"); }
    std::vector<std::string> Common() const { return {"replay", script, "--clock", "00:00:00.00", "--history", store}; }
};

// Works on its own copy of the arguments, so a test can add options to the result of Common.
std::vector<std::string> With(std::vector<std::string> arguments, std::initializer_list<std::string> more)
{
    arguments.insert(arguments.end(), more);
    return arguments;
}

// Two names of one file, through any path or link, are refused before any
// event: nothing is saved and the files stay as they were.
TEST(ReplayFiles, TwoNamesOfOneFileAreACommandLineError)
{
    struct Case {
        const char* name;
        // A function and not a ready list, because the paths depend on the folder of the run,
        // which is new for each case. It may also prepare files, as the link case does.
        std::function<std::vector<std::string>(const SavingRun&)> arguments;
        std::string message; // with S for the script, H for the store
    };
    const std::vector<Case> cases = {
        {"--history and --trace",
            [](const SavingRun& r) {
                return With(r.Common(), {"--trace", r.store});
            },
            "--history and --trace name the same file (H)"},
        {"--history and --png",
            [](const SavingRun& r) {
                return With(r.Common(), {"--png", r.store});
            },
            "--history and --png name the same file (H)"},
        {"another path to the store",
            [](const SavingRun& r) {
                return With(r.Common(), {"--trace", r.dir.path() + "/./sub/../h.bin"});
            },
            "--history and --trace name the same file (D/./sub/../h.bin)"},
        {"a link to the store",
            [](const SavingRun& r) {
                // The target is relative, so it is looked up from the link's own folder. In the
                // round without a store the link points to nothing, and the tool must still see
                // that both names lead to one file.
                fs::create_symlink("h.bin", r.dir.File("link.bin"));
                return With(r.Common(), {"--png", r.dir.File("link.bin")});
            },
            "--history and --png name the same file (D/link.bin)"},
        {"the script and --trace",
            [](const SavingRun& r) {
                return With(r.Common(), {"--trace", r.script});
            },
            "the script and --trace name the same file (S)"},
        {"--png and --trace",
            [](const SavingRun& r) {
                return With(r.Common(), {"--png", r.dir.File("out"), "--trace", r.dir.File("out")});
            },
            "--png and --trace name the same file (D/out)"},
    };
    // Every case runs with and without the store, since two names of a file that does not exist
    // yet cannot be matched by looking at the file itself.
    for (const bool storeExists : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (storeExists ? ", the store there" : ", no store yet"));
            SavingRun run;
            if (c.name == std::string("another path to the store")) {
                // The path D/./sub/../h.bin goes through sub, which has to exist for the system to
                // resolve it.
                fs::create_directory(run.dir.File("sub"));
            }
            const std::string builtin(
                reinterpret_cast<const char*>(BuiltinHistoryBytes().data()), BuiltinHistoryBytes().size());
            if (storeExists) {
                WriteText(run.store, builtin);
            }
            // Has to come before the listing below: the link case creates its link here, and the
            // link would otherwise count as a file left by the tool.
            const std::vector<std::string> arguments = c.arguments(run);
            const std::vector<std::string> before = Names(run.dir.path());
            const ToolRun tool = RunTool(arguments);
            std::string message = c.message;
            // The placeholders are searched with their opening parenthesis, so that no other
            // letter of the message is touched: (D/link.bin) becomes the folder's path followed by
            // /link.bin, still in parentheses.
            for (const auto& [from, to] : {std::pair{std::string("(S)"), "(" + run.script + ")"},
                     std::pair{std::string("(H)"), "(" + run.store + ")"},
                     std::pair{std::string("(D/"), "(" + run.dir.path() + "/"}}) {
                if (const std::size_t at = message.find(from); at != std::string::npos) {
                    message.replace(at, from.size(), to);
                }
            }
            EXPECT_EQ(tool.status, 2);
            EXPECT_EQ(tool.err, "lumostake-cli replay: " + message + "\n");
            EXPECT_EQ(tool.out, "");
            // In the round without a store this also shows that the script's draw was not saved,
            // as saving would have added h.bin.
            EXPECT_EQ(Names(run.dir.path()), before);
            EXPECT_EQ(ReadWhole(run.script), SaveNewDrawScript() + "state\n");
            if (storeExists) {
                EXPECT_EQ(ReadWhole(run.store), builtin);
            }
        }
    }
}

// Without --history the store is the one under XDG_DATA_HOME, and it is protected in the same way.
// The message calls it the draw history, as no option named it.
TEST(ReplayFiles, TheUserStoreIsNoOutput)
{
    TempDir home;
    const std::string store = home.File("lumostake/history.bin");
    // Only the folder is made. The store itself stays missing, so the last check can tell that the
    // refused run did not create it.
    fs::create_directories(home.File("lumostake"));
    WriteText(home.File("script"), "state\n");
    const ToolRun tool = RunTool({"replay", home.File("script"), "--trace", store}, {},
        [&home] { setenv("XDG_DATA_HOME", home.path().c_str(), 1); });
    EXPECT_EQ(tool.status, 2);
    EXPECT_EQ(tool.err,
        "lumostake-cli replay: the draw history " + store + " and --trace name the same file (" + store + ")\n");
    EXPECT_FALSE(fs::exists(store));
}

// An output that can never be written, or an empty name, is found before any
// event: the draw the script would save is not saved, so a second try does
// not save it twice.
TEST(ReplayFiles, AnOutputThatCanNeverBeWrittenIsFoundBeforeAnyEvent)
{
    struct Case {
        const char* name;
        std::vector<std::string> more;
        std::string message; // D for the folder
    };
    const std::vector<Case> cases = {
        {"a folder as --trace", {"--trace", "D"}, "cannot write D: it is a folder"},
        {"a folder as --png", {"--png", "D/"}, "cannot write D/: it is a folder"},
        {"a missing folder", {"--trace", "D/missing/trace.txt"},
            "cannot write D/missing/trace.txt: No such file or directory"},
        {"a file as folder", {"--png", "D/script.txt/view.png"},
            "cannot write D/script.txt/view.png (cannot examine it: Not a directory)"},
        {"an empty --trace", {"--trace", ""}, "option --trace needs a value, not an empty one"},
        {"an empty --png", {"--png", ""}, "option --png needs a value, not an empty one"},
        {"both outputs on standard output", {"--png", "-", "--trace", "-"},
            "--png and --trace cannot both be - (standard output)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavingRun run;
        std::vector<std::string> arguments = run.Common();
        for (std::string more : c.more) {
            // Only arguments that begin with D are paths to fill in; the options begin with a dash
            // and pass unchanged, and so does an empty value.
            if (more.starts_with("D")) {
                more.replace(0, 1, run.dir.path());
            }
            arguments.push_back(more);
        }
        std::string message = c.message;
        // Replaces the first D only. Once the folder's path is in the message the loop stops,
        // which matters because that path may hold a D itself and would then be expanded without
        // end.
        for (std::size_t at = message.find('D');
             at != std::string::npos && message.find(run.dir.path()) == std::string::npos; at = message.find('D')) {
            message.replace(at, 1, run.dir.path());
        }
        const ToolRun tool = RunTool(arguments);
        EXPECT_EQ(tool.status, 2);
        // A fault of the options is followed by the usage.
        EXPECT_EQ(tool.err.substr(0, tool.err.find('\n')), "lumostake-cli replay: " + message);
        EXPECT_EQ(tool.out, "");
        // Neither h.bin nor an output file may appear beside the script.
        EXPECT_EQ(Names(run.dir.path()), (std::vector<std::string>{"script.txt"}));
    }
}

// The tool is started inside the temporary folder, so a file created under a relative name would
// show up in the listing at the end.
TEST(ReplayFiles, AnEmptyStoreNameIsACommandLineError)
{
    TempDir dir;
    WriteText(dir.File("script"), SaveNewDrawScript());
    const ToolRun tool = RunTool({"replay", dir.File("script"), "--history", ""}, {}, [&dir] {
        if (chdir(dir.path().c_str()) != 0) {
            // Status 126 differs from the expected 2, so a failed change of folder fails the test
            // instead of running the tool elsewhere.
            _exit(126);
        }
    });
    EXPECT_EQ(tool.status, 2);
    EXPECT_EQ(tool.err.substr(0, tool.err.find('\n')),
        "lumostake-cli replay: option --history needs a value, not an empty one");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"script"}));
}

// The same trace file goes through a failing run and then a good one, so the old text must survive
// the first and be gone after the second.
TEST(ReplayFiles, ARegularOutputIsReplacedWholeAndKeepsItsMode)
{
    TempDir dir;
    const std::string trace = dir.File("trace.txt");
    WriteText(trace, "the old trace\n");
    ::chmod(trace.c_str(), 0640);
    WriteText(dir.File("script"), "state\n");

    // A run that stops at an unreadable line leaves the old file.
    WriteText(dir.File("bad"), "state\ndraw 9999\n");
    // The first line of this script is valid and the second is not.
    const ToolRun bad = RunTool({"replay", dir.File("bad"), "--history", dir.File("h.bin"), "--trace", trace});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(ReadWhole(trace), "the old trace\n");

    const ToolRun good = RunTool({"replay", dir.File("script"), "--history", dir.File("h.bin"), "--trace", trace});
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, "");
    EXPECT_NE(ReadWhole(trace).find("\nstate activeKind=0 "), std::string::npos);
    // The word struct is needed because a function has the same name, stat.
    struct stat info { };
    ASSERT_EQ(::stat(trace.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left, and h.bin is absent because a script with only a state line saves
    // nothing.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"bad", "script", "trace.txt"}));
}

// The new text must arrive in the file the link points to. Replacing the name given on the command
// line would turn the link into a regular file and leave the old text in the target.
TEST(ReplayFiles, ALinkAsAnOutputStaysALink)
{
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/trace.txt");
    WriteText(target, "old\n");
    fs::create_symlink("real/trace.txt", dir.File("trace.txt"));
    WriteText(dir.File("script"), "state\n");
    const ToolRun tool
        = RunTool({"replay", dir.File("script"), "--history", dir.File("h.bin"), "--trace", dir.File("trace.txt")});
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_TRUE(fs::is_symlink(dir.File("trace.txt")));
    EXPECT_NE(ReadWhole(target).find("\nstate activeKind=0 "), std::string::npos);
    // Nothing else may stay in the target's folder, such as a temporary file from the replacement.
    EXPECT_EQ(Names(dir.File("real")), (std::vector<std::string>{"trace.txt"}));
}

// A pipe named as the output is written to, not replaced by a file.
TEST(ReplayFiles, APipeAsAnOutputIsWrittenToDirectly)
{
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteText(dir.File("script"), "state\n");
    // The reading end is open before the tool starts, so that the tool's
    // open does not wait; the short trace fits in the pipe.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ToolRun tool = RunTool({"replay", dir.File("script"), "--history", dir.File("h.bin"), "--trace", fifo});
    std::string received;
    char buffer[4096];
    // The tool has ended by now, so its end of the pipe is closed: read hands out what is buffered
    // and then returns 0. An error, which gives -1, ends the loop as well.
    for (ssize_t n = ::read(reader, buffer, sizeof buffer); n > 0; n = ::read(reader, buffer, sizeof buffer)) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(reader);
    // Checked only after the reader is closed, because a failed ASSERT leaves the test at once and
    // would leak the descriptor.
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_NE(received.find("\nstate activeKind=0 "), std::string::npos) << received;
    struct stat info { };
    // lstat looks at the name itself and does not follow a link.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"pipe", "script"}));
}

// With --png - the picture takes standard output, so the trace must not be mixed into it. The
// first run gives no --trace and gets no trace there; the second finds it in its file.
TEST(ReplayFiles, ThePictureOnStandardOutputLeavesTheTraceToItsFileOrNowhere)
{
    TempDir dir;
    WriteText(dir.File("script"), "press 1001\nstate\n");
    const ToolRun alone = RunTool({"replay", dir.File("script"), "--history", dir.File("h.bin"), "--png", "-"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_GT(alone.out.size(), 8u);
    // These eight bytes are the signature that every PNG file starts with.
    EXPECT_EQ(alone.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(alone.out.find("state activeKind"), std::string::npos);

    const ToolRun both = RunTool(
        {"replay", dir.File("script"), "--history", dir.File("h.bin"), "--png", "-", "--trace", dir.File("t")});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The state line shows activeKind=2 after the press, where the scripts holding just a state
    // line show 0, so the event really ran.
    EXPECT_NE(ReadWhole(dir.File("t")).find("\nstate activeKind=2 "), std::string::npos);
}

// A script that cannot be read is a command-line error: no event runs.
TEST(ReplayFiles, AScriptThatCannotBeReadStopsTheToolBeforeAnyEvent)
{
    TempDir dir;
    fs::create_directory(dir.File("folder"));
    const struct {
        const char* name;
        std::string script;
        std::string message;
    } cases[] = {
        {"a folder", dir.File("folder"), "cannot read the script " + dir.File("folder") + ": it is a folder"},
        {"a missing file", dir.File("missing"),
            "cannot read the script " + dir.File("missing") + ": No such file or directory"},
        // Reading the first page of the process's own memory fails.
        {"a read error", "/proc/self/mem", "cannot read the script /proc/self/mem: Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun tool = RunTool({"replay", c.script, "--history", dir.File("h.bin")});
        EXPECT_EQ(tool.status, 2);
        EXPECT_EQ(tool.err, "lumostake-cli replay: " + c.message + "\n");
        EXPECT_EQ(tool.out, "");
    }
}

// Lines too long or with a NUL byte are unreadable lines, named by their
// number; the tool never holds more than a line of them.
TEST(ReplayFiles, LongLinesAndNulBytesAreUnreadableLines)
{
    // Exactly 4096 bytes without the line end: 5 for the word and 4091 spaces. One more space
    // makes the line too long.
    const std::string longest = "state" + std::string(4096 - 5, ' ');
    TempDir dir;
    // The accepted case is not silent: it prints this notice, as h.bin does not exist. No script
    // here saves a draw, so the file stays missing.
    const std::string notYet = "lumostake-cli replay: " + dir.File("h.bin")
        + " does not exist yet: the built-in history is used, and the first save creates it\n";
    // Messages quote at most the first 80 bytes of a line: the word state and 75 spaces, or 80
    // times x. Columns count from 1, so the NUL after the 8 bytes of "press 10" is at column 9,
    // and it is shown as \0. The NUL bytes are added as separate characters because a string
    // literal turned into a std::string would end at them.
    const struct {
        const char* name;
        std::string input;
        int status;
        std::string err;
    } cases[] = {
        {"a line of 4,096 bytes", "# first\n" + longest + "\n", 0, notYet},
        {"a line of 4,097 bytes", "# first\n" + longest + " \nstate\n", 2,
            "lumostake-cli replay: line 2: longer than 4096 bytes: state" + std::string(75, ' ') + "...\n"},
        {"a NUL byte", "\npress 10" + std::string(1, '\0') + "00\n", 2,
            "lumostake-cli replay: line 2: a NUL byte at column 9: press 10\\000\n"},
        {"a NUL byte on the last line, without its end", std::string("state\n") + '\0', 2,
            "lumostake-cli replay: line 2: a NUL byte at column 1: \\0\n"},
        {"ten megabytes on one line", std::string(10 << 20, 'x'), 2,
            "lumostake-cli replay: line 1: longer than 4096 bytes: " + std::string(80, 'x') + "...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun tool = RunTool({"replay", "-", "--history", dir.File("h.bin")}, c.input);
        EXPECT_EQ(tool.status, c.status);
        EXPECT_EQ(tool.err, c.err);
        // The accepted script prints its trace on standard output, so only refused ones must leave
        // it empty.
        if (c.status == 2) {
            EXPECT_EQ(tool.out, "");
        }
    }
}

// An endless script ends the tool at once with status 2, within a small
// amount of memory.
TEST(ReplayFiles, EndlessScriptsTakeBoundedMemory)
{
    TempDir dir;
    const auto limited = [] {
#ifndef __SANITIZE_ADDRESS__
        // (AddressSanitizer reserves far more address space than this.)
        const rlimit memory{std::size_t{1} << 30, std::size_t{1} << 30};
        // Limits the address space to 1 GiB, so a tool that kept collecting input would run out of
        // memory and miss the expected status and message.
        setrlimit(RLIMIT_AS, &memory);
#endif
        // The alarm signal ends a process still running after 60 seconds, so an endless read
        // becomes a failure and not a hang.
        alarm(60);
    };
    std::string nuls;
    // Eighty NUL bytes are quoted, each as two characters, so the limit counts bytes of the script
    // and not the 160 characters printed.
    for (int i = 0; i < 80; ++i) {
        nuls += "\\0";
    }
    // This input has no line end and no end of file, so the tool has to give up in the middle of
    // the first line.
    const ToolRun zeros = RunTool({"replay", "/dev/zero", "--history", dir.File("h.bin")}, {}, limited);
    EXPECT_EQ(zeros.status, 2);
    EXPECT_EQ(zeros.err, "lumostake-cli replay: line 1: a NUL byte at column 1: " + nuls + "...\n");

    // More than 4 MiB of valid lines.
    std::string states;
    // Stops just over the limit: 699,051 lines of 6 bytes are 4,194,306 bytes, 2 more than
    // allowed. Each line is valid and short, so only the total size can be the reason for the
    // refusal.
    while (states.size() <= (std::size_t{4} << 20)) {
        states += "state\n";
    }
    const ToolRun many = RunTool({"replay", "-", "--history", dir.File("h.bin")}, states, limited);
    EXPECT_EQ(many.status, 2);
    EXPECT_EQ(many.err,
        "lumostake-cli replay: cannot read the script from standard input: it is longer than 4194304 bytes\n");
    // Not even the first state line is printed, so the size is checked before any event runs.
    EXPECT_EQ(many.out, "");
}

} // namespace
} // namespace lumostake::testing
