// SPDX-License-Identifier: GPL-3.0-or-later
// What a start finds besides a valid store: an invalid store, no store but
// a backup, a store that cannot be read, a symbolic link; and a start killed
// while it recovers.

#include "HistoryFileSupport.h"
#include "support/RandomKills.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumostake::testing {
namespace {

// Appends a draw to history and saves it through the store; the new history.
DrawHistory SaveAnother(OpenedHistory& opened, const DrawHistory& history, std::uint8_t first)
{
    // first may be at most 31, because the draw takes six consecutive numbers and 36 is the
    // highest allowed: 10 gives 10 to 15, 20 gives 20 to 25.
    DrawHistory more = history;
    const std::uint8_t n = first;
    // The checks here are EXPECT and not ASSERT because a fatal assertion needs a function
    // returning void, and this one returns the history. A failed save therefore does not stop the
    // caller.
    EXPECT_EQ(
        more.AppendDraw(DrawRecord{{n, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2),
            static_cast<std::uint8_t>(n + 3), static_cast<std::uint8_t>(n + 4), static_cast<std::uint8_t>(n + 5)}}),
        std::nullopt);
    EXPECT_EQ(opened.store.Save(more), std::nullopt);
    return more;
}

// The draws of history are all in the store file at path, with later ones
// after them.
void ExpectDrawsKept(const std::string& path, const DrawHistory& history)
{
    // The draws are compared one by one, not the whole files, because an appended draw also
    // changes the header and a ring slot. A fatal failure here ends this helper alone; a caller
    // that must stop wraps the call in ASSERT_NO_FATAL_FAILURE.
    const HistoryLoad load = LoadHistoryFile(path);
    ASSERT_EQ(load.status, Status::Loaded) << load.reason;
    // The count comes first, so that the loop below never asks the loaded history for an index it
    // does not have.
    ASSERT_GE(load.history.drawCount(), history.drawCount());
    for (int i = 0; i < history.drawCount(); ++i) {
        ASSERT_EQ(load.history.HistoryDraw(i), history.HistoryDraw(i)) << "history index " << i;
    }
}

TEST(HistoryFileRecovery, AnInvalidUserStoreIsPutAsideAndTheBackupUsed)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    // It takes two saves to get a backup: the first creates the file, the second turns that
    // version into the .bak.
    Store(path, StateB());
    Store(path, StateC()); // the backup holds B
    Bytes broken = BytesOf(StateC());
    // Byte 1 is the cycle count of the header. With 7 the header gives 7 x 182 + 32 = 1306 draws,
    // while the file holds 2216, so the loader rejects record 0.
    broken[1] = 7;
    WriteFile(path, broken);

    OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history);
    // B tells the sources apart: the built-in history lacks its last draw, and C has other numbers
    // in it.
    EXPECT_EQ(BytesOf(*opened.history), BytesOf(StateB()));
    EXPECT_EQ(opened.problem, "");
    const std::vector<std::string> aside = NamesStartingWith(dir, "history.bin.invalid-");
    ASSERT_EQ(aside.size(), 1u);
    // The name carries the time of the start, which the test cannot know, so its length alone is
    // compared. A name with a counter such as -2 after the time would be longer and fail here.
    EXPECT_EQ(aside[0].size(), std::string("history.bin.invalid-20261222-131500").size()) << aside[0];
    EXPECT_EQ(ReadFile(dir.File(aside[0])), broken);
    // The reason is matched up to drawCount; the numbers after it are covered by the loader's own
    // tests.
    EXPECT_NE(opened.notice.find("The draw history " + path + " is not valid (record 0: drawCount"), std::string::npos)
        << opened.notice;
    EXPECT_NE(opened.notice.find("it was kept as " + dir.File(aside[0]) + ", and the backup " + path
                  + ".bak is used and is the store again."),
        std::string::npos)
        << opened.notice;
    EXPECT_EQ(opened.notice.find('\n'), std::string::npos);

    // The backup is the store again, for this run and the next start.
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    // A save is refused when the file is no longer the one that was read. Putting the backup back
    // must therefore count as this store's own change, or this first save after a recovery would
    // fail.
    ASSERT_EQ(opened.store.Save(StateC()), std::nullopt);
    EXPECT_EQ(ReadFile(path), BytesOf(StateC()));
    EXPECT_EQ(ReadFile(opened.store.BackupPath()), BytesOf(StateB()));
    EXPECT_EQ(ReadFile(dir.File(aside[0])), broken);
    EXPECT_FALSE(fs::exists(path + ".bak.new"));
}

