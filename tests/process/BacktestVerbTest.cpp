// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's backtest verb run as a process: what it prints is what
// the core's report functions make of the same history and ticket, its JSON
// reads back with the figures of every rule, and every fault of its command
// line exits 2 with its reason.

#include "cli/Json.h"
#include "cli/StrategyReport.h"
#include "process/ReplaySupport.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/StrategyFigures.h"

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
using testing::With;
using testing::WriteStore;

// The built-in history's store, which the verb reads and never writes, and
// the hand-made history of the strategy check's tests in a file.
class BacktestVerb : public testing::BuiltinStoreTest {
protected:
    // Only builds the argument list; each test hands it to RunTool itself, so it can add options
    // or a setup step of its own.
    std::vector<std::string> OnBuiltin(const std::vector<std::string>& arguments) const
    {
        return On(With({"backtest"}, arguments));
    }
    // The history option goes in ahead of the test's own arguments, so the verb reads the
    // hand-made file instead of the built-in store.
    std::vector<std::string> OnHandMade(const std::vector<std::string>& arguments) const
    {
        return With({"backtest", "--history", handMade_}, arguments);
    }
    // This override replaces the base fixture's SetUp, so it has to call it first. The file is
    // written anew for each test.
    void SetUp() override
    {
        BuiltinStoreTest::SetUp();
        WriteStore(handMade_, testing::StrategyHistory());
    }

    // Only the path is made here, from the base fixture's folder, which is constructed before this
    // member; SetUp writes the file.
    std::string handMade_ = dir_.File("hand-made.bin");
};

