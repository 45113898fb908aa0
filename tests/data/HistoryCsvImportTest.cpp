// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvImport.h"

#include "HistoryCsvSupport.h"
#include "data/HistoryCsvExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::Bytes;
using testing::BytesOf;
using testing::Draw;
using testing::kCorrecting;
using testing::LongHistory;
using testing::Reasons;

// ---- The check against the history ----

TEST(HistoryCsvImport, ANewHistoryStartsWithTheFirstDrawAndFillsTheRing)
{
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    // Lines 1..100 of the export: the header and draws 0..98.
    std::size_t end = 0;
    for (int line = 0; line < 100; ++line) {
        end = csv.find('\n', end) + 1;
    }
    // The 0 before the reason is the line number of a problem that belongs to the file as a whole,
    // here the count of 99 draws.
    EXPECT_EQ(Reasons(PlanImport(csv.substr(0, end), DrawHistory{}, {})),
        std::vector<std::string>{
            "0: a new history needs at least 182 draws, a full ring of the last 182; the file has 99"});

    // Without the first three draws.
    const std::size_t fourth = csv.find("\n3,1991-02-07") + 1;
    const std::string late = "date,n1,n2,n3,n4,n5,n6\n" + csv.substr(fourth);
    EXPECT_EQ(Reasons(PlanImport(late, DrawHistory{}, {})),
        std::vector<std::string>{
            "2: 1991-02-04 to 1991-02-06 are missing: a new history starts with the first draw, on 1991-02-04"});
}

