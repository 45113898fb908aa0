// Every call that the store makes on the file system, failed in turn: what
// the program is told, and what is left on the disk.

#include "FailingFileSystem.h"
#include "HistoryFileSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumostake::testing {
namespace {

// Ties each file system call of a save, a start, a recovery and a restore to one expected result.
// For the save, the recovery and the restore, a run without a failure first checks that the noted
// calls match a table row for row. Each row then gets a fresh folder and a FailingFileSystem told
// to fail the call in that row's place, so a row's position matters as much as its text. Symbolic
// turns real calls and notices into the form of the tables, and InFolder turns table messages back
// into real ones. Folders are prepared without the double, so its count begins with the opening of
// the store.
constexpr const char* kIo = "Input/output error";

// A call as the double notes it, with the test's folder written D and the
// time stamp of a kept file written *.
std::string Symbolic(const std::string& call, const TempDir& dir)
{
    std::string text = call;
    // The search begins at the front again after each replacement, so a call that names two paths,
    // such as a Rename, has both shortened. The loop ends because D does not contain the folder's
    // path; an empty path would be found for ever.
    for (std::size_t at = text.find(dir.path()); at != std::string::npos; at = text.find(dir.path())) {
        text.replace(at, dir.path().size(), "D");
    }
    const std::string kept = "invalid-";
    const std::size_t stamp = std::string("YYYYMMDD-HHMMSS").size();
    for (std::size_t at = text.find(kept); at != std::string::npos; at = text.find(kept, at + 1)) {
        // The stamp is taken to be the 15 characters after invalid-, whatever they are. A text
        // with fewer left stays as it is, and one that already has * there is passed over.
        if (text.size() >= at + kept.size() + stamp && text[at + kept.size()] != '*') {
            text.replace(at + kept.size(), stamp, "*");
        }
    }
    return text;
}

// Keeps the order and the number of the calls, because the tests compare whole sequences and find
// a failing call by its place.
std::vector<std::string> SymbolicCalls(const FailingFileSystem& files, const TempDir& dir)
{
    std::vector<std::string> calls;
    for (const std::string& call : files.calls()) {
        calls.push_back(Symbolic(call, dir));
    }
    return calls;
}

// One failing call: which it is, and the message (with D for the folder);
// empty when the failure is of no consequence.
struct FailingCall {
    // Compared as text with what Symbolic returns, so it must be spelt as the double notes the
    // call. Fsync, Fstat and Close carry no path: only the place in the table tells the flush of
    // the new file from that of the folder.
    const char* call;
    // For a save this is the whole message. For a store that cannot be read it is just the reason,
    // which the test sets into the notice, the refusal and the problem.
    std::string message;
};

// The message with the folder's path for each D that stands for it (at the
// start or after a blank, before a slash, a colon, a semicolon or a blank).
std::string InFolder(const std::string& text, const TempDir& dir)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In "cannot open the folder D: " the letter has a blank before it and a colon after it,
        // so the path goes in. A D that begins a word, as in Draw, is followed by a letter and
        // stays.
        const bool starts = i == 0 || text[i - 1] == ' ';
        const bool ends = i + 1 == text.size() || std::string("/:; ").find(text[i + 1]) != std::string::npos;
        result += text[i] == 'D' && starts && ends ? dir.path() : std::string(1, text[i]);
    }
    return result;
}

// The user's store holding A, with A as its backup; the store opened.
struct SavingStore {
    TempDir dir;
    // Built from dir, so dir must stay declared before it: members are initialized in the order of
    // their declaration.
    std::string path = dir.File("history.bin");
    std::optional<OpenedHistory> opened;

    explicit SavingStore(FileSystem& files)
    {
        // The first Store creates the file and the second turns that one into the backup, so both
        // hold A, whose bytes the tests expect to equal BuiltinTable(). Neither goes through
        // files, so neither is counted.
        Store(path, StateA());
        Store(path, StateA());
        // The store goes on using files after the opening, since the calls of its saves are noted
        // there too. The double must therefore outlive this object, which is why the tests declare
        // it first.
        opened = OpenUserHistory(path, BuiltinBytes(), files);
    }
};

// The user's store opened in a fresh folder that setUp prepared, call
// failAt (from 1; 0 for none) of the opening failing with EIO.
struct Opening {
    TempDir dir;
    std::string path = dir.File("history.bin");
    // Declared before opened so that it is destroyed after it: the opened store still refers to
    // this double when it saves.
    FailingFileSystem files;
    std::optional<OpenedHistory> opened;

