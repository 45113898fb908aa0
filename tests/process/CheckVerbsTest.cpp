// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's check and chance verbs run as a process: what they
// print is what the core's report functions make of the same history, their
// JSON reads back, and every fault of their command lines exits 2 with its
// reason.

#include "cli/CheckReports.h"
#include "cli/Json.h"
#include "cli/ReportFormat.h"
#include "data/CivilDate.h"
#include "process/ReplaySupport.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/ChanceFigures.h"
#include "views/TicketFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::FirstLine;
using testing::Json;
using testing::JsonReader;
using testing::RunTool;
using testing::ToolRun;
using testing::WriteStore;

// A store that holds the built-in history; nothing is written.
class CheckVerbs : public testing::BuiltinStoreTest { };

// The expected text is built in this process by CheckTicket and TicketReportText, so a change of
// wording in the core moves both sides together. Only the literal first line below pins the
// wording and the counts themselves.
TEST_F(CheckVerbs, CheckPrintsTheTicketReportOfTheHistory)
{
    const DrawHistory history = BuiltinHistory();
    // The numbers in any order; the ticket is read ascending.
    const ToolRun run = RunTool(On({"check", "34", "3", "29", "8", "25", "24"}));
    // A failed run ends the test here, with the tool's own message; otherwise the text comparisons
    // below would only report the consequences.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The record is written ascending although the command line was not, because the report prints
    // the ticket in the order it is read. 2208 draws and 7 blanks make up the 2215 records of the
    // history.
    const DrawRecord ticket{{3, 8, 24, 25, 29, 34}};
    EXPECT_EQ(run.out, TicketReportText(CheckTicket(history, ticket), history));
    EXPECT_EQ(FirstLine(run.out),
        "Ticket 3 8 24 25 29 34 against 2208 draws from 1991-02-04 to 1997-02-26, 7 blank records left out");

    const ToolRun text = RunTool(On({"check", "3", "8", "24", "25", "29", "34", "--format", "text"}));
    EXPECT_EQ(text.out, run.out);
    // The ticket as render and stats take it, as one word or --ticket.
    for (const std::vector<std::string>& form :
        {std::vector<std::string>{"34,3,29,8,25,24"}, {"--ticket", "34,3,29,8,25,24"}, {"--ticket=3,8,24,25,29,34"}}) {
        // The last word of each form holds the ticket, so it tells the three forms apart in a
        // failure.
        SCOPED_TRACE(form.back());
        std::vector<std::string> arguments = On({"check"});
        arguments.insert(arguments.end(), form.begin(), form.end());
        const ToolRun listed = RunTool(arguments);
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, run.out);
    }
}