TEST(HistoryFileRecovery, AnInvalidUserStoreWithoutAValidBackupGivesTheBuiltinHistory)
{
    const struct {
        const char* name;
        bool backup;
    } cases[] = {{"no backup", false}, {"an invalid backup", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.bin");
        // Seven bytes are one record and one byte more, so the size alone makes the file invalid.
        const Bytes broken(7, 1);
        WriteFile(path, broken);
        if (c.backup) {
            // Twelve bytes are two whole records, so this file passes the check for whole records
            // and fails the one for the smallest size. The two reasons in the notice can then not
            // be mixed up.
            WriteFile(path + ".bak", Bytes(12, 0));
        }

        OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
        ASSERT_TRUE(opened.history);
        EXPECT_EQ(BytesOf(*opened.history), BuiltinTable());
        const std::vector<std::string> aside = NamesStartingWith(dir, "history.bin.invalid-");
        // This has to be fatal, since aside[0] is read from here on.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir.File(aside[0])), broken);
        const std::string kept = "The draw history " + path
            + " is not valid (7 bytes are not a whole number of 6-byte records); it was kept as " + dir.File(aside[0]);
        if (c.backup) {
            // The invalid backup is kept too: a later save would replace it.
            const std::vector<std::string> backupAside = NamesStartingWith(dir, "history.bin.bak.invalid-");
            ASSERT_EQ(backupAside.size(), 1u);
            EXPECT_EQ(ReadFile(dir.File(backupAside[0])), Bytes(12, 0));
            EXPECT_EQ(opened.notice,
                kept + ", its backup " + path
                    + ".bak is not valid either (12 bytes are fewer than the 2190 of the header, the ring of 182 "
                      "draws and 182 draws of history) and was kept as "
                    + dir.File(backupAside[0]) + ", and the built-in history is used.");
        } else {
            EXPECT_EQ(opened.notice, kept + ", and the built-in history is used.");
        }
        // The built-in history is used from memory and not written out: after the start neither
        // name exists, until a save creates the store.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + ".bak"));

        // The first save creates the store; the kept file stays as it is.
        ASSERT_EQ(opened.store.Save(StateB()), std::nullopt);
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
        EXPECT_EQ(ReadFile(dir.File(aside[0])), broken);
    }
}

TEST(HistoryFileRecovery, EveryInvalidUserStoreIsKeptUnderItsOwnName)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    std::vector<Bytes> broken;
    // The three files are {1}, {2, 2} and {3, 3, 3}, none a whole number of records. The starts
    // follow each other so quickly that they can fall within one second, where a name made from
    // the time alone would be taken already and an earlier file lost.
    for (std::uint8_t k = 1; k <= 3; ++k) {
        broken.push_back(Bytes(k, k));
        WriteFile(path, broken.back());
        EXPECT_TRUE(OpenUserHistory(path, BuiltinBytes()).history);
    }
    const std::vector<std::string> aside = NamesStartingWith(dir, "history.bin.invalid-");
    ASSERT_EQ(aside.size(), 3u);
    std::set<Bytes> kept;
    for (const std::string& name : aside) {
        kept.insert(ReadFile(dir.File(name)));
    }
    // Sets are compared because the order of the names does not matter; a file that had been
    // overwritten would be missing from kept.
    EXPECT_EQ(kept, std::set<Bytes>(broken.begin(), broken.end()));
}

TEST(HistoryFileRecovery, ANamedInvalidFileIsAnErrorAndLeftAsItIs)
{
    TempDir dir;
    const std::string path = dir.File("mine.bin");
    Bytes broken = BuiltinTable();
    // Record 2000 is history index 1817, after the header and the 182 ring slots. That draw is too
    // old to be in the ring, so header and ring still agree and the number 37 is the sole defect.
    PutRecord(broken, 2000, {1, 2, 3, 4, 5, 37});
    WriteFile(path, broken);

    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    EXPECT_FALSE(opened.history);
    EXPECT_EQ(opened.problem, path + ": record 2000: number 37 is outside 1..36");
    // The store object exists even though no history was loaded, and it has to refuse by itself: a
    // save would replace a file the user named and may want to repair.
    const std::optional<std::string> refused = opened.store.Save(StateB());
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, path + " is not a valid draw history; nothing is saved into it");
    EXPECT_EQ(ReadFile(path), broken);
    // No lock file either, so the refusal comes before the save touches the folder.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"mine.bin"}));
}

