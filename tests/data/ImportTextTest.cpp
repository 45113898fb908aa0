// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the file of an import whole: what is refused before anything is
// read, the limit on its size, and the faults of the calls that read it.

#include "data/ImportText.h"

#include "FailingFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake::testing {
namespace {

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Writes text into one end of a stream from a thread of its own, then
// closes it; once the other end is closed the rest is dropped.
class Writer {
public:
    Writer(int fd, std::string text)
        : thread_([fd, text = std::move(text)] {
            std::size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
        })
    {
    }
    ~Writer() { thread_.join(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

private:
    std::thread thread_;
};

bool Has(const std::vector<std::string>& calls, const std::string& prefix)
{
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST(ImportText, ReadsARegularFileWholeAndFollowsALink)
{
    TempDir dir;
    const std::string text = "1997-02-27,1,2,3,4,5,6\n\xEF\xBB\xBF\r\nsome bytes \x01\xFF\n";
    Write(dir.File("draws.csv"), text);
    ASSERT_EQ(::symlink("draws.csv", dir.File("link.csv").c_str()), 0);
    for (const char* name : {"draws.csv", "link.csv"}) {
        for (ImportSource source : {ImportSource::RegularFile, ImportSource::AnyFile}) {
            SCOPED_TRACE(name);
            const ImportText read = ReadImportFile(dir.File(name), source);
            ASSERT_TRUE(read.text) << read.problem;
            EXPECT_EQ(*read.text, text);
        }
    }
    Write(dir.File("empty.csv"), "");
    const ImportText empty = ReadImportFile(dir.File("empty.csv"), ImportSource::RegularFile);
    ASSERT_TRUE(empty.text);
    EXPECT_EQ(*empty.text, "");
}

TEST(ImportText, WhatCannotBeReadIsRefusedWithItsReason)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("nowhere", dir.File("dangling").c_str()), 0);
    Write(dir.File("locked.csv"), "x");
    ASSERT_EQ(::chmod(dir.File("locked.csv").c_str(), 0), 0);
    struct Case {
        std::string name;
        ImportSource source;
        std::string problem;
    };
    std::vector<Case> cases = {
        {"missing.csv", ImportSource::AnyFile, "No such file or directory"},
        {"dangling", ImportSource::AnyFile, "No such file or directory"},
        {"", ImportSource::AnyFile, "it is a folder"},
        {"fifo", ImportSource::RegularFile, "it is not a regular file"},
    };
    // Root reads a file whatever its mode.
    if (::geteuid() != 0) {
        cases.push_back({"locked.csv", ImportSource::AnyFile, "Permission denied"});
    }
    for (const Case& c : cases) {
        const std::string path = c.name.empty() ? dir.path() : dir.File(c.name);
        SCOPED_TRACE(path);
        const ImportText read = ReadImportFile(path, c.source);
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.problem, "cannot read " + path + ": " + c.problem);
    }
}

// Standard input through /dev/stdin, or a shell's process substitution, is a
// pipe: read to its end when pipes are allowed.
TEST(ImportText, APipeIsReadToItsEndWhereAllowed)
{
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text(200000, 'x');
    std::thread writer([&] { Write(fifo, text); });
    const ImportText read = ReadImportFile(fifo, ImportSource::AnyFile);
    writer.join();
    ASSERT_TRUE(read.text) << read.problem;
    EXPECT_EQ(*read.text, text);
}

// A file over the limit is refused by its size before a byte is read; a
// stream is read to one byte past the limit and no further.
TEST(ImportText, NoMoreThanTheLimitIsEverRead)
{
    TempDir dir;
    const std::string large = dir.File("large.csv");
    Write(large, "");
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kImportTextLimit + 1)), 0);
    FailingFileSystem watched;
    const ImportText refused = ReadImportFile(large, ImportSource::RegularFile, watched);
    EXPECT_FALSE(refused.text);
    EXPECT_EQ(refused.problem,
        large + " is larger than 16 MiB, which no draw history is (as CSV it is at most about 1.5 MB)");
    EXPECT_FALSE(Has(watched.calls(), "Open")) << "the file was opened";

    const std::string limit = dir.File("limit.csv");
    Write(limit, "");
    ASSERT_EQ(::truncate(limit.c_str(), static_cast<off_t>(kImportTextLimit)), 0);
    const ImportText whole = ReadImportFile(limit, ImportSource::RegularFile);
    ASSERT_TRUE(whole.text) << whole.problem;
    EXPECT_EQ(whole.text->size(), kImportTextLimit);

    for (const std::size_t size : {kImportTextLimit, kImportTextLimit + 1, kImportTextLimit + 5000000}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ImportText read;
        {
            const Writer writer(ends[1], std::string(size, '#'));
            read = ReadImportStream(ends[0], "standard input");
            // The writer of an endless stream is not waited for.
            ::close(ends[0]);
        }
        if (size <= kImportTextLimit) {
            ASSERT_TRUE(read.text) << read.problem;
            EXPECT_EQ(read.text->size(), size);
        } else {
            EXPECT_FALSE(read.text);
            EXPECT_EQ(read.problem,
                "standard input is larger than 16 MiB, which no draw history is (as CSV it is at most about 1.5 "
                "MB)");
        }
    }
}

// Every call the reading makes, failing in turn: the file is refused with
// that call's reason, and the descriptor is closed whenever it was opened.
TEST(ImportText, EachFailingCallRefusesTheFileWithItsReason)
{
    TempDir dir;
    const std::string path = dir.File("draws.csv");
    Write(path, std::string(150000, '1'));
    FailingFileSystem counting;
    ASSERT_TRUE(ReadImportFile(path, ImportSource::RegularFile, counting).text);
    const std::size_t calls = counting.calls().size();
    ASSERT_GE(calls, 6U); // Stat, Open, Fstat, three reads at least, Close
    for (std::size_t failAt = 1; failAt <= calls; ++failAt) {
        FailingFileSystem files(static_cast<int>(failAt), EIO);
        const ImportText read = ReadImportFile(path, ImportSource::RegularFile, files);
        const std::string& failed = files.calls()[failAt - 1];
        SCOPED_TRACE(failed);
        if (failed == "Close") {
            // What was read is whole; a failed close loses nothing.
            EXPECT_TRUE(read.text);
            continue;
        }
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.problem, "cannot read " + path + ": Input/output error");
        const bool opened = std::count(files.calls().begin(), files.calls().begin() + static_cast<long>(failAt),
                                std::string("Open ") + path)
            == 1;
        const bool wasTheOpen = failed == "Open " + path;
        EXPECT_EQ(Has(files.calls(), "Close"), opened && !wasTheOpen);
    }
}

} // namespace
} // namespace lumostake::testing
