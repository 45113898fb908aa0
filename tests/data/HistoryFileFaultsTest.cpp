// SPDX-License-Identifier: GPL-3.0-or-later
// Every call that a save of the store makes on the file system, failed in
// turn: what the program is told, and what is left on the disk.

#include "HistoryFileFaultsSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumostake::testing {
namespace {

// The message with the folder's path for each D that stands for it (at the
// start or after a blank, before a slash, a colon, a semicolon or a blank).
std::string InFolder(const std::string& text, const TempDir& dir)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = i == 0 || text[i - 1] == ' ';
        const bool ends = i + 1 == text.size() || std::string("/:; ").find(text[i + 1]) != std::string::npos;
        result += text[i] == 'D' && starts && ends ? dir.path() : std::string(1, text[i]);
    }
    return result;
}

// The user's store holding A, with A as its backup; the store opened.
struct SavingStore {
    TempDir dir;
    std::string path = dir.File("history.bin");
    std::optional<OpenedHistory> opened;

    explicit SavingStore(FileSystem& files)
    {
        Store(path, StateA());
        Store(path, StateA());
        opened = OpenUserHistory(path, BuiltinBytes(), files);
    }
};

TEST(HistoryFileFaults, EveryFailingCallOfASaveIsReportedAndLeavesTheStoreAsItWas)
{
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
        const int opening = static_cast<int>(counting.calls().size());

        FailingFileSystem files(opening + static_cast<int>(n) + 1, EIO);
        SavingStore store(files);
        const std::optional<std::string> failed = store.opened->store.Save(StateB());
        ASSERT_TRUE(files.failed());
        ASSERT_EQ(Symbolic(files.calls()[static_cast<std::size_t>(opening) + n], store.dir), call.call);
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
            EXPECT_EQ(ReadFile(store.path + ".bak"), BuiltinTable());
            // Nothing is left behind, and the next save goes through.
            EXPECT_EQ(store.dir.Names(), (std::set<std::string>{"history.bin", "history.bin.bak", "history.bin.lock"}));
            EXPECT_EQ(store.opened->store.Save(StateB()), std::nullopt);
            EXPECT_EQ(ReadFile(store.path), BytesOf(StateB()));
        }
    }
}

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

} // namespace
} // namespace lumostake::testing