    Opening(const std::function<void(const TempDir&)>& setUp, int failAt)
        : files(failAt, EIO)
    {
        // Receives the folder but not the double, so call 1 is the first call of the opening,
        // however many files setUp wrote.
        setUp(dir);
        opened = OpenUserHistory(path, BuiltinBytes(), files);
    }
    std::string Notice() const { return Symbolic(opened->notice, dir); }
    // Here n counts from 0, while failAt counts from 1: the call that fails with failAt 5 is
    // Call(4). The opening must have made more than n calls.
    std::string Call(std::size_t n) const { return Symbolic(files.calls()[n], dir); }
};

// The calls named in a table of them.
template <typename Row> std::vector<std::string> CallsOf(const std::vector<Row>& rows)
{
    // Any row type with a member named call will do, so FailingCall and the local Expected types
    // share this. The order of a table is thereby the expected sequence, and row n describes the
    // failure of call n + 1.
    std::vector<std::string> calls;
    calls.reserve(rows.size());
    for (const Row& row : rows) {
        calls.push_back(row.call);
    }
    return calls;
}

// The rename onto D/history.bin is the turning point. A failure up to and including it leaves A in
// the store and lets a later save go through. A failure to open or flush the folder after it is
// reported although B is already in place, and blocks further saves. A failure of the last two
// closes is not reported at all.
TEST(HistoryFileFaults, EveryFailingCallOfASaveIsReportedAndLeavesTheStoreAsItWas)
{
    // What the next save answers after a late failure: the store remembers that failure beyond the
    // call that had it.
    const std::string latch = "an earlier save of D/history.bin could not be completed; start the analyzer again "
                              "before saving another draw";
    const std::vector<FailingCall> calls = {
        {"Mkdir D", std::string("cannot create the folder D: ") + kIo},
        {"Open D/history.bin.lock", std::string("cannot open the lock D/history.bin.lock: ") + kIo},
        {"Flock", std::string("cannot lock D/history.bin.lock: ") + kIo},
        {"Stat D/history.bin", std::string("cannot examine D/history.bin: ") + kIo},
        {"Open D/history.bin.new", std::string("cannot create D/history.bin.new: ") + kIo},
        {"Fchmod", std::string("cannot set the permissions of D/history.bin.new: ") + kIo},
        {"Write", std::string("cannot write D/history.bin.new: ") + kIo},
        {"Fsync", std::string("cannot flush D/history.bin.new: ") + kIo},
        {"Fstat", std::string("cannot examine D/history.bin.new: ") + kIo},
        {"Close", std::string("cannot close D/history.bin.new: ") + kIo},
        {"Link D/history.bin D/history.bin.bak.new", std::string("cannot keep the backup of D/history.bin: ") + kIo},
        {"Rename D/history.bin.bak.new D/history.bin.bak",
            std::string("cannot keep the backup D/history.bin.bak: ") + kIo},
        {"Rename D/history.bin.new D/history.bin", std::string("cannot replace D/history.bin: ") + kIo},
        {"Open D", std::string("cannot open the folder D: ") + kIo + "; the draw may not have been saved"},
        {"Fsync", std::string("cannot flush the folder D: ") + kIo + "; the draw may not have been saved"},
        {"Close", ""}, // the folder's descriptor
        {"Close", ""}, // the lock's
    };

    // The calls of a save that goes through.
    {
        FailingFileSystem files;
        SavingStore store(files);
        const std::size_t opening = files.calls().size();
        ASSERT_EQ(store.opened->store.Save(StateB()), std::nullopt);
        const std::vector<std::string> all = SymbolicCalls(files, store.dir);
        // Cuts off the calls of the opening: if there are six, the comparison starts at index 6. A
        // call that is added to the save, dropped or moved shows up here.
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(opening), all.end()), CallsOf(calls));
    }

    for (std::size_t n = 0; n < calls.size(); ++n) {
        const FailingCall& call = calls[n];
        SCOPED_TRACE(std::to_string(n + 1) + ": " + call.call);
        // The calls of the start are counted first.
        FailingFileSystem counting;
        {
            SavingStore probe(counting);
        }
        // Opening an equally prepared store makes the same calls each time, so the count of a
        // probe that does not fail tells where the save begins.
        const int opening = static_cast<int>(counting.calls().size());

        // The double counts from 1 and n from 0, hence the + 1. With six calls in the opening, n =
        // 0 fails the seventh, the save's Mkdir, which is files.calls()[6].
        FailingFileSystem files(opening + static_cast<int>(n) + 1, EIO);
        SavingStore store(files);
        const std::optional<std::string> failed = store.opened->store.Save(StateB());
        ASSERT_TRUE(files.failed());
        // Makes sure that the failure hit the call the row is about; otherwise a row without a
        // message could pass because some other harmless call had failed.
        ASSERT_EQ(Symbolic(files.calls()[static_cast<std::size_t>(opening) + n], store.dir), call.call);
        // The wording of the message sorts the rows: those that end in this phrase are expected to
        // have B on the disk. Rewording it in the table alone would send them to the branch that
        // expects A.
        const bool late = call.message.find("may not have been saved") != std::string::npos;
        if (call.message.empty()) {
            EXPECT_EQ(failed, std::nullopt);
            EXPECT_EQ(ReadFile(store.path), BytesOf(StateB()));
        } else if (late) {
            // The new store is in place, but nothing more may be saved.
            EXPECT_EQ(failed, InFolder(call.message, store.dir));
            EXPECT_EQ(ReadFile(store.path), BytesOf(StateB()));
            EXPECT_EQ(store.opened->store.Save(StateC()), InFolder(latch, store.dir));
            EXPECT_EQ(ReadFile(store.path), BytesOf(StateB()));
        } else {
            EXPECT_EQ(failed, InFolder(call.message, store.dir));
            EXPECT_EQ(ReadFile(store.path), BuiltinTable());
            // Holds even when only the last rename fails and the backup has already been replaced,
            // because the new backup is a link to the store, which held A as well.
            EXPECT_EQ(ReadFile(store.path + ".bak"), BuiltinTable());
            // Nothing is left behind, and the next save goes through.
            EXPECT_EQ(store.dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
            // Unlike after a late failure, the same opened store may be used again. This save also
            // has to take the lock, so the failed one must have let go of it.
            EXPECT_EQ(store.opened->store.Save(StateB()), std::nullopt);
            EXPECT_EQ(ReadFile(store.path), BytesOf(StateB()));
        }
    }
}

