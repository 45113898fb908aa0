// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryFileSupport.h"
#include "support/RandomKills.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumostake::testing {
namespace {

// The largest history: draws appended up to the last index the calendar serves.
DrawHistory Largest()
{
    DrawHistory history = StateA();
    for (int i = history.drawCount(); i <= DrawHistory::kLastDrawIndex; ++i) {
        // n runs from 1 to 31, so n + 5 never exceeds 36. The first appended index, 2215, gives 15
        // and the draw 15 to 20.
        const auto n = static_cast<std::uint8_t>(i % 31 + 1);
        EXPECT_EQ(
            history.AppendDraw(DrawRecord{{n, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2),
                static_cast<std::uint8_t>(n + 3), static_cast<std::uint8_t>(n + 4), static_cast<std::uint8_t>(n + 5)}}),
            std::nullopt);
    }
    return history;
}

TEST(HistoryFile, TheLoaderRejectsBrokenFilesWithTheirReason)
{
    const Bytes builtin = BuiltinTable();
    // Every edit works on a fresh copy of the built-in table, so a case has its own defect and no
    // other.
    const auto edited = [&](auto edit) {
        Bytes bytes = builtin;
        edit(bytes);
        return bytes;
    };
    Bytes oneTooMany = BytesOf(Largest());
    // The largest file is 1 + 182 + 32763 = 32946 records, or 197676 bytes; one record more makes
    // 197682. The header is not adjusted, yet the reason names the size, which is therefore
    // checked before the header.
    oneTooMany.insert(oneTooMany.end(), {1, 2, 3, 4, 5, 6});
    // record is -1 when the file as a whole is at fault, 0 for the header, and otherwise the
    // record counted from the start of the file. The built-in table has 2398 records: the header,
    // 182 ring slots and 2215 draws, as 12 x 182 + 31. A cycle count of 13 claims 13 x 182 + 31 =
    // 2397 draws instead.
    const struct {
        const char* name;
        Bytes bytes;
        int record;
        std::string reason;
    } cases[] = {
        {"empty", {}, -1, "the file is empty"},
        {"one byte", {31}, -1, "1 bytes are not a whole number of 6-byte records"},
        {"not a multiple of six", edited([](Bytes& b) { b.push_back(0); }), -1,
            "14389 bytes are not a whole number of 6-byte records"},
        {"too small", Bytes(builtin.begin(), builtin.begin() + std::ptrdiff_t{6} * 364), -1,
            "2184 bytes are fewer than the 2190 of the header"},
        {"too large", oneTooMany, -1, "197682 bytes are more than the 197676 of the largest draw history"},
        {"header says more draws", edited([](Bytes& b) { b[1] = 13; }), 0,
            "drawCount 2397 (cycleCount 13 x 182 + ringPosition 31) does not match the 2215 records"},
        {"header says fewer draws", edited([](Bytes& b) { b.resize(b.size() - 6); }), 0,
            "drawCount 2215 (cycleCount 12 x 182 + ringPosition 31) does not match the 2214 records"},
        {"ringPosition 0", edited([](Bytes& b) { b[0] = 0; }), 0, "ringPosition 0 is outside 1..182"},
        {"reserved header byte", edited([](Bytes& b) { b[4] = 1; }), 0, "reserved header byte 4 is 1, not 0"},
        {"ring against history", edited([](Bytes& b) {
             // The draw is valid in itself, but slot 31 is where the ring position points, so it
             // must equal the last draw: index 2214, which is record 183 + 2214 = 2397.
             PutRecord(b, 31, {1, 2, 3, 4, 5, 6});
         }),
            31, "ring slot 31 holds 1 2 3 4 5 6 but history index 2214 (record 2397) is 3 8 24 25 29 34"},
        {"unsorted", edited([](Bytes& b) {
             // Record 183 is the first draw of the history. It and the three after it are too old
             // to be in the ring, so editing them cannot cause a ring mismatch that would hide the
             // reason wanted here.
             PutRecord(b, 183, {2, 3, 10, 8, 26, 29});
         }),
            183, "record 183: numbers not in ascending order"},
        {"repeated", edited([](Bytes& b) {
             // Two equal numbers side by side are not ascending either, but the loader has to name
             // the repeat.
             PutRecord(b, 184, {5, 7, 18, 18, 26, 33});
         }),
            184, "record 184: number 18 appears twice"},
        {"0 among numbers", edited([](Bytes& b) {
             // A zero in front keeps the order ascending, so the order check cannot catch it; the
             // five other numbers keep the record from being a blank.
             PutRecord(b, 185, {0, 12, 13, 15, 24, 32});
         }),
            185, "record 185: 0 among the numbers of a draw that is not a blank"},
        {"37", edited([](Bytes& b) {
             PutRecord(b, 186, {3, 7, 13, 20, 22, 37});
         }),
            186, "record 186: number 37 is outside 1..36"},
        {"a ring slot unsorted", edited([](Bytes& b) {
             // The unsorted slot differs from the sorted draw in the history as well. The order is
             // reported, so the numbers of a record are checked before the ring is compared.
             PutRecord(b, 32, {4, 8, 9, 18, 30, 27});
         }),
            32, "record 32: numbers not in ascending order"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryLoad parsed = ParseHistory(c.bytes);
        EXPECT_EQ(parsed.status, Status::Invalid);
        EXPECT_EQ(parsed.record, c.record);
        // The cases hold the telling part of a reason, not always all of it, so it is searched
        // for. The file's reason below is compared whole, as the parser's with the path in front.
        EXPECT_NE(parsed.reason.find(c.reason), std::string::npos) << parsed.reason;

        const std::string path = dir.File("broken.bin");
        WriteFile(path, c.bytes);
        const HistoryLoad loaded = LoadHistoryFile(path);
        EXPECT_EQ(loaded.status, Status::Invalid);
        EXPECT_EQ(loaded.record, c.record);
        EXPECT_EQ(loaded.reason, path + ": " + parsed.reason);
    }
}

TEST(HistoryFile, TheLoaderReadsValidFilesAndTellsAMissingOne)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    EXPECT_EQ(LoadHistoryFile(path).status, Status::Missing);

    // The three sizes go from the built-in table to the largest file, so both the upper limit
    // itself and ordinary files are accepted.
    for (const DrawHistory& history : {StateA(), StateB(), Largest()}) {
        WriteFile(path, BytesOf(history));
        const HistoryLoad loaded = LoadHistoryFile(path);
        ASSERT_EQ(loaded.status, Status::Loaded) << loaded.reason;
        EXPECT_EQ(BytesOf(loaded.history), BytesOf(history));
        EXPECT_EQ(loaded.history.drawCount(), history.drawCount());
    }

    // A folder where the file should be cannot be read; it is not an
    // invalid store.
    fs::create_directory(dir.File("folder.bin"));
    const HistoryLoad folder = LoadHistoryFile(dir.File("folder.bin"));
    EXPECT_EQ(folder.status, Status::Unreadable);
    EXPECT_EQ(folder.reason, dir.File("folder.bin") + ": it is a folder, not a file");
}

