// SPDX-License-Identifier: GPL-3.0-or-later
// How every verb of the headless tool run as a process opens the draw
// history: a user's store that is there but cannot be read is never
// answered from the built-in history, a --history FILE that is not there is
// an error for the verbs that only read and the start of a new store for
// those that save, and every message of a verb starts with its name.

#include "process/ReplaySupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace lumostake::testing {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Each verb that reads the history, with the arguments of a run that would
// answer; OUT stands for the file it would write.
std::vector<std::vector<std::string>> ReadingRuns(const TempDir& dir)
{
    const std::string out = dir.File("out");
    return {
        {"export", "--output", out},
        {"import", dir.File("new.csv"), "--dry-run"},
        {"import", dir.File("new.csv")},
        {"render", "overdue", "--png", out},
        {"stats", "overdue"},
        {"check", "1", "2", "3", "4", "5", "6"},
        {"chance"},
        {"replay", dir.File("script.txt"), "--trace", out},
    };
}

// The user's store there but not to be read: a folder in its place, a file
// the user may not read, and a missing store whose backup cannot be read.
// Every verb stops with status 1 and the reason, writes nothing and leaves
// the files as they were.
TEST(ToolHistory, AUsersStoreThatCannotBeReadIsNeverAnsweredFromTheBuiltInHistory)
{
    struct Case {
        std::string name;
        // Makes the store unreadable in folder, the store's folder; the
        // reason the verbs give.
        std::string (*make)(const std::string& folder);
    };
    const Case cases[] = {
        {"a folder in place of the store",
            [](const std::string& folder) {
                fs::create_directory(folder + "/history.bin");
                return "the draw history " + folder + "/history.bin cannot be read (it is a folder, not a file)";
            }},
        {"a store the user may not read",
            [](const std::string& folder) {
                WriteBuiltinStore(folder + "/history.bin");
                ::chmod((folder + "/history.bin").c_str(), 0);
                return "the draw history " + folder + "/history.bin cannot be read (cannot open it: Permission denied)";
            }},
        {"a missing store whose backup is a folder",
            [](const std::string& folder) {
                fs::create_directory(folder + "/history.bin.bak");
                return "the backup " + folder
                    + "/history.bin.bak of the draw history cannot be read (it is a folder, not a file)";
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        OpenToAll(dir.path());
        const std::string folder = dir.File("lumostake");
        fs::create_directory(folder);
        OpenToAll(folder);
        WriteText(dir.File("new.csv"), "1997-02-27,1,2,3,4,5,6\n");
        WriteText(dir.File("script.txt"), SaveNewDrawScript());
        const std::string why = c.make(folder);
        const std::set<std::string> before = dir.Names();
        const std::set<std::string> storeBefore = NamesIn(folder);
        for (const std::vector<std::string>& arguments : ReadingRuns(dir)) {
            SCOPED_TRACE(arguments[0] + " " + arguments.back());
            const ToolRun run = RunTool(arguments, {}, [&dir] {
                ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
                AsAUserWhomModesHold();
            });
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                "lumostake-cli " + arguments[0] + ": " + why
                    + "; nothing was done, since the built-in history would stand in for it\n");
            EXPECT_EQ(dir.Names(), before);
            EXPECT_EQ(NamesIn(folder), storeBefore);
        }
    }
}

// A --history FILE that is not there: the verbs that only read refuse it as
// a command-line error, since the built-in history would give a
// right-looking wrong answer to a mistyped name; replay and import use the
// built-in history, say so, and their first save creates FILE.
TEST(ToolHistory, AMissingHistoryFileIsAnErrorUnlessTheVerbSaves)
{
    TempDir dir;
    const std::string missing = dir.File("mistyped.bin");
    WriteText(dir.File("new.csv"), "1997-02-27,1,2,3,4,5,6\n");
    WriteText(dir.File("script.txt"), SaveNewDrawScript());
    for (std::vector<std::string> arguments : ReadingRuns(dir)) {
        arguments.insert(arguments.end(), {"--history", missing});
        SCOPED_TRACE(arguments[0] + " " + arguments[arguments.size() - 3]);
        const ToolRun run = RunTool(arguments);
        const bool saves = arguments[0] == "replay" || arguments[0] == "import";
        if (!saves) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "lumostake-cli " + arguments[0] + ": --history " + missing + ": no such file\n");
            EXPECT_FALSE(fs::exists(dir.File("out")));
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
            "lumostake-cli " + arguments[0] + ": " + missing
                + " does not exist yet: the built-in history is used, and the first save creates it\n");
        // The dry run saves nothing; the first save creates the file, which
        // the next run then reads.
        if (fs::exists(missing)) {
            fs::remove(missing);
            fs::remove(missing + ".lock");
        }
    }
}

// Every line a verb writes on standard error starts with the verb's name,
// but for the usage that follows a fault of the command line.
TEST(ToolHistory, EveryMessageOfAVerbStartsWithItsName)
{
    TempDir dir;
    const std::string store = dir.File("history.bin");
    WriteBuiltinStore(store);
    WriteText(dir.File("bad.csv"), "1997-02-27,1,2,3,4,5,37\n1997-02-28,x\n");
    WriteText(dir.File("script.txt"), "draw 99999\n");
    WriteText(dir.File("late.txt"), "state\ndraw 9999\n");
    const std::vector<std::vector<std::string>> runs = {
        {"replay", dir.File("script.txt"), "--history", store},
        {"replay", dir.File("late.txt"), "--history", store},
        {"replay", dir.File("missing.txt"), "--history", store},
        {"replay", "--frob"},
        {"render", "overdue", "--history", store, "--png", dir.path()},
        {"import", dir.File("bad.csv"), "--history", store},
        {"import", dir.File("bad.csv"), "--history", dir.File("new.bin")},
        {"export", "--history", store, "--output", store + ".bak"},
        {"stats", "frob"},
        {"check", "-1", "2", "3", "4", "5", "6"},
        {"chance", "--history", dir.File("missing.bin")},
    };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const ToolRun run = RunTool(arguments);
        EXPECT_NE(run.status, 0);
        ASSERT_FALSE(run.err.empty());
        const std::string verb = "lumostake-cli " + arguments[0];
        std::istringstream lines(run.err);
        bool usage = false;
        for (std::string line; std::getline(lines, line);) {
            usage = usage || line.starts_with("usage: ");
            if (!usage) {
                EXPECT_EQ(line.rfind(verb + ": ", 0), 0u) << line;
            }
        }
    }
}

} // namespace
} // namespace lumostake::testing
