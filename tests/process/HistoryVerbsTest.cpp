// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's export and import verbs run as a process: the CSV of a
// history and its round trip, what an import stores, says and refuses, the
// faults of their command lines and of their saves, and an import killed at
// random moments.

#include "cli/VerbContext.h"
#include "cli/VerbTable.h"
#include "data/HistoryCsv.h"
#include "data/HistoryFile.h"
#include "process/ReplaySupport.h"
#include "resources/Resources.h"
#include "support/Histories.h"
#include "support/RandomKills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lumostake {
namespace {

namespace fs = std::filesystem;
using testing::BuiltinHistory;
using testing::LongHistory;
using testing::RandomKills;
using testing::ReadWhole;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;
using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> On(const std::string& store, std::vector<std::string> arguments)
{
    arguments.push_back("--history");
    arguments.push_back(store);
    return arguments;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

void SaveStore(const std::string& path, const DrawHistory& history)
{
    OpenedHistory opened = OpenNamedHistory(path, BuiltinHistoryBytes());
    ASSERT_TRUE(opened.history) << opened.problem;
    ASSERT_EQ(opened.store.Save(history), std::nullopt);
}

Bytes BytesOf(const DrawHistory& history)
{
    return Bytes(history.Bytes().begin(), history.Bytes().end());
}

// The history a store file holds; empty bytes when it holds none.
Bytes StoredBytes(const std::string& path)
{
    const HistoryLoad loaded = LoadHistoryFile(path);
    return loaded.status == HistoryLoad::Status::Loaded ? BytesOf(loaded.history) : Bytes{};
}

// The CSV of the draws after the built-in history, up to drawCount draws.
std::string NewDrawsCsv(int drawCount)
{
    const std::string all = ExportHistoryCsv(LongHistory(drawCount));
    const std::string first = "\n" + std::to_string(BuiltinHistory().drawCount()) + ",";
    return all.substr(all.find(first) + 1);
}

TEST(HistoryVerbs, ExportWritesTheWholeHistoryWhereItIsTold)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    const std::string builtin = ExportHistoryCsv(BuiltinHistory());
    ASSERT_EQ(builtin.rfind("index,date,weekday,n1,n2,n3,n4,n5,n6\n0,1991-02-04,Monday,", 0), 0u);

    // A store named that is not there is no history to export, not the
    // built-in one.
    const ToolRun missing = RunTool(On(store, {"export", "--output", dir.File("draws.csv")}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "lumostake-cli export: --history " + store + ": no such file\n");
    EXPECT_EQ(dir.Names(), std::set<std::string>{});

    // Standard output without --output and with -.
    SaveStore(store, BuiltinHistory());
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string>{"export"}, std::vector<std::string>{"export", "--output", "-"}}) {
        SCOPED_TRACE(arguments.back());
        const ToolRun run = RunTool(On(store, arguments));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, builtin);
    }

    // A file that is there is replaced whole, through a symbolic link that
    // stays a link; its mode is kept.
    const DrawHistory longer = LongHistory(3000);
    SaveStore(store, longer);
    const std::string csv = dir.File("draws.csv");
    WriteText(csv, "old text, longer than nothing\n");
    fs::permissions(csv, fs::perms(0640));
    fs::create_symlink(csv, dir.File("link.csv"));
    const ToolRun run = RunTool(On(store, {"export", "--output", dir.File("link.csv")}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadWhole(csv), ExportHistoryCsv(longer));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.csv")));
    EXPECT_EQ(fs::status(csv).permissions(), fs::perms(0640));

    // A device is written to directly.
    EXPECT_EQ(RunTool(On(store, {"export", "--output", "/dev/null"})).status, 0);
    EXPECT_EQ(dir.Names(),
        (std::set<std::string>{"draws.csv", "history.bin", "history.bin.bak", "history.bin.lock", "link.csv"}));
}

