// SPDX-License-Identifier: GPL-3.0-or-later
// The headless tool's shapes and pairs verbs run as a process: what they
// print is what the core's report functions make of the same history, their
// JSON reads back, and every fault of their command lines exits 2 with its
// reason.

#include "cli/Json.h"
#include "cli/PairReports.h"
#include "cli/ShapeReports.h"
#include "process/ReplaySupport.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/PairFigures.h"
#include "views/ShapeFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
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

// A store of the built-in history, which the verbs read and never write.
class ShapePairVerbs : public testing::BuiltinStoreTest { };

// Works out the figures in this process and expects the tool's output to match the report
// functions byte for byte. The JSON is then read back as well, to check the figures themselves
// against fixed values and against each other.
TEST_F(ShapePairVerbs, ShapesPrintsTheShapeReportOfEveryPeriod)
{
    const DrawHistory history = BuiltinHistory();
    for (int period = 1; period <= 6; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        const ShapeFigures figures = CheckShapes(history, period);
        const ToolRun text = RunTool(On({"shapes", "--period", std::to_string(period)}));
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.err, "");
        EXPECT_EQ(text.out, ShapeReportText(figures));
        // Uses the spelling with an equals sign, while the text run above passes the period as a
        // separate argument; both must be understood.
        const ToolRun json = RunTool(On({"shapes", "--format", "json", "--period=" + std::to_string(period)}));
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out, ShapeReportJson(figures));
        const Json read = JsonReader(json.out).ReadWhole();
        EXPECT_EQ(read["period"].number, period);
        // Each period ends at the newest draw, so the last index is the same for all six.
        EXPECT_EQ(read["last"].number, 2214);
        ASSERT_EQ(read["tests"].items.size(), 4U);
        // The degrees of freedom in the order in which the report lists its four tests. A change
        // of that order or of the bins must be followed here.
        const std::vector<double> df{9, 4, 4, 1};
        for (std::size_t t = 0; t < df.size(); ++t) {
            const Json& test = read["tests"].items[t];
            EXPECT_EQ(test["df"].number, df[t]);
            double observed = 0;
            double expected = 0;
            for (const Json& bin : test["bins"].items) {
                observed += bin["observed"].number;
                expected += bin["expected"].number;
            }
            // The bins of a test divide the draws among them without gap or overlap, so the counts
            // add up to the number of draws. They are whole numbers and add up exactly, whereas
            // the expected values can be fractions and need a tolerance.
            EXPECT_EQ(observed, read["draws"].number);
            EXPECT_NEAR(expected, read["draws"].number, 1e-9);
            // The last two periods are a week and three weeks: too short.
            EXPECT_EQ(test["pAdjusted"].type == Json::Type::Null, period == 4 || period == 5);
        }
    }
    // Without --period, the last 182 draws; text is the default format.
    const ToolRun plain = RunTool(On({"shapes", "--format", "text"}));
    // Period 1 is the default. Its span of indices 2033 to 2214 holds 2214 - 2033 + 1 = 182 draws.
    EXPECT_EQ(plain.out, ShapeReportText(CheckShapes(history, 1)));
    EXPECT_EQ(FirstLine(plain.out),
        "Shape check, Past 6 Months: 182 draws from 1996-08-29 to 1997-02-26 (history indices 2033 to 2214)");
}

