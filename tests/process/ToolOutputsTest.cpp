// SPDX-License-Identifier: GPL-3.0-or-later
// The outputs of the headless tool run as a process: no output (export
// --output, --png, --trace) replaces the draw history store or a file kept
// beside it, nor a file the user may not write; an output that fails after a
// save says what was saved.

#include "data/HistoryFile.h"
#include "process/ReplaySupport.h"
#include "resources/Resources.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

// A store with every file a store keeps beside it: the backup of an earlier
// save, the lock, an invalid store kept aside, and links to them.
struct StoreFolder {
    TempDir dir;
    std::string store = dir.File("history.bin");
    std::string script = dir.File("script.txt");

    StoreFolder()
    {
        OpenedHistory opened = OpenNamedHistory(store, BuiltinHistoryBytes());
        EXPECT_EQ(opened.store.Save(BuiltinHistory()), std::nullopt);
        EXPECT_EQ(opened.store.Save(LongHistory(2300)), std::nullopt);
        WriteText(store + ".invalid-20260101-000000", "kept aside");
        WriteText(script, "press 1003\nstate\n");
        fs::create_symlink(store + ".bak", dir.File("link-to-backup"));
        fs::create_hard_link(store + ".bak", dir.File("another-name-of-the-backup"));
        fs::create_symlink(store, dir.File("link-to-store"));
    }
    // Every file in the folder with what it holds (a link as where it leads).
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const std::string& name : dir.Names()) {
            const fs::path path = dir.File(name);
            contents[name] = fs::is_symlink(path) ? "-> " + fs::read_symlink(path).string() : ReadWhole(path);
        }
        return contents;
    }
};

TEST(ToolOutputs, NoOutputReplacesAFileOfTheStore)
{
    const StoreFolder folder;
    const std::string& store = folder.store;
    const std::string backup = "the backup of the draw history store " + store;
    const struct {
        std::string output;
        std::string role;
    } targets[] = {
        {store + ".bak", backup},
        {store + ".lock", "the lock of the draw history store " + store},
        {store + ".new", "a file that a save of the draw history store " + store + " writes"},
        {store + ".bak.new", "a file that a save of the draw history store " + store + " writes"},
        {store + ".invalid-20260101-000000", "an invalid draw history kept aside beside the store " + store},
        {folder.dir.File("link-to-backup"), backup},
        {folder.dir.File("another-name-of-the-backup"), backup},
    };
    // Each output of each verb, the store named by its own name and through
    // a link (its files lie beside the file the link leads to).
    const auto runs = [&folder](const std::string& output, const std::string& history) {
        return std::vector<std::vector<std::string>>{
            {"export", "--history", history, "--output", output},
            {"replay", folder.script, "--history", history, "--png", output},
            {"replay", folder.script, "--history", history, "--trace", output},
            {"render", "overdue", "--history", history, "--png", output},
        };
    };
    const std::map<std::string, std::string> before = folder.Contents();
    for (const auto& target : targets) {
        for (const std::string& history : {store, folder.dir.File("link-to-store")}) {
            for (const std::vector<std::string>& arguments : runs(target.output, history)) {
                SCOPED_TRACE(
                    arguments[0] + " " + arguments[arguments.size() - 2] + " " + target.output + " on " + history);
                const ToolRun run = RunTool(arguments);
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(run.err,
                    "lumostake-cli " + arguments[0] + ": cannot write " + target.output + ": it is " + target.role
                        + "\n");
                EXPECT_EQ(folder.Contents(), before);
            }
        }
    }
}

// Without --history the user's own store is the one whose files no output
// replaces.
TEST(ToolOutputs, NoOutputReplacesAFileOfTheUsersStore)
{
    TempDir data;
    const std::string store = data.File("lumostake/history.bin");
    fs::create_directories(data.File("lumostake"));
    WriteText(store + ".bak", "the backup");
    const auto user = [&data] { ::setenv("XDG_DATA_HOME", data.path().c_str(), 1); };
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"export", "--output", store + ".bak"},
             {"render", "random", "--png", store + ".bak"}}) {
        SCOPED_TRACE(arguments[0]);
        const ToolRun run = RunTool(arguments, {}, user);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
            "lumostake-cli " + arguments[0] + ": cannot write " + store
                + ".bak: it is the backup of the draw history store " + store + "\n");
        EXPECT_EQ(ReadWhole(store + ".bak"), "the backup");
    }
}

// A file the user may not write is not replaced, although its folder would
// allow the rename, as a shell's redirection would not open it; an export
// that cannot write its output exits 1, as its help says, and the replay
// 2, nothing having been done.
TEST(ToolOutputs, AFileTheUserMayNotWriteIsNotReplaced)
{
    TempDir dir;
    OpenToAll(dir.path());
    const std::string store = dir.File("history.bin");
    WriteBuiltinStore(store);
    const std::string locked = dir.File("locked.csv");
    WriteText(locked, "not yours to replace\n");
    ::chmod(locked.c_str(), 0444);
    WriteText(dir.File("script.txt"), "state\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"export", "--history", store, "--output", locked}, 1},
        {{"replay", dir.File("script.txt"), "--history", store, "--trace", locked}, 2},
        {{"render", "overdue", "--history", store, "--png", locked}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const ToolRun run = RunTool(c.arguments, {}, AsAUserWhomModesHold);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "lumostake-cli " + c.arguments[0] + ": cannot write " + locked + ": Permission denied\n");
        EXPECT_EQ(ReadWhole(locked), "not yours to replace\n");
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "locked.csv", "script.txt"}));
    }
}

TEST(ToolOutputs, AnExportThatCannotWriteItsOutputExitsOne)
{
    TempDir dir;
    const std::string store = dir.File("history.bin");
    WriteBuiltinStore(store);
    fs::create_directory(dir.File("folder"));
    const struct {
        std::string output;
        std::string why;
    } cases[] = {
        {dir.File("missing/draws.csv"), "No such file or directory"},
        {dir.File("folder"), "it is a folder"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolRun run = RunTool({"export", "--history", store, "--output", c.output});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "lumostake-cli export: cannot write " + c.output + ": " + c.why + "\n");
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"folder", "history.bin"}));
    }
}

// An output that fails after the script saved a draw: status 1 and the draw
// named, since status 2 says that nothing was done and a second run would
// enter the draw again. Without a save the failure is status 2.
TEST(ToolOutputs, AnOutputThatFailsAfterASaveNamesWhatWasSaved)
{
    TempDir dir;
    const std::string store = dir.File("history.bin");
    WriteText(dir.File("entry.txt"), SaveNewDrawScript());
    const ToolRun saved = RunTool({"replay", dir.File("entry.txt"), "--history", store, "--png", "/dev/full"});
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.err,
        "lumostake-cli replay: " + store
            + " does not exist yet: the built-in history is used, and the first save creates it\n"
              "lumostake-cli replay: cannot write /dev/full: No space left on device\n"
              "lumostake-cli replay: the draw of history index 2215 (1 9 17 25 33 36) was saved in "
            + store + " before the run stopped\n");
    const HistoryLoad load = LoadHistoryFile(store);
    ASSERT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
    EXPECT_EQ(load.history.drawCount(), 2216);

    // The trace fails before any event, so nothing is saved.
    const ToolRun first = RunTool({"replay", dir.File("entry.txt"), "--history", store, "--trace", "/dev/full"});
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(first.err, "lumostake-cli replay: cannot write /dev/full: No space left on device\n");
    EXPECT_EQ(LoadHistoryFile(store).history.drawCount(), 2216);
}

} // namespace
} // namespace lumostake::testing