// A write can fall short without an error. The double is given error number 0 for this, and the
// expected message counts bytes where the others end in the text of an error.
TEST(HistoryFileFaults, AWriteThatWritesNothingIsAFailure)
{
    FailingFileSystem counting;
    {
        SavingStore probe(counting);
    }
    // The seventh call of the save is its write.
    FailingFileSystem files(static_cast<int>(counting.calls().size()) + 7, 0);
    SavingStore store(files);
    EXPECT_EQ(store.opened->store.Save(StateB()),
        "cannot write " + store.path + ".new: only 0 of " + std::to_string(BytesOf(StateB()).size())
            + " bytes were written");
    EXPECT_EQ(ReadFile(store.path), BuiltinTable());
    EXPECT_EQ(store.dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
}

// The start of the program on a valid store: a failing call makes the store
// unreadable, which is left exactly as it is and refuses every save.
TEST(HistoryFileFaults, AStoreThatCannotBeReadIsLeftAsItIsAndRefusesSaves)
{
    // The calls in the order in which the opening reads a store. When the closing Close fails, the
    // bytes have already been read, so the draws are used and nothing is reported.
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
        const std::set<std::string> names = dir.Names();

        // No probe is needed here as it is for a save: the opening is the first thing this double
        // sees, so row n is call n + 1.
        FailingFileSystem files(static_cast<int>(n) + 1, EIO);
        OpenedHistory opened = OpenUserHistory(path, BuiltinBytes(), files);
        ASSERT_TRUE(files.failed());
        EXPECT_EQ(Symbolic(files.calls()[n], dir), call.call);
        ASSERT_TRUE(opened.history);
        // Stays empty because the user's store falls back on the built-in history; the failure is
        // told in notice and unreadable instead.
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
        // Compared with the names from before the start, so a file that the opening or the refused
        // save had added would show, as would one that was gone.
        EXPECT_EQ(dir.Names(), names);
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));

        // A named store that cannot be read is an error.
        FailingFileSystem named(static_cast<int>(n) + 1, EIO);
        // Reading a named store is expected to fail at the same places for the same reasons, but
        // here no history comes back, where the user's store gets the built-in one.
        OpenedHistory refused = OpenNamedHistory(path, BuiltinBytes(), named);
        EXPECT_FALSE(refused.history);
        EXPECT_EQ(refused.problem, path + ": " + call.message);
        EXPECT_EQ(refused.store.Save(StateC()), path + " cannot be read; nothing is saved into it");
        EXPECT_EQ(ReadFile(path), BytesOf(StateB()));
    }
}

