/*
 * Checks how a draw history is written as CSV text and read back. Text goes into PlanImport
 * together with the history it is meant for, and the resulting ImportPlan carries either problems
 * by line or the additions and corrections to make. ApplyImport then writes a plan without
 * problems into a history that still has the draw count the plan was made for, so the order is
 * plan, check, apply. Most tests build on the built-in history, whose 2215 draws end with index
 * 2214 on 1997-02-26, which makes 1997-02-27 the next day to add.
 */
#include "data/HistoryCsv.h"
#include "data/DrawCalendar.h"
#include "resources/Resources.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lumostake::embedded {
// The CSV copy of the built-in history, resources/history.csv.
std::span<const std::uint8_t> HistoryCsvFile();
} // namespace lumostake::embedded

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::LongHistory;

using Bytes = std::vector<std::uint8_t>;

// Keeps the numbers in the order given. The import stores a draw in ascending order, so an
// expected record has to be written ascending here or the comparison fails.
DrawRecord Draw(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return DrawRecord{{a, b, c, d, e, f}};
}

// Makes a copy, so the result stays as a snapshot when the history is changed afterwards. The
// tests use it to show that a refused or repeated import leaves every byte as it was.
Bytes BytesOf(const DrawHistory& history)
{
    return Bytes(history.Bytes().begin(), history.Bytes().end());
}

// Built on the first call and shared by the tests that need it, hence the const reference. Indices
// start at 0, so the last index 32762 means 32763 draws; a test that wants to change the history
// must take a copy.
const DrawHistory& LargestHistory()
{
    static const DrawHistory history = LongHistory(DrawHistory::kLastDrawIndex + 1);
    return history;
}

// The problems as "line: reason", for messages that show every row.
std::vector<std::string> Reasons(const ImportPlan& plan)
{
    std::vector<std::string> reasons;
    for (const ImportProblem& problem : plan.problems) {
        reasons.push_back(std::to_string(problem.line) + ": " + problem.reason);
    }
    return reasons;
}

// ---- Export ----

TEST(HistoryCsv, ExportOfTheBuiltinHistoryIsItsCsvCopy)
{
    const auto shipped = embedded::HistoryCsvFile();
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    // The sizes must agree before the next check: std::equal with three iterators reads as many
    // bytes from the shipped copy as the export has, and would run past its end if the export were
    // longer.
    ASSERT_EQ(csv.size(), shipped.size());
    EXPECT_TRUE(std::equal(csv.begin(), csv.end(), shipped.begin()));
    EXPECT_TRUE(csv.starts_with("index,date,weekday,n1,n2,n3,n4,n5,n6\n0,1991-02-04,Monday,2,3,8,10,26,29\n"));
    // A draw without numbers.
    EXPECT_NE(csv.find("\n1625,1995-07-18,Tuesday,0,0,0,0,0,0\n"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\n2214,1997-02-26,Wednesday,3,8,24,25,29,34\n"));
}

TEST(HistoryCsv, ExportReachesTheLastDayTheCalendarServes)
{
    const std::string csv = ExportHistoryCsv(LargestHistory());
    // One line end for the header and one for each of the 32763 draws.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 32763);
    // The text ends in a line end, so the search starts one character before it, at size - 2. It
    // then finds the line end in front of the last line, and + 1 steps to that line's first
    // character.
    const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("32762,2080-10-16,Wednesday,")) << last;
    EXPECT_NE(csv.find("\n2231,1997-03-15,Saturday,0,0,0,0,0,0\n"), std::string::npos);
}

TEST(HistoryCsv, ExportDatesAreTheCalendarsForEveryDay)
{
    const std::string csv = ExportHistoryCsv(LargestHistory());
    // Skips the header, so that the line read in round i of the loop is draw i.
    std::size_t start = csv.find('\n') + 1;
    for (int i = 0; i <= DrawHistory::kLastDrawIndex; ++i) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        start = end + 1;
        const DrawDate date = DateOfDraw(i);
        // The longest text expected, "32762,2080-10-16,Wednesday,", has 27 characters and fits
        // with its terminating zero.
        char expected[40];
        // The temporary string around the day name lives until the end of this statement, so its
        // c_str() is valid for the whole call.
        std::snprintf(expected, sizeof expected, "%d,%04d-%02d-%02d,%s,", i, date.year, date.month, date.day,
            std::string(DayNames[static_cast<std::size_t>(date.weekday)]).c_str());
        // Compares only index, date and weekday; the numbers after them are not looked at. The
        // comma at the end of the expected text makes sure the weekday ends there too. ASSERT
        // stops at the first wrong day, since one shifted date would make the thousands after it
        // fail as well.
        ASSERT_TRUE(line.starts_with(expected)) << line << " for index " << i;
    }
}

// ---- Round trips ----