// Export, import into a store that holds only the built-in history, export
// again: the same bytes, blanks included.
TEST(HistoryVerbs, ARoundTripThroughTheToolGivesTheSameFile)
{
    const TempDir dir;
    const std::string source = dir.File("source.bin");
    const std::string target = dir.File("target.bin");
    const DrawHistory history = LongHistory(DrawHistory::kLastDrawIndex + 1);
    SaveStore(source, history);
    const std::string csv = dir.File("all.csv");
    ASSERT_EQ(RunTool(On(source, {"export", "--output", csv})).status, 0);

    const ToolRun imported = RunTool(On(target, {"import", csv}));
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err,
        "lumostake-cli import: " + target
            + " does not exist yet: the built-in history is used, and the first save creates it\n");
    EXPECT_EQ(imported.out,
        "32763 draws from 1991-02-04 to 2080-10-16: 30548 new, 2215 unchanged, 0 corrected\n"
        "30548 draws added, the history now ends on 2080-10-16\n");
    EXPECT_EQ(StoredBytes(target), BytesOf(history));
    EXPECT_EQ(RunTool(On(target, {"export"})).out, ReadWhole(csv));
}

TEST(HistoryVerbs, ImportStoresTheNewDrawsOnceAndCorrectsOnlyWhenAsked)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    const std::string file = dir.File("new.csv");
    WriteText(file, "# two more draws\ndate;n1;n2;n3;n4;n5;n6\n28.02.1997;12;7;8;9;10;11\n1997-02-27 1 2 3 4 5 6\n");
    DrawHistory after = BuiltinHistory();
    ASSERT_EQ(after.AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}}), std::nullopt);
    ASSERT_EQ(after.AppendDraw(DrawRecord{{7, 8, 9, 10, 11, 12}}), std::nullopt);
    const std::string summary = "2 draws from 1997-02-27 to 1997-02-28: ";

    // A dry run says what the import would do and writes nothing; the store
    // is not there yet.
    const std::string notYet = "lumostake-cli import: " + store
        + " does not exist yet: the built-in history is used, and the first save creates it\n";
    const ToolRun dry = RunTool(On(store, {"import", file, "--dry-run"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, summary + "2 new, 0 unchanged, 0 corrected\n");
    EXPECT_EQ(dry.err, notYet);
    EXPECT_FALSE(fs::exists(store));

    // The real import prints the same summary, then what it stored.
    const ToolRun run = RunTool(On(store, {"import", file}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, notYet);
    EXPECT_EQ(
        run.out, summary + "2 new, 0 unchanged, 0 corrected\n2 draws added, the history now ends on 1997-02-28\n");
    EXPECT_EQ(StoredBytes(store), BytesOf(after));

    // The same file again changes nothing and is no error.
    const ToolRun again = RunTool(On(store, {"import", file}));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, summary + "0 new, 2 unchanged, 0 corrected\n");
    EXPECT_EQ(StoredBytes(store), BytesOf(after));

    // Other numbers for a draw the store holds: a problem, unless corrections
    // are asked for. Standard input is read for -; dates day first with "/"
    // need their form named.
    const std::string other = "28/02/1997,7,8,9,10,11,13\n";
    const ToolRun conflict = RunTool(On(store, {"import", "-", "--date-format", "dmy"}), other);
    EXPECT_EQ(conflict.status, 2);
    EXPECT_EQ(conflict.out, "1 draw on 1997-02-28: 0 new, 0 unchanged, 0 corrected\n");
    EXPECT_EQ(conflict.err,
        "lumostake-cli import: standard input: line 1: the history has 7 8 9 10 11 12 for 1997-02-28; give "
        "--correct to replace it: 28/02/1997,7,8,9,10,11,13\n"
        "lumostake-cli import: 1 problem in standard input; nothing was imported\n");
    EXPECT_EQ(StoredBytes(store), BytesOf(after));

    const ToolRun corrected = RunTool(On(store, {"import", "-", "--date-format", "dmy", "--correct"}), other);
    EXPECT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_EQ(corrected.out,
        "1 draw on 1997-02-28: 0 new, 0 unchanged, 1 corrected\n1 draw corrected, the history now ends on "
        "1997-02-28; the history before is kept as "
            + store + ".bak\n");
    after.CorrectDraw(after.drawCount() - 1, DrawRecord{{7, 8, 9, 10, 11, 13}});
    EXPECT_EQ(StoredBytes(store), BytesOf(after));
}

// Every problem on standard error with the file's name and its line, then
// their count; nothing is stored, not even the draws without a problem.
TEST(HistoryVerbs, AFileWithProblemsNamesEachAndChangesNothing)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    SaveStore(store, BuiltinHistory());
    const std::string file = dir.File("bad.csv");
    WriteText(file,
        "1997-02-27,1,2,3,4,5,6\n"
        "1997-02-28,1,2,3,4,5,37\n"
        "1997-03-01,1,1,2,3,4,5\n"
        "1997-03-02,1,2,3,4,5\n"
        "1997-03-03,1,2,3,4,5,x\n");
    for (const char* dryRun : {"", "--dry-run"}) {
        SCOPED_TRACE(dryRun);
        std::vector<std::string> arguments = On(store, {"import", file});
        if (*dryRun != '\0') {
            arguments.push_back(dryRun);
        }
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "5 draws from 1997-02-27 to 1997-03-03: 1 new, 0 unchanged, 0 corrected\n");
        const std::string says = "lumostake-cli import: " + file;
        EXPECT_EQ(run.err,
            says + ": line 2: 37 is outside 1..36: 1997-02-28,1,2,3,4,5,37\n" + says
                + ": line 3: 1 appears twice: 1997-03-01,1,1,2,3,4,5\n" + says
                + ": line 4: 5 numbers instead of 6: 1997-03-02,1,2,3,4,5\n" + says
                + ": line 5: \"x\" is not a number: 1997-03-03,1,2,3,4,5,x\n"
                  "lumostake-cli import: 4 problems in "
                + file + "; nothing was imported\n");
        EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));
    }
}