// Compares the JSON with the core's own, then reads it back and checks the figures against sums
// and odds worked out here, which would catch a mistake that the tool and the core share.
TEST_F(CheckVerbs, CheckAsJson)
{
    const ToolRun run = RunTool(On({"check", "--format=json", "34", "3", "29", "8", "25", "24"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const DrawRecord ticket{{3, 8, 24, 25, 29, 34}};
    EXPECT_EQ(run.out, TicketReportJson(CheckTicket(BuiltinHistory(), ticket)));
    const Json json = JsonReader(run.out).ReadWhole();
    // Compared as a list, so the order of the members counts as well as their names.
    EXPECT_EQ(json.names, (std::vector<std::string>{"ticket", "draws", "matches", "oneIn", "whole", "hits"}));
    // The size is asserted, not merely expected, because the loop indexes six items; the same
    // holds for the lists below.
    ASSERT_EQ(json["ticket"].items.size(), 6U);
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(json["ticket"].items[j].number, ticket.numbers[j]);
    }
    EXPECT_EQ(json["draws"].number, 2208);
    const std::vector<Json>& matches = json["matches"].items;
    ASSERT_EQ(matches.size(), 7U);
    double expected = 0;
    double observed = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        // The rows run from 6 matches down to none: i = 0 is k = 6 and i = 6 is k = 0.
        const int k = 6 - static_cast<int>(i);
        SCOPED_TRACE("k = " + std::to_string(k));
        EXPECT_EQ(matches[i]["k"].number, k);
        const double chance = MatchChance(k);
        // The number of draws with k matches is binomial over 2208 draws, hence sqrt(n p (1 - p)).
        // For k = 6 the chance is 1 in 1947792, which gives about 0.034.
        EXPECT_NEAR(matches[i]["sd"].number, std::sqrt(2208 * chance * (1 - chance)), 1e-12);
        expected += matches[i]["expected"].number;
        observed += matches[i]["observed"].number;
        // A latest draw is given only for 3 or more matches, and only if there was such a draw;
        // otherwise the member is there but null.
        EXPECT_EQ(matches[i]["latest"].type == Json::Type::Null, k < 3 || matches[i]["observed"].number == 0);
    }
    // The seven chances add up to 1, so the expected counts add up to the number of draws, within
    // rounding. The observed counts are whole numbers and each draw falls in exactly one row, so
    // their sum needs no tolerance.
    EXPECT_NEAR(expected, 2208, 1e-9);
    EXPECT_EQ(observed, 2208);
    // The odds of every ticket, 6 matches down to 3.
    const std::vector<Json>& odds = json["oneIn"].items;
    ASSERT_EQ(odds.size(), 4U);
    for (std::size_t i = 0; i < odds.size(); ++i) {
        EXPECT_EQ(odds[i]["k"].number, 6 - static_cast<int>(i));
        // Compared without a tolerance, so the JSON has to carry enough digits to give back the
        // very value of OneIn.
        EXPECT_EQ(odds[i]["value"].number, OneIn(6 - static_cast<int>(i)));
    }
    // The number of ways to choose 6 of 36, since a single one of them matches the whole ticket.
    EXPECT_EQ(odds[0]["value"].number, 1947792);
    ASSERT_EQ(json["whole"].items.size(), 1U);
    EXPECT_EQ(json["whole"].items[0].text, "1997-02-26");
    // Every draw with 3 or more matches, oldest first.
    const std::vector<Json>& hits = json["hits"].items;
    ASSERT_EQ(hits.size(), 79U + 11U + 1U);
    // Starts at 1 because each hit is compared with the one before it. A strict rise in the index
    // also rules out a draw listed twice.
    for (std::size_t h = 1; h < hits.size(); ++h) {
        EXPECT_LT(hits[h - 1]["index"].number, hits[h]["index"].number);
        EXPECT_GE(hits[h]["matched"].items.size(), 3U);
    }
    // The draw that matches the whole ticket is also the last of the history, so it closes the
    // list.
    EXPECT_EQ(hits.back()["date"].text, "1997-02-26");
}

TEST_F(CheckVerbs, ChancePrintsTheChanceReportOfEveryPeriod)
{
    const DrawHistory history = BuiltinHistory();
    // These are the periods the command line accepts; 0 and 7 are among the refused values in the
    // table of faults below.
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        const ToolRun text = RunTool(On({"chance", "--period", std::to_string(period)}));
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.err, "");
        EXPECT_EQ(text.out, ChanceReportText(CheckChance(history, period)));
        const ToolRun json = RunTool(On({"chance", "--format", "json", "--period", std::to_string(period)}));
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out, ChanceReportJson(CheckChance(history, period)));
        const Json figures = JsonReader(json.out).ReadWhole();
        EXPECT_EQ(figures["period"].number, period);
        // The index of the last record, counted from 0 with the blanks included: 2215 records end
        // at 2214.
        EXPECT_EQ(figures["last"].number, 2214);
        // 36 numbers less one.
        EXPECT_EQ(figures["df"].number, 35);
        ASSERT_EQ(figures["numbers"].items.size(), 36U);
        double sum = 0;
        for (const Json& number : figures["numbers"].items) {
            sum += number["observed"].number;
        }
        // Each draw counted brings six numbers, so 182 of them would give 1092. A blank record
        // counted as a draw would break this.
        EXPECT_EQ(sum, 6 * figures["draws"].number);
    }
    // Without --period, the last 182 draws.
    const ToolRun plain = RunTool(On({"chance"}));
    EXPECT_EQ(plain.out, ChanceReportText(CheckChance(history, 1)));
}

// The history named: 216 draws in which every number comes up 36 times are
// as like chance as can be, T = 0 and p = 1.
TEST_F(CheckVerbs, TheHistoryNamed)
{
    // The draws go through six blocks of six numbers in turn, so 216 draws hold each block 36
    // times. The count expected of each number is 216 * 6 / 36 = 36 too, so no number deviates and
    // T is exactly 0.
    const std::string named = dir_.File("even.bin");
    WriteStore(named, testing::MakeHistory(216, [](int i) { return testing::Block(i % 6); }));
    const ToolRun run = RunTool({"chance", "--period", "6", "--format", "json", "--history", named});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json figures = JsonReader(run.out).ReadWhole();
    EXPECT_EQ(figures["draws"].number, 216);
    EXPECT_EQ(figures["statistic"].number, 0);
    // p is the chance of a T at least as large as the one found, and no T is below 0.
    EXPECT_EQ(figures["p"].number, 1);
    const ToolRun verdict = RunTool({"chance", "--period", "6", "--history", named});
    EXPECT_NE(
        verdict.out.find("\nVerdict: consistent with chance (p = 1.00); about 1 period in 20 comes out unusual at "
                         "the 5 % level by chance alone.\n"),
        std::string::npos)
        << verdict.out;

    // Six matches are expected 216 / 1947792 = 0.00011 times, printed as 0.000, with a deviation
    // of about 0.0105, printed as 0.011. The 36 observed are the draws 0, 6, ... 210.
    const ToolRun check = RunTool({"check", "1", "2", "3", "4", "5", "6", "--history", named});
    ASSERT_EQ(check.status, 0) << check.err;
    // Block 0, the ticket, is every sixth draw, the last at index 210.
    EXPECT_NE(check.out.find("\n      6        36       0.000 ±  0.011   " + IsoDate(210) + "\n"), std::string::npos)
        << check.out;
}

