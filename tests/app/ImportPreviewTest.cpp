// SPDX-License-Identifier: GPL-3.0-or-later
// What the import's preview shows, and how the user's choices check the
// file again.

#include "app/ImportPreview.h"

#include "data/HistoryCsv.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace lumostake::testing {
namespace {

using Lines = std::vector<std::string>;

// Each case checks its text with the default options, so corrections are not allowed and the form
// of the dates is left to the program.
TEST(ImportPreview, ShowsWhatTheImportDoesAndWhetherItCan)
{
    const DrawHistory history = BuiltinHistory();
    struct Case {
        const char* name;
        std::string text;
        std::string summary;
        std::string verdict;
        Lines problems;
        bool canImport;
    };
    // The cases also fix what the summary counts. Its dates run from the earliest to the latest
    // whatever the order of the lines, and numbers given in falling order are accepted. A line
    // with a readable date but a bad number still counts as a draw, though as neither new,
    // unchanged nor corrected, while a line whose date cannot be read is left out of the count. A
    // file can also be free of problems and still not be importable, when it would change nothing.
    const Case cases[] = {
        {"two new draws", "1997-02-27,1,2,3,4,5,6\n28.02.1997;36;35;34;33;32;31\n",
            "2 draws from 1997-02-27 to 1997-02-28: 2 new, 0 unchanged, 0 corrected",
            "No problems: the draws are ready to be imported.", {}, true},
        {"draws the history holds", "1997-02-26,3,8,24,25,29,34\n1997-02-25,8,20,21,22,26,29\n",
            "2 draws from 1997-02-25 to 1997-02-26: 0 new, 2 unchanged, 0 corrected",
            "No problems, and nothing to import: the history holds every draw of the file as it is.", {}, false},
        {"one problem", "1997-02-27,1,2,3,4,5,37\n", "1 draw on 1997-02-27: 0 new, 0 unchanged, 0 corrected",
            "1 problem: nothing can be imported until it is mended in the file.",
            {"line 1: 37 is outside 1..36: 1997-02-27,1,2,3,4,5,37"}, false},
        {"a problem and a good line", "1997-02-27,1,2,3,4,5,6\n1997-02-27,1,2,3,4,5,6\n",
            "1 draw on 1997-02-27: 1 new, 0 unchanged, 0 corrected",
            "1 problem: nothing can be imported until it is mended in the file.",
            {"line 2: 1997-02-27 is already on line 1: 1997-02-27,1,2,3,4,5,6"}, false},
        {"two problems", "1997-02-26,1,2,3,4,5,6\nsoon,1,2,3,4,5,6\n",
            "1 draw on 1997-02-26: 0 new, 0 unchanged, 0 corrected",
            "2 problems: nothing can be imported until they are mended in the file.",
            {"line 1: the history has 3 8 24 25 29 34 for 1997-02-26; allow corrections to replace it: "
             "1997-02-26,1,2,3,4,5,6",
                "line 2: \"soon\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY: "
                "soon,1,2,3,4,5,6"},
            false},
        {"an empty file", "", "no draws", "1 problem: nothing can be imported until it is mended in the file.",
            {"the file holds no draws"}, false},
    };
    // A new preview for each case keeps one case's options and plan from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPreview preview("/home/me/draws.csv", c.text, history);
        EXPECT_EQ(preview.fileName(), "/home/me/draws.csv");
        EXPECT_EQ(preview.Summary(), c.summary);
        EXPECT_EQ(preview.Verdict(), c.verdict);
        EXPECT_EQ(preview.ListedProblems(), c.problems);
        EXPECT_EQ(preview.CanImport(), c.canImport);
    }
}

// A file with more problems than the preview lists: the first ones, in line
// order, and the count of the rest.
TEST(ImportPreview, ListsTheFirstProblemsAndCountsTheRest)
{
    std::string text;
    for (int line = 1; line <= 250; ++line) {
        text += "soon,1,2,3,4,5,6\n";
    }
    const ImportPreview preview("draws.csv", text, BuiltinHistory());
    EXPECT_EQ(preview.plan().problems.size(), 250U);
    EXPECT_EQ(preview.Verdict(), "250 problems: nothing can be imported until they are mended in the file.");
    const Lines listed = preview.ListedProblems();
    // One entry more than the limit, because the count of the rest takes a line of its own: 100
    // problems listed and 250 - 100 = 150 counted.
    ASSERT_EQ(listed.size(), ImportPreview::kListedProblems + 1);
    const std::string reason = ": \"soon\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY: ";
    EXPECT_EQ(listed[0], "line 1" + reason + "soon,1,2,3,4,5,6");
    EXPECT_EQ(listed[99], "line 100" + reason + "soon,1,2,3,4,5,6");
    EXPECT_EQ(listed[100], "... and 150 more problems");

    // One problem past the limit is the smallest file that gets the closing line, and the only
    // count that needs the singular.
    std::string oneMore;
    for (int line = 1; line <= 101; ++line) {
        oneMore += "soon,1,2,3,4,5,6\n";
    }
    EXPECT_EQ(ImportPreview("draws.csv", oneMore, BuiltinHistory()).ListedProblems().back(), "... and 1 more problem");

    // More problems than a plan keeps: all of them are counted.
    std::string many;
    // A line can have more than one problem: these 1500 lines make 3000, of which 100 are listed
    // and 2900 counted.
    for (int line = 1; line <= 1500; ++line) {
        many += "1\n";
    }
    const ImportPreview hostile("draws.csv", many, BuiltinHistory());
    EXPECT_EQ(hostile.Verdict(), "3000 problems: nothing can be imported until they are mended in the file.");
    EXPECT_EQ(hostile.ListedProblems().back(), "... and 2900 more problems");
}