TEST(HistoryVerbs, CommandLineFaultsExitTwoAndTouchNothing)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    SaveStore(store, BuiltinHistory());
    fs::create_symlink(store, dir.File("store-link"));
    const std::string file = dir.File("new.csv");
    WriteText(file, "1997-02-27,1,2,3,4,5,6\n");
    const std::string huge = dir.File("huge.csv");
    WriteText(huge, "");
    fs::resize_file(huge, (std::uintmax_t{16} << 20) + 1);
    fs::create_directory(dir.File("folder"));
    const auto names = dir.Names();

    const struct {
        std::vector<std::string> arguments;
        std::string says; // the first line on standard error
    } cases[] = {
        {{"import"}, "lumostake-cli import: which file of draws? (- for standard input)"},
        {{"import", file, file}, "lumostake-cli import: one file at a time, not also " + file},
        {{"import", file, "--date-format", "ydm"}, "lumostake-cli import: --date-format ydm: expected ymd, dmy or mdy"},
        {{"import", file, "--dry-run=yes"}, "lumostake-cli import: option --dry-run takes no value"},
        {{"import", file, "--frob"}, "lumostake-cli import: unknown option --frob"},
        {{"import", dir.File("missing.csv")},
            "lumostake-cli import: cannot read " + dir.File("missing.csv") + ": No such file or directory"},
        {{"import", dir.File("folder")},
            "lumostake-cli import: cannot read " + dir.File("folder") + ": it is a folder"},
        {{"import", huge},
            "lumostake-cli import: " + huge
                + " is larger than 16 MiB, which no draw history is (as CSV it is at most about 1.5 MB)"},
        {{"import", dir.File("store-link")},
            "lumostake-cli import: the file of draws and --history name the same file (" + dir.File("store-link")
                + ")"},
        {{"export", "draws.csv"}, "lumostake-cli export: unexpected argument draws.csv"},
        {{"export", "--output", dir.File("store-link")},
            "lumostake-cli export: --history and --output name the same file (" + dir.File("store-link") + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = RunTool(On(store, c.arguments));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.says);
        EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));
        EXPECT_EQ(dir.Names(), names);
    }
    // An invalid store is no history to import into.
    WriteText(dir.File("junk.bin"), "not a draw history");
    const ToolRun junk = RunTool({"import", file, "--history", dir.File("junk.bin")});
    EXPECT_EQ(junk.status, 2);
    EXPECT_EQ(ReadWhole(dir.File("junk.bin")), "not a draw history");
}

