// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvLines.h"

#include "HistoryCsvSupport.h"
#include "data/HistoryCsvExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::BytesOf;
using testing::Draw;
using testing::kCorrecting;
using testing::kPlain;
using testing::LargestHistory;
using testing::Reasons;

// ---- The forms a file may take ----

struct AcceptedFile {
    const char* name;
    std::string text;
    // How the parts of a date are ordered. With Automatic the form decides: a four-digit year in
    // front is year first, dots mean day first and slashes month first; day and month in front
    // with dashes need a choice.
    DateForm dates;
    // The draws the file must add, in date order from 1997-02-27 on, the day after the built-in
    // history ends.
    std::vector<DrawRecord> additions;
};

// Carries the numbers the history already has for 1997-02-26, so nothing but the date makes it a
// new draw.
const DrawRecord kNext = Draw(3, 8, 24, 25, 29, 34);
// Ends in 36, the highest number allowed, for the day after kNext.
const DrawRecord kAfter = Draw(1, 2, 3, 4, 5, 36);

TEST(HistoryCsvLines, ReadsEveryFormOfALine)
{
    const DrawHistory history = BuiltinHistory();
    // Some near neighbours have to be told apart: a run of blanks is one separator, while each
    // comma in a row ends a field, so ",,,,,," after a date is six empty numbers and a blank draw.
    // A number in front of the date is the index, as in "2215;1997-02-27", and both index and
    // weekday may be left out.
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
        // Names the file in each failure message of this pass, as all of them share the checks
        // below.
        SCOPED_TRACE(file.name);
        // The second option, which allows corrections, stays off; none of these files needs it.
        const ImportPlan plan = PlanImport(file.text, history, {file.dates, false});
        EXPECT_EQ(Reasons(plan), std::vector<std::string>{});
        // The draw count of the history the plan was made against; the additions continue from it,
        // the first with index 2215.
        EXPECT_EQ(plan.baseDrawCount, 2215);
        // In date order even where the file has the newest line first.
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
    // The date form, and whether a draw that the history holds with other numbers may be replaced.
    ImportOptions options;
    // Exactly one entry per file, which the expected text "the file has 1 problem" relies on.
    std::vector<std::string> problems; // "line: reason"
};

TEST(HistoryCsvLines, ReportsEveryKindOfProblemWithItsLine)
{
    const DrawHistory history = BuiltinHistory();
    // Each file breaks one rule and must give one problem, not a trail of others: a number drawn
    // three times is named once. A first line with "tomorrow" for its date is reported, not passed
    // over as column names. The files with kCorrecting reach the limits that remain once
    // corrections are allowed: 1996-08-28 is draw 2032, one older than the last 182 of 2215 draws,
    // which begin at 2215 - 182 = 2033.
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
        // Holds for files with good lines too, such as "missing days", whose first line could be
        // added by itself.
        EXPECT_TRUE(plan.additions.empty());
        EXPECT_TRUE(plan.corrections.empty());
        DrawHistory target = history;
        // Refused with the count, and the copy must come out with the bytes it had.
        EXPECT_EQ(ApplyImport(plan, target), "the file has 1 problem");
        EXPECT_TRUE(BytesOf(target) == BytesOf(history));
    }
}

// Lines that follow a line of the day before, where the reading takes the
// export's own lines in one pass: a line that is not quite in that form, or
// not right, reads as any other line does.
TEST(HistoryCsvLines, ReadsALineAfterTheDayBeforeAsAnyOther)
{
    struct Row {
        const char* line;
        std::vector<std::string> problems;
        std::vector<DrawRecord> additions;
    };
    // The rows stray from the export's form a little at a time, by a zero in front, a small
    // letter, a blank or a comma too many. Each must come to the draw or the problem that the
    // slower reading gives, so a shortcut that accepts too much, such as a seventh field left
    // empty, shows here.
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
        const ImportPlan plan
            = PlanImport("1997-02-26,3,8,24,25,29,34\n" + std::string(row.line) + "\n", BuiltinHistory(), {});
        EXPECT_EQ(Reasons(plan), row.problems);
        EXPECT_EQ(plan.additions, row.additions);
        EXPECT_EQ(plan.summary.unchanged, 1);
    }
}