TEST(HistoryFileFaults, ALinkThatCannotBeReadLeavesTheStoreAsItIs)
{
    TempDir dir;
    const std::string target = dir.File("target.bin");
    const std::string link = dir.File("history.bin");
    Store(target, StateB());
    // The target is relative, so it is resolved against the folder of the link, not the working
    // directory.
    fs::create_symlink("target.bin", link);
    FailingFileSystem files(2, EIO); // Lstat of the link, then its ReadLink
    OpenedHistory opened = OpenUserHistory(link, BuiltinBytes(), files);
    EXPECT_EQ(Symbolic(files.calls()[1], dir), "ReadLink D/history.bin");
    EXPECT_EQ(opened.notice,
        "The draw history " + link + " cannot be read (cannot read the symbolic link " + link + ": " + kIo
            + "); it was left as it is, the built-in history is used and no draw can be saved.");
    // A value means that the save was refused. The next two checks show that it neither put a file
    // in the link's place nor wrote through the link to the target.
    EXPECT_TRUE(opened.store.Save(StateC()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), BytesOf(StateB()));
}

// What the start finds and does when one call of the recovery of an invalid
// store with a valid backup fails, and what the next start finds: the
// backup's draws, whatever failed.
TEST(HistoryFileFaults, EveryFailingCallOfARecoveryKeepsTheBackupReachable)
{
    // 7 bytes are one record of 6 and 1 byte over, which is what makes the store invalid.
    const std::string invalid = "The draw history D/history.bin is not valid (7 bytes are not a whole number of "
                                "6-byte records)";
    const std::string kept = invalid + "; it was kept as D/history.bin.invalid-*";
    const std::string recovered = kept + ", and the backup D/history.bin.bak is used and is the store again.";
    const auto unreadable = [](const std::string& why) {
        return "The draw history D/history.bin cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    // The invalid store still has its name, so the backup must not be renamed over it. The
    // backup's draws are used for this run, but a save would replace the invalid store and is
    // refused.
    const auto notAside = [&](const std::string& why) {
        return invalid + " and could not be put aside (" + why
            + "), so it was left as it is; the backup D/history.bin.bak is used and no draw can be saved.";
    };
    // Here the store has already been put aside, and the backup is the one place that holds the
    // draws. Saves are refused so that it is left for the next start.
    const auto backupUnreadable = [&](const std::string& why) {
        return kept + ", its backup D/history.bin.bak cannot be read (" + why
            + ") and was left as it is, so the built-in history is used and no draw can be saved.";
    };
    const std::string io = kIo;
    // The notice, and whether the run uses the backup's draws (else the
    // built-in ones) and may save.
    struct Expected {
        const char* call;
        std::string notice;
        bool backupDraws;
        bool saves;
    };
    // The invalid store has no Read in either pass: its size from Fstat is enough to turn it down.
    // The first reading of the backup may fail without harm because it is read again under the
    // lock. The first reading counts when the lock or the renaming aside fails, as its draws are
    // then used. Once the store is aside, a failure to read the backup costs the run its draws.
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
    const auto setUp = [](const TempDir& dir) {
        const std::string path = dir.File("history.bin");
        Store(path, StateB());
        Store(path, StateC());
        // The two saves before this leave C in the store and B in the backup; this overwrites C,
        // so B is what a recovery can bring back.
        WriteFile(path, Bytes(7, 1));
    };
    {
        // With 0 no call fails, so this run gives the full sequence that the rows are checked
        // against.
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
        // Only rows that refuse a save try one. A save that went through would put C into the
        // store, and the next start could not find B there.
        if (!call.saves) {
            EXPECT_TRUE(opened.store.Save(StateC()));
        }

        // The next start finds the backup's draws, and keeps them through two
        // saves.
        OpenedHistory next = OpenUserHistory(path, BuiltinBytes());
        // This start uses the real file system and meets whatever the failure left: the invalid
        // store in place, the store missing beside its backup, or B already restored.
        ASSERT_TRUE(next.history);
        ASSERT_EQ(BytesOf(*next.history), BytesOf(StateB())) << next.notice;
        DrawHistory more = *next.history;
        ASSERT_EQ(more.AppendDraw(DrawRecord{{2, 4, 6, 8, 10, 12}}), std::nullopt);
        ASSERT_EQ(next.store.Save(more), std::nullopt);
        ASSERT_EQ(more.AppendDraw(DrawRecord{{3, 5, 7, 9, 11, 13}}), std::nullopt);
        ASSERT_EQ(next.store.Save(more), std::nullopt);
        // The second save makes the first one's store the backup, so B itself is no longer kept as
        // a file. Its draws last only if both saves were built on them.
        const HistoryLoad last = LoadHistoryFile(path);
        ASSERT_EQ(last.status, Status::Loaded);
        EXPECT_EQ(last.history.HistoryDraw(2215), (DrawRecord{{1, 2, 3, 4, 5, 6}}));
        // B's 2216 draws and the two appended ones make 2218. Had the saves begun from the
        // built-in history, the count would differ.
        EXPECT_EQ(last.history.drawCount(), 2218);
        // The invalid store is kept, under its own name or aside.
        std::vector<std::string> invalidFiles = NamesStartingWith(dir, "history.bin.invalid-");
        if (invalidFiles.empty()) {
            ADD_FAILURE() << "the invalid store is gone";
        } else {
            // Looked up after the next start, so a store that the failing run left in place has
            // been put aside by then. Its 7 bytes must be unchanged.
            EXPECT_EQ(ReadFile(dir.File(invalidFiles[0])), Bytes(7, 1));
        }
    }
}

// A start that finds no store but a valid backup: the backup is restored,
// and a failing call never loses it.
TEST(HistoryFileFaults, EveryFailingCallOfARestoreKeepsTheBackupReachable)
{
    const std::string io = kIo;
    const std::string restored
        = "The draw history D/history.bin is missing; its backup D/history.bin.bak is used and is the store again.";
    // Used for both readings of the backup. In the recovery a failure of the first reading is made
    // good under the lock; here it ends the attempt at once.
    const auto backupUnreadable = [](const std::string& why) {
        return "The draw history D/history.bin is missing and its backup D/history.bin.bak cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    const auto unreadable = [](const std::string& why) {
        return "The draw history D/history.bin cannot be read (" + why
            + "); it was left as it is, the built-in history is used and no draw can be saved.";
    };
    // The notice when the lock cannot be had: the backup is not renamed, so nothing is said of it
    // being the store again. Saves are still allowed, as no invalid store is in the way.
    const std::string used = "The draw history D/history.bin is missing; its backup D/history.bin.bak is used.";
    struct Expected {
        const char* call;
        std::string notice;
        // Also decides about saving: a run that has the backup's draws may save, and one on the
        // built-in history may not.
        bool backupDraws;
    };
    // A missing store is known from Stat, so no Open of it follows. An input/output error from
    // Lstat or Stat is not taken for a missing store but makes it unreadable. Under the lock the
    // store is looked for once more before the backup is renamed to its name.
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
        if (call.backupDraws) {
            // This run saves on top of the backup's draws.
            DrawHistory more = *opened.history;
            ASSERT_EQ(more.AppendDraw(DrawRecord{{2, 4, 6, 8, 10, 12}}), std::nullopt);
            // Where the lock or the rename failed, there is still no store at this point, and this
            // save has to create it from the backup's draws. The second save then replaces the old
            // backup, so the draws must be in the store itself.
            ASSERT_EQ(opened.store.Save(more), std::nullopt);
            ASSERT_EQ(more.AppendDraw(DrawRecord{{3, 5, 7, 9, 11, 13}}), std::nullopt);
            ASSERT_EQ(opened.store.Save(more), std::nullopt);
            const HistoryLoad last = LoadHistoryFile(path);
            ASSERT_EQ(last.status, Status::Loaded);
            EXPECT_EQ(last.history.drawCount(), 2218);
            EXPECT_EQ(last.history.HistoryDraw(2215), (DrawRecord{{1, 2, 3, 4, 5, 6}}));
        } else {
            // The refusal protects the backup: the next start, on the real file system, must still
            // find B in it.
            EXPECT_TRUE(opened.store.Save(StateC()));
            OpenedHistory next = OpenUserHistory(path, BuiltinBytes());
            ASSERT_TRUE(next.history);
            EXPECT_EQ(BytesOf(*next.history), BytesOf(StateB())) << next.notice;
        }
    }
}

} // namespace
} // namespace lumostake::testing