// The pairs verb has no period option and takes the whole history, so one comparison for each
// format is enough.
TEST_F(ShapePairVerbs, PairsPrintsThePairReportOfTheWholeHistory)
{
    const PairFigures figures = CheckPairs(BuiltinHistory());
    const ToolRun text = RunTool(On({"pairs"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, PairReportText(figures));
    // The fixed verdict ties the test to a known result; comparing with PairReportText alone would
    // not notice a change in the figures that both sides share.
    EXPECT_NE(text.out.find("\nVerdict: consistent with chance (p = 0.69)\n"), std::string::npos) << text.out;

    const ToolRun json = RunTool(On({"pairs", "--format=json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, PairReportJson(figures));
    const Json read = JsonReader(json.out).ReadWhole();
    // Fewer than the 2215 draws that the replay's state line gives for the same history.
    EXPECT_EQ(read["draws"].number, 2208);
    // Ten, five and five entries make the 20 rows that stats lists for the same history.
    EXPECT_EQ(read["busiest"].items.size(), 10U);
    EXPECT_EQ(read["quietest"].items.size(), 5U);
    EXPECT_EQ(read["triples"].items.size(), 5U);
    // 36 numbers form 36 * 35 / 2 = 630 pairs, and 594 is 36 less than that.
    EXPECT_EQ(read["df"].number, 594);
}

// The history named: every pair 5 times in 210 draws, X^2 of the pairs and T
// both 0.
TEST_F(ShapePairVerbs, TheHistoryNamed)
{
    // A second file beside the fixture's store, which TearDown still compares with its first
    // bytes.
    const std::string named = dir_.File("pairs.bin");
    WriteStore(named, testing::EveryPairFiveTimes());
    // On is not used here, because it would add a second --history for the fixture's store.
    const ToolRun pairs = RunTool({"pairs", "--format", "json", "--history", named});
    ASSERT_EQ(pairs.status, 0) << pairs.err;
    const Json read = JsonReader(pairs.out).ReadWhole();
    EXPECT_EQ(read["draws"].number, 210);
    // A draw of six numbers holds 15 pairs, so 210 draws hold 3150; spread over the 630 possible
    // pairs that is 5 each. Every pair was drawn just that often, which makes the statistic 0 and
    // p 1.
    EXPECT_EQ(read["expectedPair"].number, 5);
    EXPECT_EQ(read["statistic"].number, 0);
    EXPECT_EQ(read["p"].number, 1);
    EXPECT_EQ(read["verdict"].text, "consistent with chance (p = 1.00)");

    // Period 6 takes the history from its start, so the 210 draws, one a day, are all counted.
    const ToolRun shapes = RunTool({"shapes", "--period", "6", "--history", named});
    ASSERT_EQ(shapes.status, 0) << shapes.err;
    EXPECT_EQ(FirstLine(shapes.out),
        "Shape check, Since February 4, 1991: 210 draws from 1991-02-04 to 1991-09-01 (history indices 0 to 209)");

    // 209 draws are too few for the pairs' test and bounds.
    const std::string fewer = dir_.File("fewer.bin");
    // One draw short of the 210 that the history above has, so the two cases stand on either side
    // of the limit. The draws repeat six blocks in turn.
    WriteStore(fewer, testing::MakeHistory(209, [](int i) { return testing::Block(i % 6); }));
    const ToolRun few = RunTool({"pairs", "--format", "json", "--history", fewer});
    ASSERT_EQ(few.status, 0) << few.err;
    const Json short209 = JsonReader(few.out).ReadWhole();
    EXPECT_EQ(short209["statistic"].type, Json::Type::Null);
    EXPECT_EQ(short209["p"].type, Json::Type::Null);
    // The busiest pairs are still listed for a short history; only their bound is null.
    EXPECT_EQ(short209["busiest"].items[0]["chanceAtMost"].type, Json::Type::Null);
    EXPECT_EQ(short209["verdict"].text, "the history is too short for the test (n < 210)");
}

// The windows' figures through stats are the verbs' own: the same span,
// tests, counts and verdict, as JSON and as the CSV table of the bins or of
// the pairs and triples listed; a history too short has null where the
// verbs have null.
TEST_F(ShapePairVerbs, StatsOfTheWindowsHasTheFiguresOfTheVerbs)
{
    const std::string fewer = dir_.File("fewer.bin");
    WriteStore(fewer, testing::MakeHistory(209, [](int i) { return testing::Block(i % 6); }));
    // The second history is there for the nulls: it makes the comparisons below cover figures that
    // are absent as well as those that are present.
    for (const std::string& history : {store_, fewer}) {
        SCOPED_TRACE(history);
        // Period 5 is one of the two for which the built-in history gives no adjusted p, so the
        // nulls of the shapes are compared too.
        for (const char* period : {"1", "5", "6"}) {
            SCOPED_TRACE(period);
            const ToolRun verb = RunTool({"shapes", "--period", period, "--format", "json", "--history", history});
            ASSERT_EQ(verb.status, 0) << verb.err;
            const ToolRun view
                = RunTool({"stats", "shapes", "--period", period, "--format", "json", "--history", history});
            ASSERT_EQ(view.status, 0) << view.err;
            const Json shapes = JsonReader(verb.out).ReadWhole();
            const Json stats = JsonReader(view.out).ReadWhole();
            EXPECT_EQ(stats["view"].text, "shapes");
            for (const char* member : {"period", "first", "last", "draws"}) {
                EXPECT_EQ(stats[member].number, shapes[member].number) << member;
            }
            EXPECT_EQ(stats["verdict"].text, shapes["verdict"].text);
            const std::vector<Json>& bins = stats["bins"].items;
            // The verb nests the bins under their tests, while stats has one flat list. The row
            // therefore runs on from test to test and is not reset.
            std::size_t row = 0;
            for (const Json& test : shapes["tests"].items) {
                const std::string name = test["name"].text;
                SCOPED_TRACE(name);
                // The test's figures stand once, named after the measure.
                const std::pair<const char*, const char*> fields[]
                    = {{"statistic", "Statistic"}, {"df", "Df"}, {"p", "P"}, {"pAdjusted", "PAdjusted"}};
                for (const auto& [member, suffix] : fields) {
                    // The type is compared as well as the number, so that a null on one side
                    // cannot pass for a zero on the other.
                    EXPECT_EQ(stats[name + suffix].type, test[member].type) << member;
                    EXPECT_EQ(stats[name + suffix].number, test[member].number) << member;
                }
                for (const Json& bin : test["bins"].items) {
                    // Stops before an index past the end if stats lists fewer bins than the verb.
                    ASSERT_LT(row, bins.size());
                    EXPECT_EQ(bins[row]["measure"].text, name);
                    for (const char* member : {"low", "high", "observed", "expected"}) {
                        EXPECT_EQ(bins[row][member].number, bin[member].number) << member;
                    }
                    ++row;
                }
            }
            // The other direction: stats must not have bins left over that the verb does not know.
            EXPECT_EQ(row, bins.size());
            // No --format is given, so this also fixes CSV as the default of stats; the verbs
            // themselves default to text.
            const ToolRun csv = RunTool({"stats", "shapes", "--period", period, "--history", history});
            ASSERT_EQ(csv.status, 0) << csv.err;
            EXPECT_EQ(FirstLine(csv.out), "measure,low,high,observed,expected,barHeight,markHeight");
            // The header and 22 bins, the same number for every period and for the short history.
            EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 23);
        }

        const ToolRun verb = RunTool({"pairs", "--format", "json", "--history", history});
        ASSERT_EQ(verb.status, 0) << verb.err;
        const ToolRun view = RunTool({"stats", "pairs", "--format", "json", "--history", history});
        ASSERT_EQ(view.status, 0) << view.err;
        const Json pairs = JsonReader(verb.out).ReadWhole();
        const Json stats = JsonReader(view.out).ReadWhole();
        EXPECT_EQ(stats["view"].text, "pairs");
        for (const char* member :
            {"first", "last", "draws", "expectedPair", "expectedTriple", "statistic", "df", "p"}) {
            EXPECT_EQ(stats[member].type, pairs[member].type) << member;
            EXPECT_EQ(stats[member].number, pairs[member].number) << member;
        }
        EXPECT_EQ(stats["verdict"].text, pairs["verdict"].text);
        const std::vector<Json>& together = stats["together"].items;
        // Ten busiest pairs, five quietest and five triples. The check must stop the test, since
        // the loop below indexes this list without looking at its size.
        ASSERT_EQ(together.size(), 20U);
        std::size_t row = 0;
        for (const char* list : {"busiest", "quietest", "triples"}) {
            // The lists follow one another in this order in the flat table, so one row counter
            // runs through all three.
            for (const Json& entry : pairs[list].items) {
                SCOPED_TRACE(std::string(list) + " " + std::to_string(row));
                const Json& listed = together[row++];
                EXPECT_EQ(listed["list"].text, list);
                const std::vector<Json>& numbers = entry["numbers"].items;
                EXPECT_EQ(listed["a"].number, numbers[0].number);
                EXPECT_EQ(listed["b"].number, numbers[1].number);
                // A pair has no third number. Its column c is null, and the line below expects
                // such a null to read as the number 0.
                EXPECT_EQ(listed["c"].type, numbers.size() == 3 ? Json::Type::Number : Json::Type::Null);
                EXPECT_EQ(listed["c"].number, numbers.size() == 3 ? numbers[2].number : 0);
                EXPECT_EQ(listed["observed"].number, entry["observed"].number);
                // Not every entry has to carry chanceAtMost. Where it is missing, stats must show
                // null, just as it does where the verb's own value is null.
                const bool bounded = entry.Has("chanceAtMost");
                EXPECT_EQ(listed["chanceAtMost"].type, bounded ? entry["chanceAtMost"].type : Json::Type::Null);
                EXPECT_EQ(listed["chanceAtMost"].number, bounded ? entry["chanceAtMost"].number : 0);
            }
        }
        const ToolRun csv = RunTool({"stats", "pairs", "--history", history});
        ASSERT_EQ(csv.status, 0) << csv.err;
        EXPECT_EQ(FirstLine(csv.out), "list,a,b,c,observed,chanceAtMost");
        // The header and the 20 rows.
        EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 21);
    }
}

// Checks three things for each fault: status 2, nothing on standard output, and the reason as the
// first line of standard error with the usage of the same verb somewhere after it.
TEST_F(ShapePairVerbs, CommandLineFaultsExitTwoWithTheirReason)
{
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"shapes", "--period", "0"}, "lumostake-cli shapes: --period 0: expected a period 1..6"},
        {{"shapes", "--period", "7"}, "lumostake-cli shapes: --period 7: expected a period 1..6"},
        {{"shapes", "--period", "x"}, "lumostake-cli shapes: --period x: expected a period 1..6"},
        {{"shapes", "--period"}, "lumostake-cli shapes: option --period needs a value"},
        {{"shapes", "--period", "1", "--period", "2"}, "lumostake-cli shapes: option --period is given twice"},
        {{"shapes", "6"}, "lumostake-cli shapes: unexpected argument 6"},
        {{"shapes", "--format", "csv"}, "lumostake-cli shapes: --format csv: expected text or json"},
        {{"shapes", "--number", "3"}, "lumostake-cli shapes: unknown option --number"},
        {{"pairs", "--period", "2"}, "lumostake-cli pairs: unknown option --period"},
        {{"pairs", "all"}, "lumostake-cli pairs: unexpected argument all"},
        {{"pairs", "--format", "JSON"}, "lumostake-cli pairs: --format JSON: expected text or json"},
        {{"pairs", "--format"}, "lumostake-cli pairs: option --format needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // On puts --history directly after the verb. Added at the end, it would follow a closing
        // "--period" or "--format" and could be taken for the missing value.
        const ToolRun run = RunTool(On(c.arguments));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), c.says);
        // The first argument is the verb, so a usage text for another verb fails.
        EXPECT_NE(run.err.find("usage: lumostake-cli " + c.arguments[0] + " "), std::string::npos) << run.err;
    }
}

