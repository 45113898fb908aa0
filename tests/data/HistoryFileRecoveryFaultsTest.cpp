// SPDX-License-Identifier: GPL-3.0-or-later
// Every call that the start makes on the file system when it opens and
// recovers the store, failed in turn: what the program is told, what is
// left on the disk, and what the next start finds.

#include "HistoryFileFaultsSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumostake::testing {
namespace {

// The user's store opened in a fresh folder that setUp prepared, call
// failAt (from 1; 0 for none) of the opening failing with EIO.
struct Opening {
    // The order of these members matters. path is built from dir, and the opened store goes on
    // making its calls on files when it saves. Members are destroyed in reverse order, so opened
    // goes before files, and the folder goes last.
    TempDir dir;
    std::string path = dir.File("history.bin");
    FailingFileSystem files;
    std::optional<OpenedHistory> opened;

    Opening(const std::function<void(const TempDir&)>& setUp, int failAt)
        : files(failAt, EIO)
    {
        // setUp gets only the folder and not the failing double, so the calls it makes are not
        // counted: failAt 1 is the first call of the opening itself.
        setUp(dir);
        opened = OpenUserHistory(path, BuiltinBytes(), files);
    }
    // With D for the folder and * for the time stamp, notices from different folders and seconds
    // can be compared with one fixed text.
    std::string Notice() const { return Symbolic(opened->notice, dir); }
    // n counts from 0 while failAt counts from 1, so the call that fails under failAt n + 1 is
    // Call(n).
    std::string Call(std::size_t n) const { return Symbolic(files.calls()[n], dir); }
};

// The start of the program on a valid store: a failing call makes the store
// unreadable, which is left exactly as it is and refuses every save.
TEST(HistoryFileRecoveryFaults, AStoreThatCannotBeReadIsLeftAsItIsAndRefusesSaves)
{
    // The rows stand in the order of the calls, so row n is call n + 1 of the opening. A message
    // holds only the reason, which the checks below wrap in the notice, the refusal to save and
    // the problem of a named store. It is empty for Close, because the bytes have been read by
    // then and the history can be used.
    const std::vector<FailingCall> calls = {
        {"Lstat D/history.bin", std::string("cannot examine it: ") + kIo},
        {"Stat D/history.bin", std::string("cannot examine it: ") + kIo},
        {"Open D/history.bin", std::string("cannot open it: ") + kIo},
        {"Fstat", std::string("cannot examine it: ") + kIo},
        {"Read", std::string("cannot read it: ") + kIo},
        {"Close", ""},
    };
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const FailingCall& call = calls[n];
        SCOPED_TRACE(call.call);
        TempDir dir;
        const std::string path = dir.File("history.bin");
        Store(path, StateB());
        // Taken before the opening, so that the comparison further down also notices a lock, a
        // backup or a file put aside that the failed opening would have added.
        const std::set<std::string> names = dir.Names();

        // Only this one call fails and later ones go through. The refusal of Save below therefore
        // comes from what the opening found, not from a second fault.
        FailingFileSystem files(static_cast<int>(n) + 1, EIO);
        OpenedHistory opened = OpenUserHistory(path, BuiltinBytes(), files);
        // If the opening made fewer than n + 1 calls, nothing would have failed and calls()[n]
        // would be out of range, so the test must stop here.
        ASSERT_TRUE(files.failed());
        EXPECT_EQ(Symbolic(files.calls()[n], dir), call.call);
        ASSERT_TRUE(opened.history);
        // For the user's store the reason goes into unreadable and notice, and a history is there
        // in any case. problem is filled when a named store is refused, as checked at the end of
        // the loop.
        EXPECT_EQ(opened.problem, "");
        if (call.message.empty()) {
            EXPECT_EQ(BytesOf(*opened.history), BytesOf(StateB()));
            EXPECT_EQ(opened.notice, "");
            EXPECT_EQ(opened.unreadable, "");
            continue;
        }
        EXPECT_EQ(BytesOf(*opened.history), BuiltinTable());
        // The built-in history stands in for a store that is there: the tool
        // refuses to answer from it.
        EXPECT_EQ(opened.unreadable, "the draw history " + path + " cannot be read (" + call.message + ")");
        EXPECT_FALSE(opened.fresh);
        EXPECT_EQ(opened.notice,
            "The draw history " + path + " cannot be read (" + call.message
                + "); it was left as it is, the built-in history is used and no draw can be saved.");
        EXPECT_EQ(opened.store.Save(StateC()),
            "the draw history " + path + " cannot be read (" + call.message + "), so nothing is saved");
        EXPECT_EQ(dir.Names(), names);
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));

        // A named store that cannot be read is an error.
        FailingFileSystem named(static_cast<int>(n) + 1, EIO);
        // The named store is read by the same calls up to the failing one, so the same n gives the
        // same reason. Here no built-in history stands in: history stays empty, and Save refuses
        // with a text of its own.
        OpenedHistory refused = OpenNamedHistory(path, BuiltinBytes(), named);
        EXPECT_FALSE(refused.history);
        EXPECT_EQ(refused.problem, path + ": " + call.message);
        EXPECT_EQ(refused.store.Save(StateC()), path + " cannot be read; nothing is saved into it");
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    }
}