TEST_F(BacktestVerb, PrintsTheStrategyReportOfTheHistory)
{
    const DrawHistory history = BuiltinHistory();
    const ToolRun run = RunTool(OnBuiltin({}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The expected text is computed in this process, so the comparison covers the whole output.
    // The literal lines below pin the figures themselves, which a change in the shared report
    // functions would otherwise move on both sides at once.
    EXPECT_EQ(run.out, StrategyReportText(CheckStrategies(history, std::nullopt)));
    // Indices 182 to 2214 are 2033 records; less the 7 blank ones, 2026 days are left.
    EXPECT_EQ(FirstLine(run.out),
        "Strategy check: 2026 days played from 1991-08-05 to 1997-02-26 (history indices 182 to 2214, 7 blank "
        "records left out)");
    // Six numbers played and six drawn out of 36 give 6 x 6 / 36 = 1 match a day for any ticket.
    EXPECT_NE(run.out.find("\nVerdict: No rule did better than chance.\nEvery ticket matches 1 number a day on "
                           "average, whatever rule picked it.\n"),
        std::string::npos)
        << run.out;

    // The ticket in any order, read ascending, is the last row.
    const ToolRun ticket = RunTool(OnBuiltin({"--ticket", "34,3,29,8,25,24", "--format", "text"}));
    ASSERT_EQ(ticket.status, 0) << ticket.err;
    EXPECT_EQ(ticket.out, StrategyReportText(CheckStrategies(history, DrawRecord{{3, 8, 24, 25, 29, 34}})));
    // 2030 matches against 2026 expected, one for each day played.
    EXPECT_NE(ticket.out.find("\nticket         2030    2026.0"), std::string::npos) << ticket.out;
}

// The hand-made history: overdue and gap beat chance over its three days.
TEST_F(BacktestVerb, TheVerdictNamesTheRulesThatBeatChance)
{
    const ToolRun run = RunTool(OnHandMade({"--ticket=1,2,3,4,5,6"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FirstLine(run.out),
        "Strategy check: 3 days played from 1991-08-05 to 1991-08-08 (history indices 182 to 185, 1 blank record "
        "left out)");
    // Both rules are named, each with its adjusted p; a value too small for the three decimals is
    // given as a bound.
    const std::string verdict = "\nVerdict: Overdue numbers did better than chance (adjusted p = 0.002). Longest "
                                "gaps did better than chance (adjusted p < 0.001).\n";
    // Each expected line starts and ends with a line break, so it must match a whole row. For
    // repeat, one match in three days gives z = (1 - 3) / sqrt(15/7) = -1.37. In the table of
    // matches the columns run from six down to none: the gap row has a 1 under 6, 3 and 1, which
    // adds up to its 10 matches, and two of those days count as three or more.
    for (const std::string& line : std::vector<std::string>{
             // S = 10 of N = 3, z = 7 / sqrt(15/7).
             "\ngap              10       3.0    4.78  < 0.001   < 0.001          2      0.14  14 15 16 21 23 24\n",
             "\nrepeat            1       3.0   -1.37     0.91      1.00          0      0.14  3 8 22 29 33 36\n",
             // Days 182, 183, 185: 3, 6 and 1 matches.
             "\ngap               1        0        0        1        0        1        0\n",
             "\nticket    Your ticket (the same six every day)\n",
             verdict,
         }) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
    }
}

TEST_F(BacktestVerb, AsJson)
{
    const DrawRecord ticket{{3, 8, 24, 25, 29, 34}};
    const ToolRun run = RunTool(OnBuiltin({"--format=json", "--ticket", "3,8,24,25,29,34"}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The same figures serve twice: for the exact text of the output and, below, for each number
    // after it is parsed.
    const StrategyFigures figures = CheckStrategies(BuiltinHistory(), ticket);
    EXPECT_EQ(run.out, StrategyReportJson(figures));

    const Json json = JsonReader(run.out).ReadWhole();
    // The list is compared in order, so moving a member fails here as well as renaming one.
    EXPECT_EQ(json.names, (std::vector<std::string>{"first", "last", "draws", "rules", "verdict"}));
    EXPECT_EQ(json["first"].number, 182);
    EXPECT_EQ(json["last"].number, 2214);
    EXPECT_EQ(json["draws"].number, 2026);
    EXPECT_EQ(json["verdict"].text,
        "No rule did better than chance. Every ticket matches 1 number a day on average, whatever rule picked it.");
    const std::vector<Json>& rules = json["rules"].items;
    ASSERT_EQ(rules.size(), 6U);
    const std::vector<std::string> names = {"hot", "cold", "overdue", "gap", "repeat", "ticket"};
    // The JSON rows, the names and the core's records are matched by index, so all three must keep
    // the same order, with the ticket last.
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Json& rule = rules[r];
        const RuleRecord& record = figures.rules[r];
        SCOPED_TRACE(names[r]);
        EXPECT_EQ(rule.names,
            (std::vector<std::string>{"name", "draws", "hits", "expected", "matches", "expectedMatches", "sd", "z", "p",
                "pAdjusted", "threeOrMore", "expectedThreeOrMore", "next"}));
        EXPECT_EQ(rule["name"].text, names[r]);
        EXPECT_EQ(rule["draws"].number, 2026);
        // One entry for each possible number of matches, 0 to 6, with the index as the number of
        // matches. This is the reverse of the text report's columns.
        ASSERT_EQ(rule["hits"].items.size(), 7U);
        ASSERT_EQ(rule["expected"].items.size(), 7U);
        double matches = 0;
        double expected = 0;
        for (std::size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(rule["hits"].items[k].number, record.hits[k]);
            // Read back to the very same double.
            EXPECT_EQ(rule["expected"].items[k].number, record.expected[k]);
            matches += static_cast<double>(k) * rule["hits"].items[k].number;
            expected += rule["expected"].items[k].number;
        }
        // An exact comparison holds because the sum is made of whole numbers. The expected counts
        // are fractions, so their sum is compared with a tolerance; it must come to the days
        // played, as every day falls under exactly one count.
        EXPECT_EQ(rule["matches"].number, matches);
        EXPECT_NEAR(expected, 2026, 1e-9);
        EXPECT_EQ(rule["expectedMatches"].number, 2026);
        // The matches of one day have the variance 6 x 1/6 x 5/6 x 30/35 = 5/7, as six numbers are
        // drawn without being put back. Over 2026 days the variances add up, giving a deviation of
        // about 38.
        EXPECT_EQ(rule["sd"].number, std::sqrt(5.0 * 2026 / 7));
        // These three have a value only when at least one day was played, which the built-in
        // history ensures; without a day they are null.
        EXPECT_EQ(rule["z"].number, *record.z);
        EXPECT_EQ(rule["p"].number, *record.p);
        EXPECT_EQ(rule["pAdjusted"].number, *record.pAdjusted);
        EXPECT_EQ(rule["threeOrMore"].number, record.threeOrMore);
        // Of the 1947792 possible tickets, 81200 match three numbers, 6525 four, 180 five and 1
        // all six: 87906 together, or about 91.4 days out of 2026.
        EXPECT_EQ(rule["expectedThreeOrMore"].number, 2026 * 87906.0 / 1947792);
        ASSERT_EQ(rule["next"].items.size(), 6U);
        for (std::size_t j = 0; j < 6; ++j) {
            EXPECT_EQ(rule["next"].items[j].number, record.next.numbers[j]);
        }
    }
    // The ticket is the newest draw: matched whole once, on the last day played.
    EXPECT_EQ(rules[5]["hits"].items[6].number, 1);
    // Row 4 is repeat, which plays the newest draw again, and 3 is that draw's lowest number.
    EXPECT_EQ(rules[4]["next"].items[0].number, 3);
}

// 182 records play no day: the figures are 0, z and p null.
TEST_F(BacktestVerb, TooFewDraws)
{
    const std::string shortStore = dir_.File("short.bin");
    // The records take indices 0 to 181, one short of index 182, the first that can be played.
    WriteStore(shortStore, testing::MakeHistory(182, [](int i) { return testing::Block(i % 6); }));
    const ToolRun run = RunTool({"backtest", "--history", shortStore, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = JsonReader(run.out).ReadWhole();
    EXPECT_EQ(json["draws"].number, 0);
    EXPECT_EQ(json["verdict"].text,
        "Too few draws: a rule needs 182 draws before the day it plays. Every ticket matches 1 number a day on "
        "average, whatever rule picked it.");
    // Without a ticket there is no sixth rule.
    ASSERT_EQ(json["rules"].items.size(), 5U);
    for (const Json& rule : json["rules"].items) {
        SCOPED_TRACE(rule["name"].text);
        EXPECT_EQ(rule["matches"].number, 0);
        EXPECT_EQ(rule["sd"].number, 0);
        for (const char* absent : {"z", "p", "pAdjusted"}) {
            // With a deviation of 0 there is nothing to divide by, so z and the p values are null
            // and not 0, which would read as a result.
            EXPECT_EQ(rule[absent].type, Json::Type::Null) << absent;
        }
        // The numbers for the next day are still picked, since the 182 records before that day are
        // there.
        EXPECT_EQ(rule["next"].items.size(), 6U);
    }

    const ToolRun text = RunTool({"backtest", "--history", shortStore});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(FirstLine(text.out), "Strategy check: no day played");
    // The text report has a dash where the JSON has null.
    EXPECT_NE(
        text.out.find("\nhot               0       0.0       -        -         -          0      0.00  1 2 3 4 5 6\n"),
        std::string::npos)
        << text.out;
}

// The strategy check's view in the stats verb has the figures of backtest
// for the same history and ticket: the built-in history with and without a
// ticket, the hand-made one, and one without a day played.
TEST_F(BacktestVerb, TheStrategyViewOfStatsHasItsFigures)
{
    const std::string shortStore = dir_.File("short.bin");
    WriteStore(shortStore, testing::MakeHistory(182, [](int i) { return testing::Block(i % 6); }));
    // The ticket is given in descending order for the built-in store, so both verbs also have to
    // sort it alike.
    const struct {
        std::string history;
        std::vector<std::string> ticket;
    } cases[] = {
        {store_, {"--ticket", "34,29,25,24,8,3"}},
        {store_, {}},
        {handMade_, {"--ticket", "1,2,3,4,5,6"}},
        {shortStore, {"--ticket", "1,2,3,4,5,6"}},
    };
    for (const auto& c : cases) {
        // Element 0 is the option's name, so element 1 is the ticket; the check for an empty list
        // must come first.
        SCOPED_TRACE(c.history + (c.ticket.empty() ? "" : " " + c.ticket[1]));
        const ToolRun backtest = RunTool(With({"backtest", "--format", "json", "--history", c.history}, c.ticket));
        ASSERT_EQ(backtest.status, 0) << backtest.err;
        const ToolRun stats
            = RunTool(With({"stats", "strategy", "--format", "json", "--history", c.history}, c.ticket));
        ASSERT_EQ(stats.status, 0) << stats.err;
        const Json figures = JsonReader(backtest.out).ReadWhole();
        const Json view = JsonReader(stats.out).ReadWhole();
        EXPECT_EQ(view["view"].text, "strategy");
        for (const char* member : {"first", "last", "draws"}) {
            EXPECT_EQ(view[member].number, figures[member].number) << member;
        }
        // The view leaves out the closing sentence about the average, so it is added before the
        // two are compared.
        EXPECT_EQ(figures["verdict"].text,
            view["verdict"].text + " " + "Every ticket matches 1 number a day on average, whatever rule picked it.");
        const std::vector<Json>& rules = figures["rules"].items;
        const std::vector<Json>& rows = view["rules"].items;
        ASSERT_EQ(rows.size(), rules.size());
        ASSERT_EQ(rows.size(), c.ticket.empty() ? 5U : 6U);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rules[r]["name"].text);
            EXPECT_EQ(rows[r]["rule"].text, rules[r]["name"].text);
            EXPECT_EQ(rows[r]["matches"].number, rules[r]["matches"].number);
            // One match is expected for each day, so the excess is the matches less the days: 10 -
            // 3 = 7 for gap in the hand-made history.
            EXPECT_EQ(rows[r]["excess"].number, rules[r]["matches"].number - figures["draws"].number);
            for (const char* member : {"z", "p", "pAdjusted"}) {
                // The type is compared too, so that a null in one output cannot pass for a number
                // in the other; the short history has nulls here.
                EXPECT_EQ(rows[r][member].type, rules[r][member].type) << member;
                EXPECT_EQ(rows[r][member].number, rules[r][member].number) << member;
            }
            EXPECT_EQ(rows[r]["threeOrMore"].number, rules[r]["threeOrMore"].number);
            // The view gives the next numbers as one text and backtest as a list, so the list is
            // joined with spaces. The cast to int matters: to_string of a double would write
            // 3.000000.
            std::string next;
            for (const Json& n : rules[r]["next"].items) {
                next += (next.empty() ? "" : " ") + std::to_string(static_cast<int>(n.number));
            }
            EXPECT_EQ(rows[r]["next"].text, next);
        }
    }
}

TEST_F(BacktestVerb, CommandLineFaultsExitTwoWithTheirReason)
{
    // Each reason repeats the argument as it was typed. The numbers are checked before they are
    // counted: a trailing comma leaves a seventh, empty piece, and the reason names that piece and
    // not the count. Spaces do not separate numbers, so the ticket written with them is one
    // unreadable piece.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"--ticket", "1,2,3,4,5"}, "--ticket 1,2,3,4,5: a ticket is six numbers, not 5"},
        {{"--ticket", "1,2,3,4,5,6,7"}, "--ticket 1,2,3,4,5,6,7: a ticket is six numbers, not 7"},
        {{"--ticket", "1,2,3,4,5,37"}, "--ticket 1,2,3,4,5,37: 37 is not a number from 1 to 36"},
        {{"--ticket", "0,2,3,4,5,6"}, "--ticket 0,2,3,4,5,6: 0 is not a number from 1 to 36"},
        {{"--ticket", "1,2,3,4,5,5"}, "--ticket 1,2,3,4,5,5: 5 is on the ticket twice"},
        {{"--ticket", "1,2,3,4,5,x"}, "--ticket 1,2,3,4,5,x: \"x\" is not a number from 1 to 36"},
        {{"--ticket", "1 2 3 4 5 6"}, "--ticket 1 2 3 4 5 6: \"1 2 3 4 5 6\" is not a number from 1 to 36"},
        {{"--ticket", "1,2,3,4,5,6,"}, "--ticket 1,2,3,4,5,6,: \"\" is not a number from 1 to 36"},
        {{"--format", "csv"}, "--format csv: expected text or json"},
        {{"1,2,3,4,5,6"}, "unexpected argument 1,2,3,4,5,6"},
        {{"--period", "2"}, "unknown option --period"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = RunTool(OnBuiltin(c.arguments));
        EXPECT_EQ(run.status, 2);
        // Nothing goes to standard output on a fault, so a reader of the report never gets part of
        // one.
        EXPECT_EQ(run.out, "");
        // The first line is compared whole, program and verb included; the usage text comes after
        // it.
        EXPECT_EQ(FirstLine(run.err), "lumostake-cli backtest: " + c.says);
        EXPECT_NE(run.err.find("usage: lumostake-cli backtest "), std::string::npos) << run.err;
    }
}

TEST_F(BacktestVerb, AHistoryThatCannotBeUsedOrOutputThatCannotBeWritten)
{
    const std::string junk = dir_.File("junk.bin");
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the tool reads it.
        std::ofstream(junk) << "not a draw history";
    }
    const ToolRun bad = RunTool({"backtest", "--history", junk});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    // Searching backwards from position 0 tests for a prefix. Only the path must come first; the
    // wording after it is left open.
    EXPECT_EQ(FirstLine(bad.err).rfind("lumostake-cli backtest: " + junk, 0), 0U) << bad.err;

    // The device takes the place of standard output. Linux fails every write to it with ENOSPC,
    // which gives the system's part of the message below.
    const ToolRun full = RunTool(OnBuiltin({}), {}, [] {
        const int device = ::open("/dev/full", O_WRONLY);
        ::dup2(device, STDOUT_FILENO);
    });
    EXPECT_EQ(full.status, 2);
    // The whole error text is compared, so no usage follows here: the command line was right and
    // only the writing failed.
    EXPECT_EQ(full.err, "lumostake-cli backtest: cannot write standard output: No space left on device\n");
}

} // namespace
} // namespace lumostake