// Gives the number of bytes this process has had from read calls so far, or -1 where the kernel
// does not offer the counter. It includes data served from the page cache, so a read cannot hide
// there.
long ReadCharacters()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    // The file is made of pairs of a name with its colon and a number, which the two extractions
    // take apart; the loop ends at the end of the file or at a pair that does not parse.
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

TEST(HistoryFile, AOneGigabyteFileIsRejectedByItsSizeWithoutReadingIt)
{
    TempDir dir;
    const std::string path = dir.File("huge.bin");
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // 1 << 30 is the 1073741824 of the expected reason.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0); // sparse: no block is written
        ::close(fd);
    }
    const long before = ReadCharacters();
    const HistoryLoad loaded = LoadHistoryFile(path);
    const long after = ReadCharacters();
    EXPECT_EQ(loaded.status, Status::Invalid);
    EXPECT_EQ(loaded.record, -1);
    EXPECT_EQ(loaded.reason,
        path
            + ": 1073741824 bytes are more than the 197676 of the largest draw history (history indices "
              "0..32762)");
    // Without the counter the check is left out and the verdict above has to do. The limit leaves
    // room for the counter's own text but not for a loader that reads up to the largest valid
    // size, 197676 bytes, before it gives up.
    if (before >= 0) {
        // Only the kernel's counter file itself was read in between.
        EXPECT_LT(after - before, 4096) << "the loader read the file";
    }
}