// Without --history both verbs use the desktop program's own store, which an
// import creates, and which is named when it is also the file of draws or
// the output.
TEST(HistoryVerbs, WithoutHistoryTheUsersOwnStoreIsUsed)
{
    const TempDir dir;
    const std::string data = dir.File("data");
    const std::string store = data + "/lumostake/history.bin";
    const auto userData = [&data] { ::setenv("XDG_DATA_HOME", data.c_str(), 1); };
    const std::string file = dir.File("new.csv");
    WriteText(file, "1997-02-27,1,2,3,4,5,6\n");

    const ToolRun run = RunTool({"import", file}, {}, userData);
    EXPECT_EQ(run.status, 0) << run.err;
    DrawHistory after = BuiltinHistory();
    ASSERT_EQ(after.AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}}), std::nullopt);
    EXPECT_EQ(StoredBytes(store), BytesOf(after));
    EXPECT_EQ(RunTool({"export"}, {}, userData).out, ExportHistoryCsv(after));

    const ToolRun output = RunTool({"export", "--output", store}, {}, userData);
    EXPECT_EQ(output.status, 2);
    EXPECT_EQ(output.err,
        "lumostake-cli export: the draw history " + store + " and --output name the same file (" + store + ")\n");
    const ToolRun input = RunTool({"import", store}, {}, userData);
    EXPECT_EQ(input.status, 2);
    EXPECT_EQ(input.err,
        "lumostake-cli import: the file of draws and the draw history " + store + " name the same file (" + store
            + ")\n");
    EXPECT_EQ(StoredBytes(store), BytesOf(after));
}

// A save that fails exits 1 with its reason and leaves the store and the
// output as they were.
TEST(HistoryVerbs, AFailedSaveExitsOneAndLeavesTheFilesAsTheyWere)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    SaveStore(store, BuiltinHistory());
    const std::string file = dir.File("new.csv");
    WriteText(file, NewDrawsCsv(4000));

    // Another copy of the analyzer saving.
    {
        const int lock = ::open((store + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        const ToolRun run = RunTool(On(store, {"import", file}));
        ::close(lock);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
            "lumostake-cli import: the draws were not saved: the draw history is being saved by another copy of the "
            "analyzer ("
                + store + ".lock is locked)\n");
        EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));
    }

    // A file-size limit smaller than the new store, and than the export.
    const auto limited = [] {
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const ToolRun import = RunTool(On(store, {"import", file}), {}, limited);
    EXPECT_EQ(import.signal, 0) << "killed";
    EXPECT_EQ(import.status, 1);
    EXPECT_EQ(
        import.err, "lumostake-cli import: the draws were not saved: cannot write " + store + ".new: File too large\n");
    EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));

    const std::string csv = dir.File("out.csv");
    WriteText(csv, "what was there\n");
    const ToolRun exported = RunTool(On(store, {"export", "--output", csv}), {}, limited);
    EXPECT_EQ(exported.signal, 0) << "killed";
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err.rfind("lumostake-cli export: cannot write " + csv + ": File too large", 0), 0u)
        << exported.err;
    EXPECT_EQ(ReadWhole(csv), "what was there\n");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "history.bin.lock", "new.csv", "out.csv"}));
}

// A hostile file just under the 16 MiB limit: 8,388,607 lines of "1", some
// 17 million problems. The first are named, the rest counted, within a
// memory limit of 256 MB (the whole of them took some 3 GB).
TEST(HistoryVerbs, AHostileFileIsCheckedInMemoryOfItsOwnSize)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
#endif
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    SaveStore(store, BuiltinHistory());
    const std::string file = dir.File("hostile.csv");
    std::string ones;
    ones.reserve(std::size_t{16} << 20);
    for (int i = 0; i < 8388607; ++i) {
        ones += "1\n";
    }
    WriteText(file, ones);
    const ToolRun run = RunTool(On(store, {"import", file}), {}, [] {
        const rlimit memory{std::size_t{256} << 20, std::size_t{256} << 20};
        ::setrlimit(RLIMIT_AS, &memory);
    });
    EXPECT_EQ(run.signal, 0) << "killed";
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "no draws\n");
    const std::vector<std::string> lines = testing::SplitLines(run.err);
    ASSERT_EQ(lines.size(), kKeptProblems + 2);
    EXPECT_EQ(lines[0],
        "lumostake-cli import: " + file
            + ": line 1: \"1\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY: 1");
    EXPECT_EQ(lines[kKeptProblems], "lumostake-cli import: " + file + ": ... and 16776214 more problems");
    EXPECT_EQ(lines.back(), "lumostake-cli import: 16777214 problems in " + file + "; nothing was imported");
    EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));
}