TEST_F(CheckVerbs, CommandLineFaultsExitTwoWithTheirReason)
{
    // Each row starts with its verb, which the usage check below relies on. The messages tell two
    // kinds of fault apart: -6 is read as a number and is out of range, while +6 and x are quoted
    // as no number at all. A leading -1 is taken as part of the ticket, not as an option, and a
    // comma at the end leaves an empty sixth entry.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"check"}, "lumostake-cli check: a ticket is six numbers, not 0"},
        {{"check", "1", "2", "3", "4", "5"}, "lumostake-cli check: a ticket is six numbers, not 5"},
        {{"check", "1", "2", "3", "4", "5", "6", "7"}, "lumostake-cli check: a ticket is six numbers, not 7"},
        {{"check", "1", "2", "3", "4", "5", "37"}, "lumostake-cli check: 37 is not a number from 1 to 36"},
        {{"check", "0", "2", "3", "4", "5", "6"}, "lumostake-cli check: 0 is not a number from 1 to 36"},
        {{"check", "1", "2", "3", "4", "5", "5"}, "lumostake-cli check: 5 is on the ticket twice"},
        {{"check", "1", "2", "3", "4", "5", "x"}, "lumostake-cli check: \"x\" is not a number from 1 to 36"},
        {{"check", "1", "2", "3", "4", "5", "+6"}, "lumostake-cli check: \"+6\" is not a number from 1 to 36"},
        {{"check", "1", "2", "3", "4", "5", "-6"}, "lumostake-cli check: -6 is not a number from 1 to 36"},
        {{"check", "-1", "2", "3", "4", "5", "6"}, "lumostake-cli check: -1 is not a number from 1 to 36"},
        {{"check", "1,2,3,4,5"}, "lumostake-cli check: a ticket is six numbers, not 5"},
        {{"check", "1,2,3,4,5,"}, "lumostake-cli check: \"\" is not a number from 1 to 36"},
        {{"check", "--ticket", "1,2,3,4,5,-6"},
            "lumostake-cli check: --ticket 1,2,3,4,5,-6: -6 is not a number from 1 to 36"},
        {{"check", "--ticket", "1,2,3,4,5,6", "1"},
            "lumostake-cli check: the ticket is given twice: as --ticket and as 1"},
        {{"check", "1", "2", "3", "4", "5", "6", "--format", "csv"},
            "lumostake-cli check: --format csv: expected text or json"},
        {{"check", "1", "2", "3", "4", "5", "6", "--period", "2"}, "lumostake-cli check: unknown option --period"},
        {{"chance", "--period", "0"}, "lumostake-cli chance: --period 0: expected a period 1..6"},
        {{"chance", "--period", "7"}, "lumostake-cli chance: --period 7: expected a period 1..6"},
        {{"chance", "--period", "x"}, "lumostake-cli chance: --period x: expected a period 1..6"},
        {{"chance", "--period"}, "lumostake-cli chance: option --period needs a value"},
        {{"chance", "6"}, "lumostake-cli chance: unexpected argument 6"},
        {{"chance", "--format", "csv"}, "lumostake-cli chance: --format csv: expected text or json"},
        {{"chance", "--number", "3"}, "lumostake-cli chance: unknown option --number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = RunTool(On(c.arguments));
        EXPECT_EQ(run.status, 2);
        // Nothing may reach standard output, so a script that reads it never takes part of a
        // report for a result.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), c.says);
        // The usage shown must be that of the verb given; the space after the name keeps a longer
        // verb from passing for it.
        EXPECT_NE(run.err.find("usage: lumostake-cli " + c.arguments[0] + " "), std::string::npos) << run.err;
    }
}

TEST_F(CheckVerbs, AHistoryThatCannotBeUsedOrOutputThatCannotBeWritten)
{
    const std::string junk = dir_.File("junk.bin");
    {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the tool opens it.
        std::ofstream(junk) << "not a draw history";
    }
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string>{"check", "1", "2", "3", "4", "5", "6"}, {"chance"}}) {
        SCOPED_TRACE(arguments[0]);
        std::vector<std::string> withJunk = arguments;
        withJunk.insert(withJunk.end(), {"--history", junk});
        const ToolRun bad = RunTool(withJunk);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        // rfind from position 0 tests for a prefix: the message has to name the verb and the file,
        // while the reason after them is left open.
        EXPECT_EQ(FirstLine(bad.err).rfind("lumostake-cli " + arguments[0] + ": " + junk, 0), 0U) << bad.err;

        // The history is good here and only the output fails. Every write to /dev/full reports
        // that no space is left, so the tool must notice a failed write, or a failed flush of
        // buffered text, before it chooses its exit status.
        const ToolRun full = RunTool(On(arguments), {}, [] {
            const int device = ::open("/dev/full", O_WRONLY);
            ::dup2(device, STDOUT_FILENO);
        });
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(
            full.err, "lumostake-cli " + arguments[0] + ": cannot write standard output: No space left on device\n");
    }
}

} // namespace
} // namespace lumostake