void ExpectRoundTrip(const DrawHistory& original)
{
    const std::string exported = ExportHistoryCsv(original);
    // Planned against an empty history, so each line of the export counts as a new draw and the
    // plan has to start at index 0.
    const ImportPlan plan = PlanImport(exported, DrawHistory{}, {});
    ASSERT_TRUE(plan.Clean()) << ProblemText(plan.problems.front());
    EXPECT_EQ(plan.summary.draws, original.drawCount());
    EXPECT_EQ(plan.summary.added, original.drawCount());
    EXPECT_EQ(plan.summary.firstIndex, 0);
    EXPECT_EQ(plan.summary.lastIndex, original.drawCount() - 1);

    DrawHistory copy;
    // The copy starts empty like the history the plan was made for; ApplyImport refuses a plan
    // whose base has another length.
    ASSERT_EQ(ApplyImport(plan, copy), std::nullopt);
    EXPECT_EQ(ValidateHistory(copy.Bytes()), std::nullopt);
    // Equal bytes mean more than equal draws: the header and the ring of the last 182 draws have
    // to be rebuilt exactly too. With the layout used by MakeHistory, 2215 draws give ring
    // position 2214 % 182 + 1 = 31 and cycle count (2215 - 31) / 182 = 12.
    EXPECT_TRUE(BytesOf(copy) == BytesOf(original));
    EXPECT_TRUE(ExportHistoryCsv(copy) == exported);
}

TEST(HistoryCsv, RoundTripOfTheBuiltinHistory)
{
    ExpectRoundTrip(BuiltinHistory());
}

TEST(HistoryCsv, RoundTripOfTheLargestHistoryWithBlanks)
{
    // This history also has draws without numbers, such as index 2231. They are exported as six
    // zeros and must come back as blank records, not as numbers outside 1..36.
    ExpectRoundTrip(LargestHistory());
}