// The address space the process holds now.
rlim_t AddressSpace()
{
    // The first field of statm is the total size of the process in pages; it is turned into bytes
    // because RLIMIT_AS is set in bytes.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// A check that runs out of memory (here under a limit of little more address
// space than the process holds) leaves a preview that says so and cannot
// import, instead of ending the program.
TEST(ImportPreview, ACheckWithoutMemoryEnoughSaysSoAndCannotImport)
{
#ifdef __SANITIZE_ADDRESS__
    // GTEST_SKIP returns from the test, so the code after it is still compiled but does not run in
    // such a build.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
#endif
    const DrawHistory history = BuiltinHistory();
    // The history and the text are made before the limit is lowered, so that only the preview's
    // own work has to do without memory.
    std::string text = ExportHistoryCsv(LongHistory(DrawHistory::kLastDrawIndex + 1));
    // This runs in the child process that EXPECT_EXIT starts, so the lowered limit ends with that
    // process and does not reach the other tests.
    const auto checkWithoutMemory = [&text, &history] {
        // 64 << 10 is 65536 bytes, the room left above what the process holds at this moment.
        const rlimit limit{AddressSpace() + (rlim_t{64} << 10), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        // The text is moved, since a copy of it would itself need memory under the limit.
        const ImportPreview preview("draws.csv", std::move(text), history);
        // The plan's count and its list are checked separately, because the count can exceed the
        // problems that the plan keeps.
        const bool said = preview.plan().problemCount == 1 && preview.plan().problems.size() == 1
            && preview.plan().problems[0].reason == kNoMemoryToCheck && !preview.CanImport();
        // _Exit leaves at once, without destructors or exit handlers that would have to run under
        // the limit; the exit code carries the result to the parent.
        std::_Exit(said ? 0 : 1);
    };
    EXPECT_EXIT(checkWithoutMemory(), ::testing::ExitedWithCode(0), "");
}

// Allowing corrections or choosing the form of the dates checks the file
// again; taking the choice back gives the first plan again.
TEST(ImportPreview, TheUsersChoicesCheckTheFileAgain)
{
    const DrawHistory history = BuiltinHistory();
    // Read automatically, a date with slashes has the month first, and 26 and 27 are no months, so
    // both lines are problems until the day is said to come first.
    ImportPreview conflict("draws.csv", "26/02/1997,1,2,3,4,5,6\n27/02/1997,7,8,9,10,11,12\n", history);
    EXPECT_EQ(conflict.plan().problems.size(), 2U);
    conflict.ReadDatesAs(DateForm::DayMonthYear);
    EXPECT_EQ(conflict.options().dates, DateForm::DayMonthYear);
    // With the day first both dates can be read. The 27th is new and no longer a problem, which
    // leaves only the 26th, where the history has other numbers.
    EXPECT_EQ(conflict.ListedProblems(),
        Lines{"line 1: the history has 3 8 24 25 29 34 for 1997-02-26; allow corrections to replace it: "
              "26/02/1997,1,2,3,4,5,6"});
    // The form of the dates chosen before stays in force: the file is checked with both choices
    // together, and that makes it importable.
    conflict.AllowCorrections(true);
    EXPECT_TRUE(conflict.options().corrections);
    EXPECT_TRUE(conflict.CanImport());
    EXPECT_EQ(conflict.Summary(), "2 draws from 1997-02-26 to 1997-02-27: 1 new, 0 unchanged, 1 corrected");
    // The 26th replaces a draw the history holds and so is a correction; the 27th is an addition.
    ASSERT_EQ(conflict.plan().corrections.size(), 1U);
    EXPECT_EQ(conflict.plan().corrections[0].first, 2214);
    ASSERT_EQ(conflict.plan().additions.size(), 1U);

    // Both choices have to be taken back to reach the first plan, with its two problems, again.
    conflict.AllowCorrections(false);
    conflict.ReadDatesAs(DateForm::Automatic);
    EXPECT_EQ(conflict.plan().problems.size(), 2U);
    EXPECT_FALSE(conflict.CanImport());
}

} // namespace
} // namespace lumostake::testing