// Under any memory limit too small for an import the tool says so and exits
// 2, having stored nothing; it never ends on an uncaught allocation failure.
// Where the address space an import needs lies varies from run to run, so
// the limits around it either store the whole import or nothing.
TEST(HistoryVerbs, AnImportWithoutMemoryEnoughStoresNothingAndSaysSo)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
#endif
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    SaveStore(store, BuiltinHistory());
    const std::string file = dir.File("new.csv");
    WriteText(file, NewDrawsCsv(30000));
    const auto within = [](rlim_t bytes) {
        return [bytes] {
            const rlimit memory{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &memory);
        };
    };
    // About the least address space the import needs, to 64 KiB.
    rlim_t enough = rlim_t{256} << 20;
    rlim_t short_ = 0;
    while (enough - short_ > (rlim_t{64} << 10)) {
        const rlim_t middle = short_ + (enough - short_) / 2;
        const ToolRun run = RunTool(On(store, {"import", file, "--dry-run"}), {}, within(middle));
        (run.status == 0 ? enough : short_) = middle;
    }
    int refused = 0;
    for (rlim_t less = rlim_t{64} << 10; less <= (rlim_t{2} << 20); less += rlim_t{128} << 10) {
        SCOPED_TRACE(std::to_string(less >> 10) + " KiB short of " + std::to_string(enough >> 10) + " KiB");
        const ToolRun run = RunTool(On(store, {"import", file}), {}, within(enough - less));
        EXPECT_EQ(run.signal, 0) << run.err;
        if (run.status == 127) {
            continue; // the tool could not even be loaded
        }
        if (run.status == 0) {
            // Enough after all: the whole import, and the store as before for the next limit.
            EXPECT_EQ(StoredBytes(store), BytesOf(LongHistory(30000)));
            SaveStore(store, BuiltinHistory());
            continue;
        }
        ++refused;
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("lumostake-cli import: there is not enough memory"), std::string::npos) << run.err;
        EXPECT_EQ(StoredBytes(store), BytesOf(BuiltinHistory()));
    }
    EXPECT_GT(refused, 0) << "no limit was too small for the import";
    const ToolRun run = RunTool(On(store, {"import", file}), {}, within(enough + (rlim_t{1} << 20)));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(StoredBytes(store), BytesOf(LongHistory(30000)));
}

// An import killed at random moments, from reading the file to the end of
// its save, leaves a store that loads and holds the history from before the
// import or from after it.
TEST(HistoryVerbs, AnImportKilledAtAnyMomentLeavesTheHistoryBeforeOrAfter)
{
    const TempDir dir;
    const std::string store = dir.File("history.bin");
    const std::string file = dir.File("new.csv");
    const int drawCount = 30000;
    WriteText(file, NewDrawsCsv(drawCount));
    const Bytes before = BytesOf(BuiltinHistory());
    const Bytes after = BytesOf(LongHistory(drawCount));
    SaveStore(store, BuiltinHistory());

    const Verb* import = FindVerb("import");
    ASSERT_NE(import, nullptr);
    std::vector<std::string> words = {"lumostake-cli", "import", file, "--history", store};
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    RandomKills killer(20261224);
    int kills = 0;
    int seenBefore = 0;
    int seenAfter = 0;
    int killedInSave = 0;
    for (int attempt = 0; kills < 150 && attempt < 3000; ++attempt) {
        const RandomKills::Outcome outcome = killer.Run([&] {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            return std::function<bool()>([&] { return RunVerb(*import, argc, argv.data()) == 0; });
        });
        ASSERT_NE(outcome, RandomKills::Outcome::Failed) << "attempt " << attempt << ": the import failed";
        if (outcome == RandomKills::Outcome::Killed) {
            ++kills;
            // Its new store written but not yet in place.
            killedInSave += fs::exists(store + ".new") || fs::exists(store + ".bak.new") ? 1 : 0;
        }

        const Bytes found = StoredBytes(store);
        ASSERT_TRUE(found == before || found == after) << "attempt " << attempt;
        if (found == before) {
            ++seenBefore;
        } else {
            ++seenAfter;
            SaveStore(store, BuiltinHistory());
        }
    }
    EXPECT_GE(kills, 150);
    EXPECT_GT(seenAfter, 0);
    std::printf("%d imports killed (an import took about %.0f us), %d of them in the middle of the save; the store "
                "held the history before it %d times, after it %d times\n",
        kills, killer.Microseconds(), killedInSave, seenBefore, seenAfter);
}

} // namespace
} // namespace lumostake