TEST(HistoryCsv, RoundTripOfTheSmallestNewHistory)
{
    // Exactly a full ring, then one draw more: the ring wraps to slot 1.
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    std::size_t end = 0;
    // Runs 183 times, over the header and draws 0..181. Afterwards end is the start of the line of
    // draw 182, which the second half of the test adds.
    for (int line = 0; line <= 182; ++line) {
        end = csv.find('\n', end) + 1;
    }
    const std::string ring = csv.substr(0, end);
    DrawHistory history;
    // The plan is worked out while the history is still empty; only then does ApplyImport fill
    // that same history.
    ASSERT_EQ(ApplyImport(PlanImport(ring, history, {}), history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 182);
    // Draw 181 goes to slot 181 % 182 + 1 = 182, the last one, so the ring is full but has not
    // begun a second cycle.
    EXPECT_EQ(history.ringPosition(), 182);
    EXPECT_EQ(history.cycleCount(), 0);
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
    EXPECT_EQ(ExportHistoryCsv(history), ring);

    // Takes one line more than before. The first 182 draws are already in the history and count as
    // unchanged, so giving the longer file again adds draw 182 alone.
    const ImportPlan more = PlanImport(csv.substr(0, csv.find('\n', end) + 1), history, {});
    ASSERT_TRUE(more.Clean());
    EXPECT_EQ(more.summary.unchanged, 182);
    EXPECT_EQ(more.summary.added, 1);
    ASSERT_EQ(ApplyImport(more, history), std::nullopt);
    // Draw 182 goes to slot 182 % 182 + 1 = 1 and replaces draw 0 in the ring, which raises the
    // cycle count to (183 - 1) / 182 = 1. Draw 0 stays in the full history.
    EXPECT_EQ(history.ringPosition(), 1);
    EXPECT_EQ(history.cycleCount(), 1);
    EXPECT_EQ(history.HistoryDraw(182), BuiltinHistory().HistoryDraw(182));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

// ---- The forms a file may take ----

struct AcceptedFile {
    const char* name;
    std::string text;
    // How to read a date. Automatic goes by the separator and the place of the year: dots are day
    // first, slashes month first, and a leading year is year first with either dashes or slashes.
    DateForm dates;
    // The new draws expected, from index 2215 on, in the order of their dates and not of the
    // lines.
    std::vector<DrawRecord> additions;
};

// Has the same numbers as the newest built-in draw but belongs to the day after it. Two days may
// hold equal numbers, so a draw is told apart by its date, not by its numbers.
const DrawRecord kNext = Draw(3, 8, 24, 25, 29, 34);
const DrawRecord kAfter = Draw(1, 2, 3, 4, 5, 36);

TEST(HistoryCsv, ReadsEveryFormOfALine)
{
    const DrawHistory history = BuiltinHistory();
    // The rows differ in one form at a time. Several blanks count as one separator, whereas each
    // comma or semicolon ends a field, so six empty fields can stand for a draw without numbers.
    // Index and weekday may be left out, and a first line of column names is skipped whatever the
    // names are.
    const std::vector<AcceptedFile> files = {
        {"commas", "1997-02-27,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"semicolons", "1997-02-27;3;8;24;25;29;34\n", DateForm::Automatic, {kNext}},
        {"tabs", "1997-02-27\t3\t8\t24\t25\t29\t34\n", DateForm::Automatic, {kNext}},
        {"blanks", "  1997-02-27   3 8 24  25 29 34  \n", DateForm::Automatic, {kNext}},
        {"blanks around commas", "1997-02-27 , 3, 8 ,24,25, 29,34\n", DateForm::Automatic, {kNext}},
        {"quoted fields", "\"1997-02-27\",\"3\",\"8\",\"24\",\"25\",\"29\",\"34\"\n", DateForm::Automatic, {kNext}},
        {"numbers as drawn", "1997-02-27,34,3,29,8,25,24\n", DateForm::Automatic, {kNext}},
        {"leading zeros", "1997-02-27,03,08,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"no line end", "1997-02-27,3,8,24,25,29,34", DateForm::Automatic, {kNext}},
        {"day first with dots", "27.02.1997,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"one-digit month", "27.2.1997,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"month first with slashes", "02/27/1997,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"one-digit month first", "2/27/1997 3 8 24 25 29 34\n", DateForm::Automatic, {kNext}},
        {"year first with slashes", "1997/02/27,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"day first chosen, slashes", "27/02/1997,3,8,24,25,29,34\n", DateForm::DayMonthYear, {kNext}},
        {"day first chosen, dashes", "27-02-1997,3,8,24,25,29,34\n", DateForm::DayMonthYear, {kNext}},
        {"month first chosen, dots", "02.27.1997,3,8,24,25,29,34\n", DateForm::MonthDayYear, {kNext}},
        {"year first chosen", "1997.02.27,3,8,24,25,29,34\n", DateForm::YearMonthDay, {kNext}},
        {"the export's lines", "2215,1997-02-27,Thursday,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"index with leading zeros", "02215,1997-02-27,Thursday,3,8,24,25,29,34\n", DateForm::Automatic, {kNext}},
        {"index without weekday", "2215;1997-02-27;3;8;24;25;29;34\n", DateForm::Automatic, {kNext}},
        {"weekday in any case", "1997-02-27 THURSDAY 3 8 24 25 29 34\n", DateForm::Automatic, {kNext}},
        {"header, comments, blank lines",
            "index,date,weekday,n1,n2,n3,n4,n5,n6\n\n# the next draw\n   \n2215,1997-02-27,Thursday,3,8,24,25,29,34\n"
            "  # done\n",
            DateForm::Automatic, {kNext}},
        {"another header", "Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6\n1997-02-27;3;8;24;25;29;34\n",
            DateForm::Automatic, {kNext}},
        {"byte order mark and CRLF",
            "\xEF\xBB\xBF"
            "date,n1,n2,n3,n4,n5,n6\r\n1997-02-27,3,8,24,25,29,34\r\n",
            DateForm::Automatic, {kNext}},
        {"six empty fields", "1997-02-27,,,,,,\n", DateForm::Automatic, {DrawRecord{}}},
        {"six empty fields after the weekday", "2215,1997-02-27,Thursday,,,,,,\n", DateForm::Automatic, {DrawRecord{}}},
        {"six zeros", "1997-02-27 0 0 0 0 0 0\n", DateForm::Automatic, {DrawRecord{}}},
        {"newest first", "1997-02-28,1,2,3,4,5,36\n1997-02-27,3,8,24,25,29,34\n", DateForm::Automatic, {kNext, kAfter}},
        {"mixed forms", "02/28/1997,1,2,3,4,5,36\n27.02.1997,3,8,24,25,29,34\n", DateForm::Automatic, {kNext, kAfter}},
    };
    for (const AcceptedFile& file : files) {
        SCOPED_TRACE(file.name);
        // The second option, false, forbids corrections; these files need none because they hold
        // only days after the end of the history.
        const ImportPlan plan = PlanImport(file.text, history, {file.dates, false});
        // Comparing the texts with an empty list, rather than asking Clean(), makes a failure show
        // which line was refused and why.
        EXPECT_EQ(Reasons(plan), std::vector<std::string>{});
        // The length of the history the plan was made for, and so the index its first addition
        // will take.
        EXPECT_EQ(plan.baseDrawCount, 2215);
        // The row "newest first" lists 1997-02-28 before 1997-02-27 and still has to give kNext,
        // then kAfter: additions are appended one after another, so file order would put them on
        // the wrong days.
        EXPECT_EQ(plan.additions, file.additions);
        EXPECT_EQ(plan.summary.added, static_cast<int>(file.additions.size()));
        EXPECT_EQ(plan.summary.firstIndex, 2215);
        EXPECT_TRUE(plan.corrections.empty());
    }
}

// ---- Bad files ----

struct BadFile {
    const char* name;
    std::string text;
    // Most rows use kPlain; those that depend on the limits of a correction use kCorrecting, so
    // that the refusal does not come from corrections being switched off.
    ImportOptions options;
    std::vector<std::string> problems; // "line: reason"
};

// The defaults: the form of a date is found automatically, and a line that contradicts the history
// is a problem.
const ImportOptions kPlain{};
// Lets a line replace a draw among the last 182, provided that it has six numbers and the draw in
// the history is not too old.
const ImportOptions kCorrecting{DateForm::Automatic, true};

TEST(HistoryCsv, ReportsEveryKindOfProblemWithItsLine)
{
    const DrawHistory history = BuiltinHistory();
    // Each file is made to have exactly one problem. The limits follow from the history: the last
    // 182 of 2215 draws start at index 2215 - 182 = 2033, which is 1996-08-29, so the day before
    // it is the newest that can no longer be corrected. A date such as 27-02-1997 is called
    // ambiguous rather than guessed at, because dashes do not say whether day or month comes
    // first.
    const std::vector<BadFile> files = {
        {"a field that is not a number", "# new\n1997-02-27,3,8,x4,25,29,34\n", kPlain, {"2: \"x4\" is not a number"}},
        {"a negative number", "1997-02-27,3,8,-4,25,29,34\n", kPlain, {"1: \"-4\" is not a number"}},
        {"an empty number field", "1997-02-27,3,,24,25,29,34\n", kPlain,
            {"1: the second number is empty (a draw without numbers has all six fields empty)"}},
        {"five numbers", "1997-02-27,3,8,24,25,29\n", kPlain, {"1: 5 numbers instead of 6"}},
        {"seven numbers", "1997-02-27 3 8 24 25 29 34 35\n", kPlain, {"1: 7 numbers instead of 6"}},
        {"one number", "1997-02-27,3\n", kPlain, {"1: 1 number instead of 6"}},
        {"no numbers", "1997-02-27\n", kPlain, {"1: the six numbers are missing"}},
        {"a number past 36", "1997-02-27,3,8,24,25,29,37\n", kPlain, {"1: 37 is outside 1..36"}},
        {"a long number", "1997-02-27,3,8,24,25,29,123456789012345\n", kPlain, {"1: 123456789012345 is outside 1..36"}},
        {"a zero among numbers", "1997-02-27,0,8,24,25,29,34\n", kPlain, {"1: 0 is outside 1..36"}},
        {"a number twice", "1997-02-27,3,8,24,29,24,34\n", kPlain, {"1: 24 appears twice"}},
        {"a number three times", "1997-02-27,3,3,3,25,29,34\n", kPlain, {"1: 3 appears 3 times"}},
        {"no date", ",3,8,24,25,29,34\n", kPlain, {"1: the date is missing"}},
        {"a word for a date", "tomorrow,3,8,24,25,29,34\n1997-02-27,3,8,24,25,29,34\n", kPlain,
            {"1: \"tomorrow\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}},
        {"a date of two parts", "1997-02,3,8,24,25,29,34\n", kPlain,
            {"1: \"1997-02\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}},
        {"mixed separators", "1997-02/27,3,8,24,25,29,34\n", kPlain,
            {"1: \"1997-02/27\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}},
        {"a two-digit year", "27.02.97,3,8,24,25,29,34\n", kPlain,
            {"1: \"27.02.97\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}},
        {"a date not in the chosen form", "1997-02-27,3,8,24,25,29,34\n", {DateForm::DayMonthYear, false},
            {"1: \"1997-02-27\" is not a date in the chosen form DD.MM.YYYY"}},
        {"an ambiguous date", "27-02-1997,3,8,24,25,29,34\n", kPlain,
            {"1: \"27-02-1997\" is ambiguous: choose the date format dmy (day first) or mdy (month first)"}},
        {"no month 13", "1997-13-01,3,8,24,25,29,34\n", kPlain,
            {"1: \"1997-13-01\" is not a date: there is no month 13"}},
        {"a day-first date with slashes", "27/02/1997,3,8,24,25,29,34\n", kPlain,
            {"1: \"27/02/1997\" is not a date: there is no month 27 (dates with \"/\" are read month first; choose "
             "the date format dmy for day first)"}},
        {"a month-first date with dots", "02.27.1997,3,8,24,25,29,34\n", kPlain,
            {"1: \"02.27.1997\" is not a date: there is no month 27 (dates with \".\" are read day first; choose the "
             "date format mdy for month first)"}},
        {"February 30", "1997-02-30,3,8,24,25,29,34\n", kPlain,
            {"1: \"1997-02-30\" is not a date: February 1997 has 28 days"}},
        {"day 0", "1997-03-00,3,8,24,25,29,34\n", kPlain, {"1: \"1997-03-00\" is not a date: there is no day 0"}},
        {"before the first draw", "03.02.1991,3,8,24,25,29,34\n", kPlain,
            {"1: 1991-02-03 is before the first draw, on 1991-02-04"}},
        {"past the last day", "2080-10-17,3,8,24,25,29,34\n", kPlain,
            {"1: 2080-10-17 is past 2080-10-16, the last day a history can hold"}},
        {"an index that disagrees", "2216,1997-02-27,Thursday,3,8,24,25,29,34\n", kPlain,
            {"1: index 2216 does not match 1997-02-27, which is index 2215"}},
        {"a weekday that disagrees", "2215,1997-02-27,Friday,3,8,24,25,29,34\n", kPlain,
            {"1: 1997-02-27 is a Thursday, not a Friday"}},
        {"not a weekday", "1997-02-27,Thu,3,8,24,25,29,34\n", kPlain, {"1: \"Thu\" is not a weekday"}},
        {"a date twice", "1997-02-27,3,8,24,25,29,34\n\n02/27/1997,3,8,24,25,29,34\n", kPlain,
            {"3: 1997-02-27 is already on line 1"}},
        {"a conflict", "1997-02-26,1,2,3,4,5,6\n", kPlain,
            {"1: the history has 3 8 24 25 29 34 for 1997-02-26; allow corrections to replace it"}},
        {"a conflict with a blank", "1995-07-18,1,2,3,4,5,6\n", kCorrecting,
            {"1: the history has no numbers for 1995-07-18; only the last 182 draws, from 1996-08-29, can be "
             "corrected"}},
        {"a conflict older than the last 182 draws", "1996-08-28,1,2,3,4,5,6\n", kCorrecting,
            {"1: the history has 4 5 20 22 27 29 for 1996-08-28; only the last 182 draws, from 1996-08-29, can be "
             "corrected"}},
        {"a correction to no numbers", "1997-02-26,,,,,,\n", kCorrecting,
            {"1: the history has 3 8 24 25 29 34 for 1997-02-26; a correction needs six numbers"}},
        {"a missing day", "1997-02-28,3,8,24,25,29,34\n", kPlain,
            {"1: 1997-02-27 is missing: new draws must continue the history day after day"}},
        {"missing days", "1997-02-27,3,8,24,25,29,34\n1997-03-02,3,8,24,25,29,34\n", kPlain,
            {"2: 1997-02-28 to 1997-03-01 are missing: new draws must continue the history day after day"}},
        {"column names after the first line", "1997-02-27,3,8,24,25,29,34\ndate,n1,n2,n3,n4,n5,n6\n", kPlain,
            {"2: a line of column names can only be the first line"}},
        {"no draws", "index,date,weekday,n1,n2,n3,n4,n5,n6\n# nothing yet\n", kPlain, {"0: the file holds no draws"}},
        {"an empty file", "", kPlain, {"0: the file holds no draws"}},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        const ImportPlan plan = PlanImport(file.text, history, file.options);
        EXPECT_EQ(Reasons(plan), file.problems);
        EXPECT_FALSE(plan.Clean());
        // One problem empties the whole plan, even where other lines are good: "a word for a date"
        // has a valid second line that must not be offered as an addition.
        EXPECT_TRUE(plan.additions.empty());
        EXPECT_TRUE(plan.corrections.empty());
        DrawHistory target = history;
        // ApplyImport returns the reason for a refusal, or nullopt when it stored the plan. The
        // count is 1 in every row because each file has a single problem.
        EXPECT_EQ(ApplyImport(plan, target), "the file has 1 problem");
        EXPECT_TRUE(BytesOf(target) == BytesOf(history));
    }
}

// Lines that follow a line of the day before, where the reading takes the
// export's own lines in one pass: a line that is not quite in that form, or
// not right, reads as any other line does.
TEST(HistoryCsv, ReadsALineAfterTheDayBeforeAsAnyOther)
{
    struct Row {
        // Without its line end. It becomes the second line of the text, which is why the problems
        // below start with "2: ".
        const char* line;
        std::vector<std::string> problems;
        std::vector<DrawRecord> additions;
    };
    // The first two rows are good lines with and without index and weekday; the others leave the
    // export's form in one detail each, such as extra zeros, a small letter or a blank. A comma
    // after the last number opens a seventh, empty field, so that line has "7 numbers instead of
    // 6".
    const std::vector<Row> rows = {
        {"2215,1997-02-27,Thursday,3,8,24,25,29,34", {}, {kNext}},
        {"1997-02-27,34,3,29,8,25,24", {}, {kNext}},
        {"02215,1997-02-27,Thursday,3,8,24,25,29,34", {}, {kNext}},
        {"000002215,1997-02-27,Thursday,3,8,24,25,29,34", {}, {kNext}},
        {"2215,1997-02-27,thursday,3,8,24,25,29,34", {}, {kNext}},
        {"1997-02-27,3,8,24,25,29,034", {}, {kNext}},
        {"1997-02-27, 3,8,24,25,29,34", {}, {kNext}},
        {"1997-02-27,,,,,,", {}, {DrawRecord{}}},
        {"1997-02-27,0,0,0,0,0,0", {}, {DrawRecord{}}},
        {"2216,1997-02-27,Thursday,3,8,24,25,29,34", {"2: index 2216 does not match 1997-02-27, which is index 2215"},
            {}},
        {"2215,1997-02-27,Friday,3,8,24,25,29,34", {"2: 1997-02-27 is a Thursday, not a Friday"}, {}},
        {"1997-02-27,3,8,24,25,29,37", {"2: 37 is outside 1..36"}, {}},
        {"1997-02-27,3,8,24,25,29,0", {"2: 0 is outside 1..36"}, {}},
        {"1997-02-27,3,8,24,25,29,29", {"2: 29 appears twice"}, {}},
        {"1997-02-27,3,8,24,25,29,3x", {"2: \"3x\" is not a number"}, {}},
        {"1997-02-27,3,8,24,25,29", {"2: 5 numbers instead of 6"}, {}},
        {"1997-02-27,3,8,24,25,29,34,35", {"2: 7 numbers instead of 6"}, {}},
        {"1997-02-27,3,8,24,25,29,34,", {"2: 7 numbers instead of 6"}, {}},
        {"1997-02-28,3,8,24,25,29,34", {"2: 1997-02-27 is missing: new draws must continue the history day after day"},
            {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The first line repeats the newest draw of the built-in history. It is the day before the
        // line under test and changes nothing itself.
        const ImportPlan plan
            = PlanImport("1997-02-26,3,8,24,25,29,34\n" + std::string(row.line) + "\n", BuiltinHistory(), {});
        EXPECT_EQ(Reasons(plan), row.problems);
        EXPECT_EQ(plan.additions, row.additions);
        // The first line is counted even when the second one is refused, so a bad line does not
        // spoil what was read before it.
        EXPECT_EQ(plan.summary.unchanged, 1);
    }
}

TEST(HistoryCsv, ReadsTheExportWithOtherSeparatorsTheSame)
{
    const std::string csv = ExportHistoryCsv(LargestHistory());
    const ImportPlan commas = PlanImport(csv, DrawHistory{}, {});
    ASSERT_TRUE(commas.Clean());
    // The last one puts a blank after each comma. The blank alone works as a separator only
    // because the export leaves no field empty: a draw without numbers is written as six zeros,
    // while empty fields between blanks would vanish.
    for (const char* separator : {";", "\t", " ", ", "}) {
        SCOPED_TRACE(separator);
        std::string other;
        for (char c : csv) {
            // Both branches have to be strings, since a separator may be longer than one
            // character. The commas of the header are replaced too.
            other += c == ',' ? std::string(separator) : std::string(1, c);
        }
        const ImportPlan plan = PlanImport(other, DrawHistory{}, {});
        EXPECT_TRUE(plan.Clean());
        EXPECT_TRUE(plan.additions == commas.additions);
    }
}

TEST(HistoryCsv, ANewHistoryStartsWithTheFirstDrawAndFillsTheRing)
{
    const std::string csv = ExportHistoryCsv(BuiltinHistory());
    // Lines 1..100 of the export: the header and draws 0..98.
    std::size_t end = 0;
    // Steps over 100 lines, which leaves 99 draws, well short of the 182 that a new history needs
    // to fill its ring.
    for (int line = 0; line < 100; ++line) {
        end = csv.find('\n', end) + 1;
    }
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

TEST(HistoryCsv, AHistoryStopsAtTheLastDayTheCalendarServes)
{
    // Holds indices 0..32761, which leaves room for exactly one more draw, index 32762 on
    // 2080-10-16.
    DrawHistory history = LongHistory(32762);
    const std::string file = "2080-10-16,1,2,3,4,5,6\n2080-10-17,1,2,3,4,5,6\n";
    EXPECT_EQ(Reasons(PlanImport(file, history, {})),
        std::vector<std::string>{"2: 2080-10-17 is past 2080-10-16, the last day a history can hold"});

    // Keeps the first line only. The same line was held back above because the line after it was
    // past the last day.
    const ImportPlan last = PlanImport(file.substr(0, file.find('\n') + 1), history, {});
    ASSERT_TRUE(last.Clean());
    ASSERT_EQ(ApplyImport(last, history), std::nullopt);
    EXPECT_EQ(history.drawCount(), 32763);
    EXPECT_EQ(history.HistoryDraw(32762), Draw(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

TEST(HistoryCsv, ReportsAllProblemsOfAFileInLineOrder)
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
    // Problems come in the order of the lines, and two of one line stay together. Only 1997-02-28
    // is reported as missing: 1997-02-27 and 1997-03-02 have wrong numbers, but their dates were
    // read and close the gap. The comment line that mentions 1997-02-28 does not count as a draw.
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
    EXPECT_EQ(plan.summary.added, 2);
    EXPECT_EQ(plan.summary.firstIndex, 2213);
    EXPECT_EQ(plan.summary.lastIndex, 2219);

    DrawHistory target = BuiltinHistory();
    EXPECT_EQ(ApplyImport(plan, target), "the file has 8 problems");
    EXPECT_TRUE(BytesOf(target) == BytesOf(BuiltinHistory()));
}

// A hostile file of 16 MiB is some 17 million problems: the first ones by
// line are kept whole, every one counted. A problem found once every line
// was read (a draw the history holds with other numbers) still takes its
// place by its line.
TEST(HistoryCsv, AFileOfManyProblemsKeepsTheFirstWholeAndCountsTheRest)
{
    // This line contradicts the history, which is found only after all other lines were read. By
    // then the list of kept problems is already full, and this one must still come first.
    std::string file = "1997-02-26,1,2,3,4,5,6\n";
    for (int i = 0; i < 100000; ++i) {
        file += "1\n";
    }
    const ImportPlan plan = PlanImport(file, BuiltinHistory(), {});
    // One for the first line and two for each "1": it is no date, and the six numbers are missing.
    EXPECT_EQ(plan.problemCount, 1u + 2 * 100000);
    ASSERT_EQ(plan.problems.size(), kKeptProblems);
    // rfind with position 0 can match only at the start, so this asks whether the reason begins
    // with the text.
    EXPECT_EQ(plan.problems.front().reason.rfind("the history has 3 8 24 25 29 34 for 1997-02-26", 0), 0u);
    EXPECT_EQ(plan.problems[1],
        (ImportProblem{2, "1", "\"1\" is not a date: write it as YYYY-MM-DD, DD.MM.YYYY or MM/DD/YYYY"}));
    EXPECT_EQ(plan.problems[2], (ImportProblem{2, "1", "the six numbers are missing"}));
    EXPECT_EQ(plan.problems.back().line, 501);
    EXPECT_FALSE(plan.Clean());
    // Counts from all problems found, not from those kept: 200001 - 100 = 199901.
    EXPECT_EQ(MoreProblemsText(plan, 100), "... and 199901 more problems");
    EXPECT_EQ(MoreProblemsText(plan, plan.problemCount), "");

    // Many lines of one date: each later one is a problem, and only the
    // first line of a date is kept for the checks.
    std::string same;
    for (int i = 0; i < 3000; ++i) {
        same += "1997-02-27,1,2,3,4,5,6\n";
    }
    const ImportPlan repeated = PlanImport(same, BuiltinHistory(), {});
    // The first of the 3000 lines is a valid new draw; the other 2999 repeat its date.
    EXPECT_EQ(repeated.problemCount, 2999u);
    ASSERT_EQ(repeated.problems.size(), kKeptProblems);
    EXPECT_EQ(repeated.problems[0].reason, "1997-02-27 is already on line 1");
    EXPECT_EQ(repeated.problems[0].line, 2);
    EXPECT_EQ(repeated.summary.draws, 1);
}

// Text that is no list of lines in UTF-8 or ASCII is named for what it is,
// as one problem of the whole file, not as lines of wrong dates.
TEST(HistoryCsv, NamesUtf16TextAndLoneCarriageReturns)
{
    const std::string line = "1997-02-27,1,2,3,4,5,6";
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    std::string bare;
    // Puts a zero byte after or before each character, which is how UTF-16 writes ASCII text in
    // its two byte orders. The third text has no byte order mark and must be recognised by the
    // zero bytes themselves.
    for (char c : line + "\r\n") {
        utf16le += std::string{c, '\0'};
        utf16be += std::string{'\0', c};
        bare += std::string{c, '\0'};
    }
    const std::string utf16 = "the file is UTF-16 text, not UTF-8: save it as UTF-8 (or ASCII) text";
    const std::string returns
        = "the lines of the file end in a lone carriage return (\"\\r\", as on old Macs): save it "
          "with \"\\n\" or \"\\r\\n\" line ends";
    const struct {
        const char* name = "";
        std::string text;
        std::string problem; // empty: the file is read
    } cases[] = {
        {"UTF-16, little-endian", utf16le, utf16},
        {"UTF-16, big-endian", utf16be, utf16},
        {"UTF-16 without its mark", bare, utf16},
        {"lone carriage returns", line + "\r1997-02-28,1,2,3,4,5,6\r", returns},
        {"carriage returns and line feeds", line + "\r\n1997-02-28,1,2,3,4,5,6\r\n", ""},
        {"one line ending in a carriage return", line + "\r", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan plan = PlanImport(c.text, BuiltinHistory(), {});
        if (c.problem.empty()) {
            EXPECT_TRUE(plan.Clean()) << Reasons(plan).front();
            continue;
        }
        EXPECT_EQ(Reasons(plan), std::vector<std::string>{"0: " + c.problem});
        EXPECT_EQ(plan.problemCount, 1u);
    }
}

// ---- Applying a clean file ----

TEST(HistoryCsv, ImportingTheSameFileTwiceIsHarmless)
{
    // Holds one draw already in the history, two new ones and, between them, a day without
    // numbers, which has to be stored as a blank draw so that the days stay continuous.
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
    // Planned against the history that now has the draws. The blank day matches the stored blank,
    // so it is unchanged and not a correction without numbers, which would be refused.
    const ImportPlan second = PlanImport(file, history, {});
    ASSERT_TRUE(second.Clean());
    EXPECT_FALSE(second.ChangesHistory());
    EXPECT_EQ(SummaryText(second.summary), "4 draws from 1997-02-26 to 1997-03-01: 0 new, 4 unchanged, 0 corrected");
    // A clean plan with nothing to do is still accepted, so a caller need not ask ChangesHistory()
    // first.
    ASSERT_EQ(ApplyImport(second, history), std::nullopt);
    EXPECT_TRUE(BytesOf(history) == once);
}

TEST(HistoryCsv, CorrectsTheLastDrawsOnlyWhenAskedTo)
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
    // Index 2033 was the oldest draw in the ring before the import. The addition pushes it out, so
    // its correction can be seen only in the full history, which must have been changed as well.
    EXPECT_EQ(history.HistoryDraw(2033), Draw(1, 2, 3, 4, 5, 6));
    // The file gives these numbers in falling order; they are stored ascending.
    EXPECT_EQ(history.HistoryDraw(2214), Draw(2, 8, 24, 25, 29, 34));
    EXPECT_EQ(history.HistoryDraw(2215), Draw(7, 8, 9, 10, 11, 12));
    // The new draw took the ring slot of the oldest one.
    EXPECT_EQ(history.RingSlot(2033 % 182 + 1), Draw(7, 8, 9, 10, 11, 12));
    EXPECT_EQ(history.RingSlot(2214 % 182 + 1), Draw(2, 8, 24, 25, 29, 34));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

TEST(HistoryCsv, AppliesAPlanOnlyToTheHistoryItWasCheckedAgainst)
{
    const ImportPlan plan = PlanImport("1997-02-27,1,2,3,4,5,6\n", BuiltinHistory(), {});
    ASSERT_TRUE(plan.Clean());

    // One draw longer than the history of the plan. The addition was checked as index 2215, and
    // appended here it would become index 2216, a day too late.
    DrawHistory longer = LongHistory(2216);
    const Bytes before = BytesOf(longer);
    EXPECT_EQ(ApplyImport(plan, longer), "the draw history changed since the file was checked");
    EXPECT_TRUE(BytesOf(longer) == before);

    DrawHistory empty;
    EXPECT_EQ(ApplyImport(plan, empty), "the draw history changed since the file was checked");
    EXPECT_TRUE(empty.Bytes().empty());
}

TEST(HistoryCsv, RefusesAnInconsistentHistory)
{
    Bytes bytes = BytesOf(BuiltinHistory());
    // Cuts off one record of 6 bytes. The header still announces 2215 draws, so it no longer fits
    // the size.
    bytes.resize(bytes.size() - 6);
    const ImportPlan plan = PlanImport("1997-02-27,1,2,3,4,5,6\n", DrawHistory(bytes), {});
    // The history is checked before its draws are compared with the file, and the good line of the
    // file gives no problem of its own.
    EXPECT_EQ(Reasons(plan),
        std::vector<std::string>{"0: the draw history is inconsistent: its header does not match its size"});
}

// ---- Texts ----

TEST(HistoryCsv, ProblemTextShowsTheLineSafely)
{
    EXPECT_EQ(ProblemText({0, "", "the file holds no draws"}), "the file holds no draws");
    // The escape character and the tab each become one "?", while the printable "[2J" after the
    // escape stays as plain text.
    EXPECT_EQ(ProblemText({4, "1997-02-27,\x1b[2J\t3", "reason"}), "line 4: reason: 1997-02-27,?[2J?3");
    // 80 characters, here 2-byte ones, then "...".
    std::string umlauts;
    // Makes 90 characters of two bytes, 180 bytes in all. The cut is made after 80 characters, at
    // byte 160; counting bytes instead would cut after 40. Exactly 80 characters get no dots.
    for (int k = 0; k < 90; ++k) {
        umlauts += "\xC3\xA4";
    }
    EXPECT_EQ(ProblemText({7, umlauts, "reason"}), "line 7: reason: " + umlauts.substr(0, 160) + "...");
    EXPECT_EQ(ProblemText({7, umlauts.substr(0, 160), "reason"}), "line 7: reason: " + umlauts.substr(0, 160));
}

// What a terminal or a text field would act on rather than show is shown as
// "?": the C0 and C1 controls, DEL, the bidirectional overrides and
// isolates, and bytes that are no part of UTF-8; other characters stay.
TEST(HistoryCsv, ProblemTextMasksWhatWouldTurnTheLineAround)
{
    // A well-formed control character gives one "?" however many bytes it takes, so U+202E turns
    // three bytes into one. Bytes that are not valid UTF-8 give one "?" each, so the surrogate's
    // three bytes become three. Some literals are split because a hex escape takes in every hex
    // digit that follows, and "b" or "2" would become part of it.
    const struct {
        const char* name = "";
        std::string line;
        std::string shown;
    } cases[] = {
        {"C1 next line U+0085",
            "a\xC2\x85"
            "b",
            "a?b"},
        {"C1 control sequence introducer U+009B",
            "\xC2\x9B"
            "2J",
            "?2J"},
        {"right-to-left override U+202E",
            "1997\xE2\x80\xAE"
            "72-20",
            "1997?72-20"},
        {"left-to-right embedding U+202A",
            "\xE2\x80\xAA"
            "x",
            "?x"},
        {"first strong isolate U+2068", "x\xE2\x81\xA8", "x?"},
        {"pop directional isolate U+2069", "\xE2\x81\xA9", "?"},
        {"a stray byte of an 8-bit C1 control",
            "a\x9B"
            "b",
            "a?b"},
        {"a cut sequence", "a\xE2\x80", "a??"},
        {"an overlong form", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"letters of other scripts stay", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB2",
            "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
        {"the marks beside the overrides stay", "\xE2\x80\x8F\xE2\x80\xAF", "\xE2\x80\x8F\xE2\x80\xAF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProblemText({3, c.line, "reason"}), "line 3: reason: " + c.shown);
    }
    // A field quoted in a reason is shown the same way.
    const ImportPlan plan = PlanImport("1997-02-27,1,2,3,4,5,\xE2\x80\xAE"
                                       "6\n",
        BuiltinHistory(), {});
    // The reason holds text from the file too, so the masking must also be done where the reason
    // is made, not only in ProblemText.
    EXPECT_EQ(Reasons(plan), std::vector<std::string>{"1: \"?6\" is not a number"});
}

TEST(HistoryCsv, StoredTextSaysWhatTheImportStored)
{
    const DrawHistory history = LongHistory(2217);
    ImportPlan added;
    // Two blank records are enough, since the text depends on how many additions there are and not
    // on their numbers.
    added.additions.resize(2);
    // The end date comes from the history after the import: 2217 draws end with index 2216, which
    // is 1997-02-28.
    EXPECT_EQ(StoredText(added, history, "/home/u/history.bin.bak"),
        "2 draws added, the history now ends on 1997-02-28; the history before is kept as /home/u/history.bin.bak");
    EXPECT_EQ(StoredText(added, history, ""), "2 draws added, the history now ends on 1997-02-28");
    ImportPlan corrected;
    // A correction is a pair of the draw's index and its new record.
    corrected.corrections.emplace_back(2214, DrawRecord{});
    EXPECT_EQ(StoredText(corrected, history, "b"),
        "1 draw corrected, the history now ends on 1997-02-28; the history before is kept as b");
    ImportPlan both = added;
    both.corrections = {{2213, DrawRecord{}}, {2214, DrawRecord{}}};
    // One addition beside two corrections shows that "draw" follows the number added, and that the
    // second part does not repeat the word.
    both.additions.resize(1);
    EXPECT_EQ(StoredText(both, history, ""), "1 draw added and 2 corrected, the history now ends on 1997-02-28");
}

TEST(HistoryCsv, SummaryText)
{
    EXPECT_EQ(SummaryText({}), "no draws");
    // The values are draws, added, unchanged, corrected, first index and last index. Equal first
    // and last indices give "on" with one date; otherwise the text has "from" and "to".
    EXPECT_EQ(SummaryText({1, 1, 0, 0, 2215, 2215}), "1 draw on 1997-02-27: 1 new, 0 unchanged, 0 corrected");
    EXPECT_EQ(SummaryText({2215, 0, 2215, 0, 0, 2214}),
        "2215 draws from 1991-02-04 to 1997-02-26: 0 new, 2215 unchanged, 0 corrected");
}

} // namespace
} // namespace lumostake