TEST(HistoryCsvImport, AHistoryStopsAtTheLastDayTheCalendarServes)
{
    // Holds draws 0 to 32761, which leaves room for exactly one more: index 32762, on 2080-10-16.
    DrawHistory history = LongHistory(32762);
    const std::string file = "2080-10-16,1,2,3,4,5,6\n2080-10-17,1,2,3,4,5,6\n";
    EXPECT_EQ(Reasons(PlanImport(file, history, {})),
        std::vector<std::string>{"2: 2080-10-17 is past 2080-10-16, the last day a history can hold"});

    const ImportPlan last = PlanImport(file.substr(0, file.find('\n') + 1), history, {});
    ASSERT_TRUE(last.Clean());
    ASSERT_EQ(ApplyImport(last, history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 32763);
    EXPECT_EQ(history.HistoryDraw(32762), Draw(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

TEST(HistoryCsvImport, ReportsAllProblemsOfAFileInLineOrder)
{
    const std::string file = "index,date,weekday,n1,n2,n3,n4,n5,n6\n"
                             "2213,1997-02-25,Tuesday,8,20,21,22,26,29\n" // unchanged
                             "2214,1997-02-26,Tuesday,3,8,24,25,29,35\n" // weekday, conflict
                             "2215,1997-02-27,Thursday,3,8,x,25,29,37\n" // not a number, outside
                             "# 1997-02-28 is not known\n"
                             "2217,1997-03-01,Saturday,1,2,3,4,5,6\n" // missing day
                             "2218,1997-03-01,Saturday,1,2,3,4,5,6\n" // index, twice
                             "\n"
                             "1997-03-02;1;1;2;3;4\n" // five numbers
                             "31/03/1997 1 2 3 4 5 6\n" // month first
                             "2219 1997-03-03 Monday 1 2 3 4 5 6\n"; // fine
    const ImportPlan plan = PlanImport(file, BuiltinHistory(), {});
    std::vector<std::string> shown;
    for (const ImportProblem& problem : plan.problems) {
        shown.push_back(ProblemText(problem));
    }
    EXPECT_EQ(shown,
        (std::vector<std::string>{
            "line 3: 1997-02-26 is a Wednesday, not a Tuesday: 2214,1997-02-26,Tuesday,3,8,24,25,29,35",
            "line 4: \"x\" is not a number: 2215,1997-02-27,Thursday,3,8,x,25,29,37",
            "line 4: 37 is outside 1..36: 2215,1997-02-27,Thursday,3,8,x,25,29,37",
            ("line 6: 1997-02-28 is missing: new draws must continue the history day after day: "
             "2217,1997-03-01,Saturday,1,2,3,4,5,6"),
            "line 7: index 2218 does not match 1997-03-01, which is index 2217: 2218,1997-03-01,Saturday,1,2,3,4,5,6",
            "line 7: 1997-03-01 is already on line 6: 2218,1997-03-01,Saturday,1,2,3,4,5,6",
            "line 9: 5 numbers instead of 6: 1997-03-02;1;1;2;3;4",
            ("line 10: \"31/03/1997\" is not a date: there is no month 31 (dates with \"/\" are read month first; "
             "choose the date format dmy for day first): 31/03/1997 1 2 3 4 5 6"),
        }));
    // The weekday is wrong, so line 3's numbers are not compared: the
    // conflict shows once the weekday is mended.
    EXPECT_EQ(plan.summary.draws, 6);
    EXPECT_EQ(plan.summary.unchanged, 1);
    // Only draws 2217 and 2219 count as new, since the numbers of 2215 and 2218 are bad. Draw 2217
    // counts although the day before it is missing.
    EXPECT_EQ(plan.summary.added, 2);
    EXPECT_EQ(plan.summary.firstIndex, 2213);
    EXPECT_EQ(plan.summary.lastIndex, 2219);

    DrawHistory target = BuiltinHistory();
    // A plan with problems is refused as a whole: the good lines are not stored either, and the
    // target keeps its bytes.
    EXPECT_EQ(ApplyImport(plan, target), "the file has 8 problems");
    EXPECT_TRUE(BytesOf(target) == BytesOf(BuiltinHistory()));
}

// A hostile file of 16 MiB is some 17 million problems: the first ones by
// line are kept whole, every one counted. A problem found once every line
// was read (a draw the history holds with other numbers) still takes its
// place by its line.
TEST(HistoryCsvImport, AFileOfManyProblemsKeepsTheFirstWholeAndCountsTheRest)
{
    std::string file = "1997-02-26,1,2,3,4,5,6\n";
    for (int i = 0; i < 100000; ++i) {
        file += "1\n";
    }
    const ImportPlan plan = PlanImport(file, BuiltinHistory(), {});
    // One conflict, and two problems for each line "1": it is no date, and no numbers follow.
    EXPECT_EQ(plan.problemCount, 1u + 2 * 100000);
    ASSERT_EQ(plan.problems.size(), kKeptProblems);
    EXPECT_EQ(plan.problems.front().reason.rfind("the history has 3 8 24 25 29 34 for 1997-02-26", 0), 0u);
    EXPECT_EQ(plan.problems[1],
        (ImportProblem{2, "1", "\"1\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}));
    EXPECT_EQ(plan.problems[2], (ImportProblem{2, "1", "the six numbers are missing"}));
    EXPECT_EQ(plan.problems.back().line, 501);
    EXPECT_FALSE(plan.Clean());
    // Counts from all 200001 problems, not from those kept: 200001 - 100 = 199901. With every
    // problem shown, the text is empty.
    EXPECT_EQ(MoreProblemsText(plan, 100), "... and 199901 more problems");
    EXPECT_EQ(MoreProblemsText(plan, plan.problemCount), "");

    // Many lines of one date: each later one is a problem, and only the
    // first line of a date is kept for the checks.
    std::string same;
    for (int i = 0; i < 3000; ++i) {
        same += "1997-02-27,1,2,3,4,5,6\n";
    }
    const ImportPlan repeated = PlanImport(same, BuiltinHistory(), {});
    EXPECT_EQ(repeated.problemCount, 2999u);
    ASSERT_EQ(repeated.problems.size(), kKeptProblems);
    EXPECT_EQ(repeated.problems[0].reason, "1997-02-27 is already on line 1");
    EXPECT_EQ(repeated.problems[0].line, 2);
    EXPECT_EQ(repeated.summary.draws, 1);
}

// ---- Applying a clean file ----

TEST(HistoryCsvImport, ImportingTheSameFileTwiceIsHarmless)
{
    // Draw 2214 as the history already has it, then 2215 to 2217, of which 2216 has six empty
    // fields and is stored as a blank.
    const std::string file = "1997-02-26,3,8,24,25,29,34\n1997-02-27,1,2,3,4,5,6\n1997-02-28,,,,,,\n"
                             "1997-03-01,7,14,21,28,35,36\n";
    DrawHistory history = BuiltinHistory();
    const ImportPlan first = PlanImport(file, history, {});
    ASSERT_TRUE(first.Clean());
    EXPECT_EQ(SummaryText(first.summary), "4 draws from 1997-02-26 to 1997-03-01: 3 new, 1 unchanged, 0 corrected");
    ASSERT_EQ(ApplyImport(first, history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 2218);
    EXPECT_EQ(history.HistoryDraw(2215), Draw(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(history.HistoryDraw(2216).IsBlank());
    EXPECT_EQ(history.HistoryDraw(2217), Draw(7, 14, 21, 28, 35, 36));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);

    const Bytes once = BytesOf(history);
    // Has to be planned anew: the first plan was checked against 2215 draws and no longer fits.
    const ImportPlan second = PlanImport(file, history, {});
    ASSERT_TRUE(second.Clean());
    EXPECT_FALSE(second.ChangesHistory());
    EXPECT_EQ(SummaryText(second.summary), "4 draws from 1997-02-26 to 1997-03-01: 0 new, 4 unchanged, 0 corrected");
    ASSERT_EQ(ApplyImport(second, history), std::nullopt);
    EXPECT_TRUE(BytesOf(history) == once);
}

TEST(HistoryCsvImport, CorrectsTheLastDrawsOnlyWhenAskedTo)
{
    // The oldest draw of the ring and the newest, with a new draw after.
    const std::string file = "1996-08-29,1,2,3,4,5,6\n1997-02-26,34,29,25,24,8,2\n1997-02-27,7,8,9,10,11,12\n";
    EXPECT_EQ(Reasons(PlanImport(file, BuiltinHistory(), {})),
        (std::vector<std::string>{
            "1: the history has 4 8 9 18 27 30 for 1996-08-29; allow corrections to replace it",
            "2: the history has 3 8 24 25 29 34 for 1997-02-26; allow corrections to replace it",
        }));

    DrawHistory history = BuiltinHistory();
    const ImportPlan plan = PlanImport(file, history, kCorrecting);
    ASSERT_TRUE(plan.Clean());
    EXPECT_EQ(SummaryText(plan.summary), "3 draws from 1996-08-29 to 1997-02-27: 1 new, 0 unchanged, 2 corrected");
    ASSERT_EQ(ApplyImport(plan, history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 2216);
    // Draw 2033 is outside the last 182 once draw 2215 is added, yet its correction must hold:
    // what may be corrected is judged by the history before the additions.
    EXPECT_EQ(history.HistoryDraw(2033), Draw(1, 2, 3, 4, 5, 6));
    // Numbers may come in any order in the file, 34 down to 2 here, and are stored ascending.
    EXPECT_EQ(history.HistoryDraw(2214), Draw(2, 8, 24, 25, 29, 34));
    EXPECT_EQ(history.HistoryDraw(2215), Draw(7, 8, 9, 10, 11, 12));
    // The new draw took the ring slot of the oldest one.
    EXPECT_EQ(history.RingSlot(2033 % 182 + 1), Draw(7, 8, 9, 10, 11, 12));
    // 2033 % 182 + 1 and 2215 % 182 + 1 are both 32, so the ring no longer shows the correction of
    // draw 2033; draw 2214 is in slot 31 and its correction stays.
    EXPECT_EQ(history.RingSlot(2214 % 182 + 1), Draw(2, 8, 24, 25, 29, 34));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

TEST(HistoryCsvImport, AppliesAPlanOnlyToTheHistoryItWasCheckedAgainst)
{
    // The plan appends draw 2215 and so fits only a history of 2215 draws.
    const ImportPlan plan = PlanImport("1997-02-27,1,2,3,4,5,6\n", BuiltinHistory(), {});
    ASSERT_TRUE(plan.Clean());

    // One draw longer, so the same numbers would land on 1997-02-28 instead of 1997-02-27.
    DrawHistory longer = LongHistory(2216);
    const Bytes before = BytesOf(longer);
    EXPECT_EQ(ApplyImport(plan, longer), "the draw history changed since the file was checked");
    EXPECT_TRUE(BytesOf(longer) == before);

    DrawHistory empty;
    EXPECT_EQ(ApplyImport(plan, empty), "the draw history changed since the file was checked");
    EXPECT_TRUE(empty.Bytes().empty());
}

TEST(HistoryCsvImport, RefusesAnInconsistentHistory)
{
    Bytes bytes = BytesOf(BuiltinHistory());
    // Takes off the last six bytes while the header stays as it was, so the two disagree.
    bytes.resize(bytes.size() - 6);
    const ImportPlan plan = PlanImport("1997-02-27,1,2,3,4,5,6\n", DrawHistory(bytes), {});
    EXPECT_EQ(Reasons(plan),
        std::vector<std::string>{"0: the draw history is inconsistent: its header does not match its size"});
}

// ---- Texts ----

TEST(HistoryCsvImport, ProblemTextShowsTheLineSafely)
{
    EXPECT_EQ(ProblemText({0, "", "the file holds no draws"}), "the file holds no draws");
    // The escape character and the tab each become "?"; the visible rest of the sequence, "[2J",
    // stays.
    EXPECT_EQ(ProblemText({4, "1997-02-27,\x1b[2J\t3", "reason"}), "line 4: reason: 1997-02-27,?[2J?3");
    // 80 characters, here 2-byte ones, then "...".
    std::string umlauts;
    for (int k = 0; k < 90; ++k) {
        umlauts += "\xC3\xA4";
    }
    // The limit counts characters, not bytes: 80 of the 90 are 160 bytes, and the cut does not
    // split a character. Exactly 80 are shown without the dots.
    EXPECT_EQ(ProblemText({7, umlauts, "reason"}), "line 7: reason: " + umlauts.substr(0, 160) + "...");
    EXPECT_EQ(ProblemText({7, umlauts.substr(0, 160), "reason"}), "line 7: reason: " + umlauts.substr(0, 160));
}

TEST(HistoryCsvImport, StoredTextSaysWhatTheImportStored)
{
    const DrawHistory history = LongHistory(2217);
    ImportPlan added;
    // Empty records will do, as only their number shows in the text.
    added.additions.resize(2);
    EXPECT_EQ(StoredText(added, history, "/home/u/history.bin.bak"),
        "2 draws added, the history now ends on 1997-02-28; the history before is kept as /home/u/history.bin.bak");
    // An empty path stands for no kept copy and drops the last clause.
    EXPECT_EQ(StoredText(added, history, ""), "2 draws added, the history now ends on 1997-02-28");
    ImportPlan corrected;
    corrected.corrections.emplace_back(2214, DrawRecord{});
    EXPECT_EQ(StoredText(corrected, history, "b"),
        "1 draw corrected, the history now ends on 1997-02-28; the history before is kept as b");
    ImportPlan both = added;
    both.corrections = {{2213, DrawRecord{}}, {2214, DrawRecord{}}};
    // One addition makes the singular "1 draw", and the corrections then leave the noun out.
    both.additions.resize(1);
    EXPECT_EQ(StoredText(both, history, ""), "1 draw added and 2 corrected, the history now ends on 1997-02-28");
}

TEST(HistoryCsvImport, SummaryText)
{
    EXPECT_EQ(SummaryText({}), "no draws");
    // The fields are draws, added, unchanged, corrected, first index and last index. Equal indexes
    // give "on" one date, others "from" and "to".
    EXPECT_EQ(SummaryText({1, 1, 0, 0, 2215, 2215}), "1 draw on 1997-02-27: 1 new, 0 unchanged, 0 corrected");
    EXPECT_EQ(SummaryText({2215, 0, 2215, 0, 0, 2214}),
        "2215 draws from 1991-02-04 to 1997-02-26: 0 new, 2215 unchanged, 0 corrected");
}

} // namespace
} // namespace lumostake