TEST(HistoryCsvLines, ReadsTheExportWithOtherSeparatorsTheSame)
{
    // The largest history brings blank draws as well. The export writes these as six zeros, not as
    // empty fields, which would run together once blanks are the separator.
    const std::string csv = ExportHistoryCsv(LargestHistory());
    const ImportPlan commas = PlanImport(csv, DrawHistory{}, {});
    // The plan from the commas is the measure for the others, so it must be clean itself before a
    // comparison means something.
    ASSERT_TRUE(commas.Clean());
    // A comma followed by a blank counts as one separator, not as two.
    for (const char* separator : {";", "\t", " ", ", "}) {
        SCOPED_TRACE(separator);
        std::string other;
        for (char c : csv) {
            // The export has commas only between fields, so replacing each one leaves the fields
            // themselves as they were.
            other += c == ',' ? std::string(separator) : std::string(1, c);
        }
        const ImportPlan plan = PlanImport(other, DrawHistory{}, {});
        EXPECT_TRUE(plan.Clean());
        // EXPECT_TRUE keeps a failure from printing more than thirty thousand draws twice.
        EXPECT_TRUE(plan.additions == commas.additions);
    }
}

// Text that is no list of lines in UTF-8 or ASCII is named for what it is,
// as one problem of the whole file, not as lines of wrong dates.
TEST(HistoryCsvLines, NamesUtf16TextAndLoneCarriageReturns)
{
    const std::string line = "1997-02-27,1,2,3,4,5,6";
    // The byte order marks come first, FF FE for little-endian and FE FF for big-endian.
    std::string utf16le = "\xFF\xFE";
    std::string utf16be = "\xFE\xFF";
    std::string bare;
    for (char c : line + "\r\n") {
        // The braces make a string of the two listed characters, zero byte included; built from a
        // plain literal, the string would end before the zero. For ASCII the high byte of a UTF-16
        // unit is zero, and it stands after the character in little-endian and before it in
        // big-endian.
        utf16le += std::string{c, '\0'};
        utf16be += std::string{'\0', c};
        // The same bytes as little-endian but without the mark, so the zero bytes have to give the
        // form away.
        bare += std::string{c, '\0'};
    }
    const std::string utf16 = "the file is UTF-16 text, not UTF-8: save it as UTF-8 (or ASCII) text";
    const std::string returns
        = "the lines of the file end in a lone carriage return (\"\\r\", as on old Macs): save it "
          "with \"\\n\" or \"\\r\\n\" line ends";
    // The last two cases bound the complaint about carriage returns: "\r\n" is an accepted line
    // end, and so is a single "\r" after the only line, where no further line follows it.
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
            // The message, and with it front(), is only evaluated if the check fails; for a clean
            // plan the list is empty.
            EXPECT_TRUE(plan.Clean()) << Reasons(plan).front();
            continue;
        }
        EXPECT_EQ(Reasons(plan), std::vector<std::string>{"0: " + c.problem});
        // One problem for the file, not one or more for each line that could not be read.
        EXPECT_EQ(plan.problemCount, 1u);
    }
}

// ---- The text of a line as a message shows it ----

// What a terminal or a text field would act on rather than show is shown as
// "?": the C0 and C1 controls, DEL, the bidirectional overrides and
// isolates, and bytes that are no part of UTF-8; other characters stay.
TEST(HistoryCsvLines, ProblemTextMasksWhatWouldTurnTheLineAround)
{
    // Two rules set the number of "?": a whole character that is masked gives one, so the two
    // bytes C2 85 become a single "?", while bytes that form no valid UTF-8 give one each, as the
    // two bytes of the cut sequence and the three of the surrogate do.
    const struct {
        const char* name = "";
        // Split into several literals where the next letter would be read as part of the hex
        // escape: "\x85b" is one escape, not the byte 85 and a "b".
        std::string line;
        // In the last case U+202F is one past the last override, U+202E, and has to stay, which
        // holds the masked range to its end.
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
    // The override character sits in the sixth number field, in front of the 6, so the field is no
    // number; the reason quotes it with "?" in that place.
    EXPECT_EQ(Reasons(plan), std::vector<std::string>{"1: \"?6\" is not a number"});
}

} // namespace
} // namespace lumostake