TEST(HistoryFileRecoveryFaults, ALinkThatCannotBeReadLeavesTheStoreAsItIs)
{
    TempDir dir;
    const std::string target = dir.File("target.bin");
    const std::string link = dir.File("history.bin");
    Store(target, StateB());
    // The target is relative, so it is looked up from the link's own folder and stays inside the
    // test's directory.
    fs::create_symlink("target.bin", link);
    FailingFileSystem files(2, EIO); // Lstat of the link, then its ReadLink
    OpenedHistory opened = OpenUserHistory(link, BuiltinBytes(), files);
    EXPECT_EQ(Symbolic(files.calls()[1], dir), "ReadLink D/history.bin");
    EXPECT_EQ(opened.notice,
        "The draw history " + link + " cannot be read (cannot read the symbolic link " + link + ": " + kIo
            + "); it was left as it is, the built-in history is used and no draw can be saved.");
    // Save returns a message when it refuses and nullopt when it has saved, so a true value here
    // means that nothing was written.
    EXPECT_TRUE(opened.store.Save(StateC()));
    // A rename onto the link's own name would have turned it into an ordinary file, so the link is
    // checked as well as its target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), BytesOf(StateB()));
}

// What the start finds and does when one call of the recovery of an invalid
// store with a valid backup fails, and what the next start finds: the
// backup's draws, whatever failed.
TEST(HistoryFileRecoveryFaults, EveryFailingCallOfARecoveryKeepsTheBackupReachable)
{
    // The invalid store is 7 bytes long: one record of 6 and 1 byte over. The size alone shows
    // this, which is why the table has no Read of the store between its Fstat and its Close.
    const std::string invalid = "The draw history D/history.bin is not valid (7 bytes are not a whole number of "
                                "6-byte records)";
    const std::string kept = invalid + "; it was kept as D/history.bin.invalid-*";
    const std::string recovered = kept + ", and the backup D/history.bin.bak is used and is the store again.";
    const auto unreadable = [](const std::string& why) {
        return "The draw history D/history.bin cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    // The backup could be read before the step that failed, so its draws are used. The invalid
    // file still has the store's name, though, and saving is refused so as not to replace it.
    const auto notAside = [&](const std::string& why) {
        return invalid + " and could not be put aside (" + why
            + "), so it was left as it is; the backup D/history.bin.bak is used and no draw can be saved.";
    };
    // By this point the invalid store has already been renamed, so the folder holds only the
    // backup and the file put aside. The next start then sees a missing store and restores it from
    // the backup.
    const auto backupUnreadable = [&](const std::string& why) {
        return kept + ", its backup D/history.bin.bak cannot be read (" + why
            + ") and was left as it is, so the built-in history is used and no draw can be saved.";
    };
    // A std::string, because a literal and the const char* kIo cannot be joined with +.
    const std::string io = kIo;
    // The notice, and whether the run uses the backup's draws (else the
    // built-in ones) and may save.
    struct Expected {
        const char* call;
        std::string notice;
        bool backupDraws;
        bool saves;
    };
    // Names repeat, so a row is known by its place: Fstat is call 4, 8, 15 and 21. Calls 6 to 10
    // read the backup for the first time, and their failure changes nothing, because calls 19 to
    // 23 read it again under the lock and that reading decides. Once the backup has been renamed
    // to the store, a failure to flush the folder or to close a descriptor does not change the
    // notice.
    const std::vector<Expected> calls = {
        {"Lstat D/history.bin", unreadable("cannot examine it: " + io), false, false},
        {"Stat D/history.bin", unreadable("cannot examine it: " + io), false, false},
        {"Open D/history.bin", unreadable("cannot open it: " + io), false, false},
        {"Fstat", unreadable("cannot examine it: " + io), false, false},
        {"Close", recovered, true, true},
        // The backup is read before the lock is taken, and again under it.
        {"Stat D/history.bin.bak", recovered, true, true},
        {"Open D/history.bin.bak", recovered, true, true},
        {"Fstat", recovered, true, true},
        {"Read", recovered, true, true},
        {"Close", recovered, true, true},
        {"Open D/history.bin.lock", notAside("cannot open the lock D/history.bin.lock: " + io), true, false},
        {"Flock", notAside("cannot lock D/history.bin.lock: " + io), true, false},
        // The store read once more under the lock.
        {"Stat D/history.bin", unreadable("cannot examine it: " + io), false, false},
        {"Open D/history.bin", unreadable("cannot open it: " + io), false, false},
        {"Fstat", unreadable("cannot examine it: " + io), false, false},
        {"Close", recovered, true, true},
        {"Lstat D/history.bin.invalid-*", notAside("cannot examine D/history.bin.invalid-*: " + io), true, false},
        {"Rename D/history.bin D/history.bin.invalid-*", notAside("cannot rename D/history.bin: " + io), true, false},
        {"Stat D/history.bin.bak", backupUnreadable("cannot examine it: " + io), false, false},
        {"Open D/history.bin.bak", backupUnreadable("cannot open it: " + io), false, false},
        {"Fstat", backupUnreadable("cannot examine it: " + io), false, false},
        {"Read", backupUnreadable("cannot read it: " + io), false, false},
        {"Close", recovered, true, true},
        {"Rename D/history.bin.bak D/history.bin",
            kept + ", and the backup D/history.bin.bak is used (it could not be made the store again: " + io + ").",
            true, true},
        {"Open D", recovered, true, true},
        {"Fsync", recovered, true, true},
        {"Close", recovered, true, true},
        {"Close", recovered, true, true},
    };
    // The second Store makes B the backup and C the store; the seven bytes of value 1 then
    // overwrite C. So only B can be recovered, and finding B's draws proves that they came from
    // the backup.
    const auto setUp = [](const TempDir& dir) {
        const std::string path = dir.File("history.bin");
        Store(path, StateB());
        Store(path, StateC());
        WriteFile(path, Bytes(7, 1));
    };
    {
        // The run without a fault must make exactly the calls of the table, in order. This is what
        // lets the loop below take row n for call n + 1, and a new call without a row shows up
        // here.
        const Opening all(setUp, 0);
        EXPECT_EQ(all.Notice(), recovered);
        EXPECT_EQ(SymbolicCalls(all.files, all.dir), CallsOf(calls));
    }
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const Expected& call = calls[n];
        SCOPED_TRACE(std::to_string(n + 1) + ": " + call.call);
        Opening run(setUp, static_cast<int>(n) + 1);
        const TempDir& dir = run.dir;
        const std::string& path = run.path;
        OpenedHistory& opened = *run.opened;
        ASSERT_TRUE(run.files.failed());
        EXPECT_EQ(run.Call(n), call.call);
        EXPECT_EQ(run.Notice(), call.notice);
        ASSERT_TRUE(opened.history);
        EXPECT_EQ(BytesOf(*opened.history), call.backupDraws ? BytesOf(StateB()) : BuiltinTable());
        // Only the refusals are tried. A save that went through would put C in the store, where
        // the next start must find B's draws.
        if (!call.saves) {
            EXPECT_TRUE(opened.store.Save(StateC()));
        }

        // The next start finds the backup's draws, and keeps them through two
        // saves.
        OpenedHistory next = OpenUserHistory(path, BuiltinBytes());
        ASSERT_TRUE(next.history);
        // This holds whichever call failed: either the invalid store is still in place and the
        // whole recovery runs again, or it is already aside and the backup is restored, or the
        // backup has become the store.
        ASSERT_EQ(BytesOf(*next.history), BytesOf(StateB())) << next.notice;
        // Two saves are needed because each one turns the previous store into the backup. After
        // the second, neither file is the old backup any more, so B's draws survive only if the
        // saves were built on them.
        DrawHistory more = *next.history;
        ASSERT_EQ(more.AppendDraw(DrawRecord{{2, 4, 6, 8, 10, 12}}), std::nullopt);
        ASSERT_EQ(next.store.Save(more), std::nullopt);
        ASSERT_EQ(more.AppendDraw(DrawRecord{{3, 5, 7, 9, 11, 13}}), std::nullopt);
        ASSERT_EQ(next.store.Save(more), std::nullopt);
        const HistoryLoad last = LoadHistoryFile(path);
        ASSERT_EQ(last.status, Status::Loaded);
        // Of the 2218 draws two were appended here, which leaves 2216 from B. Counted from 0, B's
        // last is 2215, the draw 1 to 6, and the new ones follow it.
        EXPECT_EQ(last.history.HistoryDraw(2215), (DrawRecord{{1, 2, 3, 4, 5, 6}}));
        EXPECT_EQ(last.history.drawCount(), 2218);
        // The invalid store is kept, under its own name or aside.
        std::vector<std::string> invalidFiles = NamesStartingWith(dir, "history.bin.invalid-");
        // Even where the first run could not put the invalid store aside, the next start has done
        // so by now, so a file with this prefix is expected for every row. ADD_FAILURE does not
        // end the test, hence the else that guards invalidFiles[0].
        if (invalidFiles.empty()) {
            ADD_FAILURE() << "the invalid store is gone";
        } else {
            EXPECT_EQ(ReadFile(dir.File(invalidFiles[0])), Bytes(7, 1));
        }
    }
}