TEST(HistoryFileRecovery, AMissingStoreWithAValidBackupUsesTheBackupAndKeepsItsDraws)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    Store(path, StateB());
    Store(path, StateC()); // the backup holds B
    fs::remove(path); // the store deleted by hand

    OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history);
    EXPECT_EQ(BytesOf(*opened.history), BytesOf(StateB()));
    EXPECT_EQ(opened.notice,
        "The draw history " + path + " is missing; its backup " + path + ".bak is used and is the store again.");
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    // The backup became the store instead of being copied, so there is no .bak until the next save
    // makes one.
    EXPECT_FALSE(fs::exists(path + ".bak"));

    // Two saves later the backup's draws are still there; the next start says nothing.
    const DrawHistory once = SaveAnother(opened, *opened.history, 10);
    SaveAnother(opened, once, 20);
    ExpectDrawsKept(path, StateB());
    ExpectDrawsKept(path + ".bak", once);
    EXPECT_EQ(OpenUserHistory(path, BuiltinBytes()).notice, "");
}

TEST(HistoryFileRecovery, AMissingStoreWithAnInvalidBackupKeepsTheBackupAside)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    // There is no store file at all here, just a backup of two records, far below the 365 of the
    // smallest history.
    WriteFile(path + ".bak", Bytes(12, 3));

    OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history);
    EXPECT_EQ(BytesOf(*opened.history), BuiltinTable());
    const std::vector<std::string> aside = NamesStartingWith(dir, "history.bin.bak.invalid-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir.File(aside[0])), Bytes(12, 3));
    EXPECT_EQ(opened.notice,
        "The draw history " + path + " is missing and its backup " + path
            + ".bak is not valid (12 bytes are fewer than the 2190 of the header, the ring of 182 draws and 182 "
              "draws of history); the backup was kept as "
            + dir.File(aside[0]) + ", and the built-in history is used.");
    // Two saves do not touch it.
    const DrawHistory once = SaveAnother(opened, *opened.history, 10);
    SaveAnother(opened, once, 20);
    EXPECT_EQ(ReadFile(dir.File(aside[0])), Bytes(12, 3));
}

TEST(HistoryFileRecovery, ANamedStoreFallsBackOnItsValidBackupOnly)
{
    TempDir dir;
    const std::string path = dir.File("mine.bin");
    Store(path, StateB());
    Store(path, StateC());
    fs::remove(path);

    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history) << opened.problem;
    EXPECT_EQ(BytesOf(*opened.history), BytesOf(StateB()));
    EXPECT_EQ(opened.notice,
        "The draw history " + path + " is missing; its backup " + path + ".bak is used and is the store again.");
    EXPECT_EQ(ReadFile(path), BytesOf(StateB()));

    // A missing file whose backup is invalid is an error, and both are left
    // as they are.
    fs::remove(path);
    WriteFile(path + ".bak", Bytes(7, 1));
    OpenedHistory refused = OpenNamedHistory(path, BuiltinBytes());
    EXPECT_FALSE(refused.history);
    EXPECT_EQ(refused.problem,
        path + " does not exist, and its backup " + path
            + ".bak is not valid: 7 bytes are not a whole number of 6-byte records");
    // Save returns the reason of a failure, so a true value means that it was refused.
    EXPECT_TRUE(refused.store.Save(StateC()));
    // The lock file is left from the saves at the start of the test. No name with .invalid-
    // appears: a named store's files are not set aside.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"mine.bin.bak", "mine.bin.lock"}));
    EXPECT_EQ(ReadFile(path + ".bak"), Bytes(7, 1));
}