TEST_F(ShapePairVerbs, AHistoryThatCannotBeUsedOrOutputThatCannotBeWritten)
{
    const std::string junk = dir_.File("junk.bin");
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the tool opens it.
        std::ofstream(junk) << "not a draw history";
    }
    for (const char* verb : {"shapes", "pairs"}) {
        SCOPED_TRACE(verb);
        const ToolRun bad = RunTool({verb, "--history", junk});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        // Only the verb and the file name are fixed; the wording of the reason after them is left
        // open.
        EXPECT_EQ(FirstLine(bad.err).rfind("lumostake-cli " + std::string(verb) + ": " + junk, 0), 0U) << bad.err;

        // RunTool calls this function in the child after it has connected the pipes, so the device
        // takes the place of the output pipe while standard error is still caught.
        const ToolRun full = RunTool(On({verb}), {}, [] {
            // On Linux a write to /dev/full fails with "No space left on device", so a full disk
            // can be tried without filling one.
            const int device = ::open("/dev/full", O_WRONLY);
            ::dup2(device, STDOUT_FILENO);
        });
        // Both verbs must notice that their output was lost and must not end with status 0.
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err,
            "lumostake-cli " + std::string(verb) + ": cannot write standard output: No space left on device\n");
    }
}

} // namespace
} // namespace lumostake