// A start that finds no store but a valid backup: the backup is restored,
// and a failing call never loses it.
TEST(HistoryFileRecoveryFaults, EveryFailingCallOfARestoreKeepsTheBackupReachable)
{
    const std::string io = kIo;
    const std::string restored
        = "The draw history D/history.bin is missing; its backup D/history.bin.bak is used and is the store again.";
    const auto backupUnreadable = [](const std::string& why) {
        return "The draw history D/history.bin is missing and its backup D/history.bin.bak cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    // When the store itself cannot be examined, the start cannot tell that it is missing. It
    // reports it as unreadable and does not turn to the backup.
    const auto unreadable = [](const std::string& why) {
        return "The draw history D/history.bin cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    // Without the lock the backup is not renamed to the store. Its draws are used all the same,
    // and the run may still save.
    const std::string used = "The draw history D/history.bin is missing; its backup D/history.bin.bak is used.";
    struct Expected {
        const char* call;
        std::string notice;
        bool backupDraws;
    };
    // Unlike in the recovery, the first reading of the backup counts too: a failure in calls 3 to
    // 6 ends the restore with the built-in history. Calls 10 to 15 look for the store and read the
    // backup again under the lock, and call 16 makes the backup the store.
    const std::vector<Expected> calls = {
        {"Lstat D/history.bin", unreadable("cannot examine it: " + io), false},
        {"Stat D/history.bin", unreadable("cannot examine it: " + io), false},
        {"Stat D/history.bin.bak", backupUnreadable("cannot examine it: " + io), false},
        {"Open D/history.bin.bak", backupUnreadable("cannot open it: " + io), false},
        {"Fstat", backupUnreadable("cannot examine it: " + io), false},
        {"Read", backupUnreadable("cannot read it: " + io), false},
        {"Close", restored, true},
        {"Open D/history.bin.lock", used, true},
        {"Flock", used, true},
        {"Stat D/history.bin", unreadable("cannot examine it: " + io), false},
        {"Stat D/history.bin.bak", backupUnreadable("cannot examine it: " + io), false},
        {"Open D/history.bin.bak", backupUnreadable("cannot open it: " + io), false},
        {"Fstat", backupUnreadable("cannot examine it: " + io), false},
        {"Read", backupUnreadable("cannot read it: " + io), false},
        {"Close", restored, true},
        {"Rename D/history.bin.bak D/history.bin",
            "The draw history D/history.bin is missing; its backup D/history.bin.bak is used (it could not be made "
            "the store again: "
                + io + ").",
            true},
        {"Open D", restored, true},
        {"Fsync", restored, true},
        {"Close", restored, true},
        {"Close", restored, true},
    };
    const auto setUp = [](const TempDir& dir) {
        const std::string path = dir.File("history.bin");
        Store(path, StateB());
        Store(path, StateC());
        fs::remove(path); // deleted by hand; the backup holds B
    };
    {
        const Opening all(setUp, 0);
        EXPECT_EQ(all.Notice(), restored);
        EXPECT_EQ(SymbolicCalls(all.files, all.dir), CallsOf(calls));
    }
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const Expected& call = calls[n];
        SCOPED_TRACE(std::to_string(n + 1) + ": " + call.call);
        Opening run(setUp, static_cast<int>(n) + 1);
        const std::string& path = run.path;
        OpenedHistory& opened = *run.opened;
        ASSERT_TRUE(run.files.failed());
        EXPECT_EQ(run.Call(n), call.call);
        EXPECT_EQ(run.Notice(), call.notice);
        ASSERT_TRUE(opened.history);
        EXPECT_EQ(BytesOf(*opened.history), call.backupDraws ? BytesOf(StateB()) : BuiltinTable());
        // No separate field for saving is needed here: a run that uses the backup's draws may
        // save, and one that falls back to the built-in history may not.
        if (call.backupDraws) {
            // This run saves on top of the backup's draws.
            DrawHistory more = *opened.history;
            ASSERT_EQ(more.AppendDraw(DrawRecord{{2, 4, 6, 8, 10, 12}}), std::nullopt);
            // The double's one failure is spent, so this save goes through. After a failed lock or
            // rename there is still no file under the store's name, and this save has to create
            // it.
            ASSERT_EQ(opened.store.Save(more), std::nullopt);
            ASSERT_EQ(more.AppendDraw(DrawRecord{{3, 5, 7, 9, 11, 13}}), std::nullopt);
            ASSERT_EQ(opened.store.Save(more), std::nullopt);
            const HistoryLoad last = LoadHistoryFile(path);
            ASSERT_EQ(last.status, Status::Loaded);
            EXPECT_EQ(last.history.drawCount(), 2218);
            EXPECT_EQ(last.history.HistoryDraw(2215), (DrawRecord{{1, 2, 3, 4, 5, 6}}));
        } else {
            EXPECT_TRUE(opened.store.Save(StateC()));
            // The refused run has left the backup under its own name, so a start without faults
            // can still restore B from it.
            OpenedHistory next = OpenUserHistory(path, BuiltinBytes());
            ASSERT_TRUE(next.history);
            EXPECT_EQ(BytesOf(*next.history), BytesOf(StateB())) << next.notice;
        }
    }
}

} // namespace
} // namespace lumostake::testing