// Runs body in a child process that is killed when it takes longer than
// seconds; its exit code, or -1 when it did not end by itself.
template <typename Body> int InChildWithin(unsigned seconds, Body body)
{
    // The alarm signal is not handled, so it kills the child if body hangs. The child leaves
    // through _exit, which neither runs the exit handlers nor flushes the output buffers it
    // inherited from the test process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit codes are 0 to 255, so -1 cannot be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A store that cannot be read, of whatever kind, is left exactly as it is:
// the built-in history is used and saving is refused. None of them blocks.
TEST(HistoryFileRecovery, AStoreThatCannotBeReadIsNeverSetAsideOrReplaced)
{
    struct Case {
        const char* name;
        // Makes the unreadable thing; the path of the store.
        std::function<std::string(const TempDir&)> make;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"a pipe",
            [](const TempDir& dir) {
                // Opening a pipe for reading waits until somebody opens it for writing, which
                // nobody does here; a loader that opened it plainly would hang.
                EXPECT_EQ(::mkfifo(dir.File("history.bin").c_str(), 0600), 0);
                return dir.File("history.bin");
            },
            "not a regular file"},
        {"a folder",
            [](const TempDir& dir) {
                fs::create_directory(dir.File("history.bin"));
                return dir.File("history.bin");
            },
            "it is a folder, not a file"},
        {"a link to a device",
            [](const TempDir& dir) {
                // Reading /dev/zero never reaches an end, so a loader that reads whatever the link
                // leads to would not return.
                fs::create_symlink("/dev/zero", dir.File("history.bin"));
                return dir.File("history.bin");
            },
            "not a regular file"},
        {"a file as the data folder",
            [](const TempDir& dir) {
                // A regular file stands where a folder is needed, and the system answers "Not a
                // directory" and not "No such file". The store must then not count as missing,
                // which would promise a first save that cannot work.
                WriteFile(dir.File("share"), Bytes(3, 1));
                return dir.File("share/lumostake/history.bin");
            },
            "cannot examine it: Not a directory"},
    };
    ASSERT_TRUE(fs::is_character_file("/dev/zero"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.make(dir);
        // The backup is valid, so a start that took the store for missing or invalid would use it
        // and change the folder. In the last case it is not beside the store and just has to stay.
        WriteFile(dir.File("history.bin.bak"), BytesOf(StateB()));
        const std::set<std::string> names = dir.Names();
        const int code = InChildWithin(20, [&] {
            OpenedHistory opened = OpenUserHistory(path, BuiltinBytes());
            // For a link the messages name what it leads to, not the link.
            const std::string shown = fs::is_symlink(path) ? "/dev/zero" : path;
            // Everything is folded into one result because a failed EXPECT in the child would be
            // recorded in the child's memory and lost; just the exit code reaches the test.
            const bool right = opened.history && BytesOf(*opened.history) == BuiltinTable()
                && opened.notice
                    == "The draw history " + shown + " cannot be read (" + c.why
                        + "); it was left as it is, the built-in history is used and no draw can be saved."
                && opened.store.Save(StateC())
                    == "the draw history " + shown + " cannot be read (" + c.why + "), so nothing is saved";
            // A named store gives no built-in history in its place: the same reason becomes a
            // problem and the history stays empty.
            OpenedHistory named = OpenNamedHistory(path, BuiltinBytes());
            const bool refused = !named.history && named.problem == shown + ": " + c.why;
            return right && refused ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << (code < 0 ? "the start blocked" : "the start did not say why or did not refuse");
        EXPECT_EQ(dir.Names(), names);
        EXPECT_EQ(ReadFile(dir.File("history.bin.bak")), BytesOf(StateB()));
    }
}

TEST(HistoryFileRecovery, ALinkAsTheStoreStaysALinkAndItsTargetIsReplaced)
{
    const struct {
        const char* name;
        bool relative;
        bool dangling;
    } cases[] = {{"an absolute link", false, false}, {"a relative link", true, false}, {"a dangling link", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.File("real"));
        fs::create_directory(dir.File("share"));
        const std::string target = dir.File("real/draws.bin");
        const std::string link = dir.File("share/history.bin");
        if (!c.dangling) {
            Store(target, StateB());
        }
        // A relative link is resolved from the folder that holds it, here share, and not from the
        // working directory of the process.
        fs::create_symlink(c.relative ? "../real/draws.bin" : target, link);

        OpenedHistory opened = OpenUserHistory(link, BuiltinBytes());
        ASSERT_TRUE(opened.history);
        EXPECT_EQ(opened.notice, "");
        // The weak form is needed for the dangling link, whose target does not exist yet.
        EXPECT_EQ(fs::weakly_canonical(opened.store.path()), fs::path(target));
        EXPECT_EQ(BytesOf(*opened.history), c.dangling ? BuiltinTable() : BytesOf(StateB()));
        const DrawHistory once = SaveAnother(opened, *opened.history, 10);
        // The second save gives the dangling case a backup too, as its first save merely creates
        // the target.
        SaveAnother(opened, once, 20);

        EXPECT_TRUE(fs::is_symlink(link));
        ExpectDrawsKept(target, once);
        ExpectDrawsKept(target + ".bak", once);
        EXPECT_EQ(fs::directory_iterator(dir.File("share"))->path().filename(), "history.bin");
        // The lock lies beside the target, so a copy that opens the file through the link and one
        // that opens it directly meet at the same lock.
        EXPECT_TRUE(fs::exists(target + ".lock"));
        // The next start reads it through the link.
        OpenedHistory next = OpenUserHistory(link, BuiltinBytes());
        ASSERT_TRUE(next.history);
        // once has the draw 10 to 15; the second save added 20 to 25, hence one more.
        EXPECT_EQ(next.history->drawCount(), once.drawCount() + 1);
    }
}

// An invalid store with a valid backup (the user's draws), the start that
// recovers it killed at random moments: the next start always has the
// user's draws, and keeps them through the saves that follow.
TEST(HistoryFileRecovery, AStartKilledAtAnyMomentOfARecoveryLosesNoDraw)
{
    TempDir dir;
    const std::string path = dir.File("history.bin");
    const Bytes user = BytesOf(StateB());
    // Each attempt starts from the same two files, so whatever an earlier kill left behind is
    // removed first.
    const auto setUp = [&] {
        for (const std::string& name : dir.Names()) {
            fs::remove(dir.File(name));
        }
        WriteFile(path, Bytes(7, 1));
        WriteFile(path + ".bak", user);
    };

    RandomKills killer(20261224);
    int kills = 0;
    int untouched = 0; // the invalid store still in place
    int between = 0; // no store, the backup in place
    int restored = 0;
    // The cap of 3000 attempts ends the loop even if most starts finish before they are killed;
    // the check after the loop then reports too few kills.
    for (int attempt = 0; kills < 200 && attempt < 3000; ++attempt) {
        setUp();
        // The whole opening is in the returned function because the recovery happens while
        // opening. The test of killed saves opens in the outer function instead, and returns just
        // the save.
        const RandomKills::Outcome outcome = killer.Run([&] {
            return std::function<bool()>([&] { return OpenUserHistory(path, BuiltinBytes()).history.has_value(); });
        });
        if (outcome == RandomKills::Outcome::Finished) {
            ASSERT_EQ(BytesOf(*OpenUserHistory(path, BuiltinBytes()).history), user);
            continue;
        }
        ASSERT_EQ(outcome, RandomKills::Outcome::Killed) << "attempt " << attempt;
        ++kills;
        // A missing file has to be sorted out first: ReadFile gives no bytes for it, and it would
        // be counted as untouched.
        if (!fs::exists(path)) {
            ++between;
        } else if (ReadFile(path) == user) {
            ++restored;
        } else {
            ++untouched;
        }

        // This start meets whatever the kill left and has to finish the recovery from there,
        // whichever of the three states it is.
        OpenedHistory next = OpenUserHistory(path, BuiltinBytes());
        ASSERT_TRUE(next.history);
        ASSERT_EQ(BytesOf(*next.history), user) << "attempt " << attempt << ": " << next.notice;
        // The saves run after every tenth kill, 20 times in 200, to show that a store recovered in
        // two goes can also be saved into.
        if (kills % 10 == 0) {
            const DrawHistory once = SaveAnother(next, *next.history, 10);
            SaveAnother(next, once, 20);
            // The helper's fatal failure would otherwise end just the helper and the loop would go
            // on.
            ASSERT_NO_FATAL_FAILURE(ExpectDrawsKept(path, StateB()));
        }
    }
    EXPECT_GE(kills, 200);
    // The spread over the three states depends on timing, so it is printed for the reader and not
    // checked.
    std::printf("%d recovering starts killed: %d before the store was set aside, %d between, %d after the backup "
                "was restored\n",
        kills, untouched, between, restored);
}

} // namespace
} // namespace lumostake::testing