TEST(HistoryFile, TheLargestHistoryLoadsAndRefusesAnotherDraw)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    DrawHistory largest = Largest();
    EXPECT_EQ(largest.drawCount(), 32763);
    Store(path, largest);
    // This ties the constant to the real format: 32946 records of 6 bytes.
    EXPECT_EQ(fs::file_size(path), kLargestHistoryFile);

    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history) << opened.problem;
    EXPECT_EQ(opened.history->drawCount(), 32763);
    // Index 32762 is taken, so the next draw would need 32763. The refusal must leave the history
    // as it was, which the count below confirms.
    const std::optional<std::string> refused = opened.history->AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("32762"), std::string::npos) << *refused;
    EXPECT_EQ(opened.history->drawCount(), 32763);
}

TEST(HistoryFile, SavesRoundTripAndKeepOneBackupGeneration)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");

    // No file: the built-in history, and the first save creates the file.
    OpenedHistory first = OpenNamedHistory(path, BuiltinBytes());
    ASSERT_TRUE(first.history);
    EXPECT_EQ(BytesOf(*first.history), BuiltinTable());
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(first.notice, "");
    // fresh tells a history that came from no file from one that was read; the second opening
    // below finds the file and is not fresh.
    EXPECT_TRUE(first.fresh);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(first.store.Save(StateB()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    // A first save has no earlier version to keep, so there is no backup and KeptBackup says so.
    EXPECT_FALSE(fs::exists(first.store.BackupPath()));
    EXPECT_FALSE(first.store.KeptBackup());

    // The same process saves again: the version before is the backup.
    ASSERT_EQ(first.store.Save(StateC()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateC()));
    EXPECT_EQ(ReadFile(first.store.BackupPath()), BytesOf(StateB()));
    EXPECT_TRUE(first.store.KeptBackup());

    // A new process reads what was saved and keeps one generation only.
    OpenedHistory second = OpenNamedHistory(path, BuiltinBytes());
    ASSERT_TRUE(second.history);
    EXPECT_FALSE(second.fresh);
    EXPECT_EQ(BytesOf(*second.history), BytesOf(StateC()));
    // After this save B is gone from the disk: the store is A and its backup is C.
    ASSERT_EQ(second.store.Save(StateA()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateA()));
    EXPECT_EQ(ReadFile(second.store.BackupPath()), BytesOf(StateC()));
    // The lock file stays after a save and is part of the normal state of the folder; the two .new
    // files are not.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
}

TEST(HistoryFile, ASaveKeepsThePermissionsOfTheStore)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    Store(path, StateA());
    // A save writes a new file and puts it in place of the old one, so the mode has to be carried
    // over. Otherwise a history the user made private would get default permissions at the next
    // save.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    Store(path, StateB());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(HistoryFile, ASaveRefusesATableWhoseHeaderDoesNotMatchItsSize)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    Store(path, StateA());
    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    // Takes the table by value, so the caller's bytes are not changed.
    const auto withHeader = [](Bytes bytes, std::uint8_t ringPosition) {
        bytes[0] = ringPosition;
        return bytes;
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::string reason;
    } cases[] = {
        {"a draw more than its header says", withHeader(BytesOf(StateB()), 31),
            "the draw history to save is not valid: its header (ringPosition 31, cycleCount 12) does not match its "
            "2216 draws"},
        {"ringPosition 0", withHeader(BuiltinTable(), 0),
            "the draw history to save is not valid: its header (ringPosition 0, cycleCount 12) does not match its "
            "2215 draws"},
        {"not whole records", Bytes(BuiltinTable().size() + 1, 0),
            "the draw history to save is not valid: 14389 bytes are not a whole number of 6-byte records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DrawHistory accepts these bytes without complaint, so Save is the last place that can
        // keep them off the disk.
        EXPECT_EQ(opened.store.Save(DrawHistory(c.bytes)), c.reason);
        EXPECT_EQ(ReadFile(path), BuiltinTable());
    }
}

// A save killed part way leaves NAME.new, NAME.bak.new or NAME.bak as a second
// name of NAME; the next save starts from any of them and leaves only NAME,
// the previous version as NAME.bak, and the lock.
TEST(HistoryFile, ASaveClearsWhatAKilledSaveLeftBehind)
{
    // The flags give the order of a save: NAME.new is written, NAME.bak.new is linked to the store
    // and renamed to NAME.bak, and then NAME.new takes the store's name. A kill leaves what was
    // done up to there.
    const struct {
        const char* name;
        bool partialNew;
        bool linkedBakNew;
        bool linkedBak;
    } cases[] = {
        {"killed while writing NAME.new", true, false, false},
        {"killed after linking NAME.bak.new", true, true, false},
        {"killed after renaming the backup", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.bin");
        // The old backup C differs from the store A, so the check below can tell whether the
        // backup was really renewed.
        Store(path, StateC());
        Store(path, StateA());
        if (c.partialNew) {
            WriteFile(path + ".new", Bytes(100, 9));
        }
        if (c.linkedBakNew) {
            ASSERT_EQ(::link(path.c_str(), (path + ".bak.new").c_str()), 0);
        }
        if (c.linkedBak) {
            // link fails if the name exists, so the old backup goes first.
            fs::remove(path + ".bak");
            // Store and backup are now one file under two names. The next save must not rely on
            // renaming another link of it over NAME.bak: rename does nothing when both names are
            // the same file, and NAME.bak.new would be left behind.
            ASSERT_EQ(::link(path.c_str(), (path + ".bak").c_str()), 0);
        }
        Store(path, StateB());
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
        EXPECT_EQ(ReadFile(path + ".bak"), BuiltinTable());
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
    }
}

TEST(HistoryFile, ANamedFileInAMissingFolderCannotBeSaved)
{
    TempDir dir;
    const std::string path = dir.File("gone/history.bin");
    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    // A missing folder looks like a missing store, so the opening succeeds with the built-in
    // history and the problem shows up at the save.
    ASSERT_TRUE(opened.history);
    const std::optional<std::string> failed = opened.store.Save(StateB());
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("No such file or directory"), std::string::npos) << *failed;
    // A named path may be mistyped, and no folder is made for it. The user store does create its
    // folders.
    EXPECT_FALSE(fs::exists(dir.File("gone")));

    // The folder removed after the store was read.
    fs::create_directory(dir.File("later"));
    const std::string later = dir.File("later/history.bin");
    Store(later, StateA());
    OpenedHistory reopened = OpenNamedHistory(later, BuiltinBytes());
    fs::remove_all(dir.File("later"));
    EXPECT_TRUE(reopened.store.Save(StateB()));
    EXPECT_FALSE(fs::exists(dir.File("later")));
}

TEST(HistoryFile, TheUserStoreCreatesItsFoldersOnTheFirstSave)
{
    TempDir dir;
    const std::string path = dir.File("share/lumostake/history.bin");
    OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history);
    EXPECT_EQ(BytesOf(*opened.history), BuiltinTable());
    EXPECT_EQ(opened.notice, "");
    // A start that saves nothing leaves no trace on the disk.
    EXPECT_FALSE(fs::exists(dir.File("share")));
    ASSERT_EQ(opened.store.Save(StateB()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    // The folder is open to its owner alone. The mask drops special bits such as the set-group-ID
    // bit, which a new folder can inherit from its parent.
    EXPECT_EQ(fs::status(dir.File("share/lumostake")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(HistoryFile, ALockedStoreRefusesASecondWriter)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    Store(path, StateA());
    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());

    // Another writer holds the lock.
    const int other = ::open(opened.store.LockPath().c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // The save must return at once: waiting for the lock would hang this test, as the holder is
    // the test itself.
    const std::optional<std::string> refused = opened.store.Save(StateB());
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused,
        "the draw history is being saved by another copy of the analyzer (" + opened.store.LockPath() + " is locked)");
    EXPECT_EQ(ReadFile(path), BuiltinTable());
    // Nothing is written before the lock is held, or two writers could work on the same NAME.new.
    EXPECT_FALSE(fs::exists(path + ".new"));

    // Once it lets go, the save goes through.
    ::close(other);
    EXPECT_EQ(opened.store.Save(StateB()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
}

TEST(HistoryFile, AStoreChangedByAnotherCopyIsNotOverwritten)
{
    const struct {
        const char* name;
        bool existing;
    } cases[] = {{"an existing store", true}, {"no store yet", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.bin");
        if (c.existing) {
            Store(path, StateA());
        }
        // Both copies read the same state before either saves, so the lock cannot help: the saves
        // come one after the other. What protects the draws is that a save compares the store with
        // what it read.
        OpenedHistory mine = OpenNamedHistory(path, BuiltinBytes());
        OpenedHistory theirs = OpenNamedHistory(path, BuiltinBytes());
        ASSERT_EQ(theirs.store.Save(StateB()), std::nullopt);

        // Without a store, mine has read nothing, and the file that has appeared since counts as a
        // change too.
        const std::optional<std::string> refused = mine.store.Save(StateC());
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused,
            path
                + " was changed by another copy of the analyzer after this one read it; nothing was saved, so that "
                  "its draws are not lost (start the analyzer again to see them)");
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
        // The other copy goes on saving.
        EXPECT_EQ(theirs.store.Save(StateC()), std::nullopt);
    }
}

// Runs body in a child process; its exit code.
template <typename Body> int InChild(Body body)
{
    // The child keeps changes to limits and signals away from the test process; what it finds out
    // comes back as its exit code, or -1 if a signal ended it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HistoryFile, AFailedWriteLeavesTheOldStoreAndSaysWhy)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    // Saved twice, so that there is a backup to survive the failure as well.
    Store(path, StateA());
    Store(path, StateA());
    const std::string reasonFile = dir.File("reason.txt");

    // A file-size limit makes the write of the new file stop part way.
    const int code = InChild([&] {
        OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with "File too large" and Save can report that.
        std::signal(SIGXFSZ, SIG_IGN);
        // The new table is 2399 records, 14394 bytes, so the write is cut off at 4096. The reason,
        // written later to its own file, is short enough for the same limit.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<std::string> failed = opened.store.Save(StateB());
        // 1 means that the save claimed success, 2 that its reason could not be passed on.
        if (!failed) {
            return 1;
        }
        const int fd = ::open(reasonFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written = ::write(fd, failed->data(), failed->size()) == static_cast<ssize_t>(failed->size());
        ::close(fd);
        return written ? 0 : 2;
    });
    ASSERT_EQ(code, 0) << "the save did not report its failure";
    const Bytes reason = ReadFile(reasonFile);
    EXPECT_EQ(std::string(reason.begin(), reason.end()), "cannot write " + path + ".new: File too large");
    // Removed before the folder is listed below, where it would count as a leftover.
    fs::remove(reasonFile);

    const HistoryLoad loaded = LoadHistoryFile(path);
    ASSERT_EQ(loaded.status, Status::Loaded);
    EXPECT_EQ(BytesOf(loaded.history), BuiltinTable());
    EXPECT_EQ(ReadFile(path + ".bak"), BuiltinTable());
    // NAME.new is missing from the list: a save that fails but is not killed removes its partial
    // file itself.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
}

TEST(HistoryFile, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewStore)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    const Bytes a = BytesOf(StateA());
    const Bytes b = BytesOf(StateB());
    Store(path, StateA());

    RandomKills killer(20261222);
    int kills = 0;
    int seenA = 0;
    int seenB = 0;
    for (int attempt = 0; kills < 200 && attempt < 3000; ++attempt) {
        const RandomKills::Outcome outcome = killer.Run([&] {
            // Shared ownership keeps the opened store alive until the returned function runs, and
            // lets that function call Save, which it could not do on a copy held as a constant
            // capture.
            auto opened = std::make_shared<OpenedHistory>(OpenNamedHistory(path, BuiltinBytes()));
            return std::function<bool()>([opened] { return opened->history && !opened->store.Save(StateB()); });
        });
        // A save that reports an error counts as a failure even right after a kill, so leftovers
        // and the dead process's lock must not stop the next one.
        ASSERT_NE(outcome, RandomKills::Outcome::Failed) << "attempt " << attempt << ": the save failed";
        kills += outcome == RandomKills::Outcome::Killed ? 1 : 0;

        // Loaded without opening a store, so that no recovery can put a damaged file right before
        // it is looked at.
        const HistoryLoad loaded = LoadHistoryFile(path);
        ASSERT_EQ(loaded.status, Status::Loaded) << "attempt " << attempt << ": " << loaded.reason;
        const Bytes found = BytesOf(loaded.history);
        ASSERT_TRUE(found == a || found == b) << "attempt " << attempt;
        if (found == a) {
            ++seenA;
        } else {
            ++seenB;
            // Back to A, so that the next attempt changes the store again. After an attempt that
            // left A nothing is cleaned up, and the next save has to cope with the leftovers.
            Store(path, StateA());
        }
    }
    EXPECT_GE(kills, 200);
    std::printf(
        "%d saves killed; the store held the old version %d times, the new one %d times\n", kills, seenA, seenB);

    // The next save clears what the killed ones left.
    Store(path, StateB());
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
}

// The files beside a store that are the store's own, by their names; a
// name that only starts like one is none of them.
TEST(HistoryFile, TheStoresOwnFilesAreKnownByTheirNames)
{
    // No such file is created: the role follows from the names alone.
    const std::string store = "/data/lumostake/history.bin";
    const struct {
        const char* name = "";
        // Empty for a name that is none of the store's. history.bin.csv and history.binary share
        // its beginning and must not be claimed.
        std::optional<std::string> role;
    } cases[] = {
        {"history.bin", "the draw history store itself"},
        {"history.bin.bak", "the backup of the draw history store " + store},
        {"history.bin.lock", "the lock of the draw history store " + store},
        {"history.bin.new", "a file that a save of the draw history store " + store + " writes"},
        {"history.bin.bak.new", "a file that a save of the draw history store " + store + " writes"},
        {"history.bin.invalid-20260101-120000", "an invalid draw history kept aside beside the store " + store},
        {"history.bin.invalid-20260101-120000-2", "an invalid draw history kept aside beside the store " + store},
        {"history.bin.bak.invalid-20260101-120000", "an invalid draw history kept aside beside the store " + store},
        {"history.bin.csv", std::nullopt},
        {"history.binary", std::nullopt},
        {"history.bin.", std::nullopt},
        {"history.bak", std::nullopt},
        {"history", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreFileRole(store, c.name), c.role);
    }
}

} // namespace
} // namespace lumostake::testing
