// The headless tool's shapes and pairs verbs run as a process: what they
// print is what the core's report functions make of the same history, their
// JSON reads back, and every fault of their command lines exits 2 with its
// reason.

#include "cli/Json.h"
#include "cli/PairReports.h"
#include "cli/ShapeReports.h"
#include "core/HandMadeHistory.h"
#include "process/ReplaySupport.h"
#include "support/Histories.h"
#include "views/PairFigures.h"
#include "views/ShapeFigures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::Json;
using testing::JsonReader;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

void WriteStore(const std::string& path, const DrawHistory& history)
{
    std::ofstream out(path, std::ios::binary);
    const auto bytes = history.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A store of the built-in history, which the verbs read and never write.
class ShapePairVerbs : public ::testing::Test {
protected:
    // The verb, the store, then the arguments.
    std::vector<std::string> On(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin() + 1, {"--history", store_});
        return arguments;
    }
    void SetUp() override { builtinBytes_ = testing::WriteBuiltinStore(store_); }
    void TearDown() override { EXPECT_EQ(testing::ReadWhole(store_), builtinBytes_); }

    TempDir dir_;
    std::string store_ = dir_.File("h.bin");
    std::string builtinBytes_;
};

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
        const ToolRun json = RunTool(On({"shapes", "--format", "json", "--period=" + std::to_string(period)}));
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out, ShapeReportJson(figures));
        const Json read = JsonReader(json.out).ReadWhole();
        EXPECT_EQ(read["period"].number, period);
        EXPECT_EQ(read["last"].number, 2214);
        ASSERT_EQ(read["tests"].items.size(), 4U);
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
            EXPECT_EQ(observed, read["draws"].number);
            EXPECT_NEAR(expected, read["draws"].number, 1e-9);
            // The last two periods are a week and three weeks: too short.
            EXPECT_EQ(test["pAdjusted"].type == Json::Type::Null, period == 4 || period == 5);
        }
    }
    // Without --period, the last 182 draws; text is the default format.
    const ToolRun plain = RunTool(On({"shapes", "--format", "text"}));
    EXPECT_EQ(plain.out, ShapeReportText(CheckShapes(history, 1)));
    EXPECT_EQ(FirstLine(plain.out),
        "Shape check, Past 6 Months: 182 draws from 1996-08-29 to 1997-02-26 (history indices 2033 to 2214)");
}

TEST_F(ShapePairVerbs, PairsPrintsThePairReportOfTheWholeHistory)
{
    const PairFigures figures = CheckPairs(BuiltinHistory());
    const ToolRun text = RunTool(On({"pairs"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, PairReportText(figures));
    EXPECT_NE(text.out.find("\nVerdict: consistent with chance (p = 0.69)\n"), std::string::npos) << text.out;

    const ToolRun json = RunTool(On({"pairs", "--format=json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, PairReportJson(figures));
    const Json read = JsonReader(json.out).ReadWhole();
    EXPECT_EQ(read["draws"].number, 2208);
    EXPECT_EQ(read["busiest"].items.size(), 10U);
    EXPECT_EQ(read["quietest"].items.size(), 5U);
    EXPECT_EQ(read["triples"].items.size(), 5U);
    EXPECT_EQ(read["df"].number, 594);
}

// The history named: every pair 5 times in 210 draws, X^2 of the pairs and T
// both 0.
TEST_F(ShapePairVerbs, TheHistoryNamed)
{
    const std::string named = dir_.File("pairs.bin");
    WriteStore(named, testing::EveryPairFiveTimes());
    const ToolRun pairs = RunTool({"pairs", "--format", "json", "--history", named});
    ASSERT_EQ(pairs.status, 0) << pairs.err;
    const Json read = JsonReader(pairs.out).ReadWhole();
    EXPECT_EQ(read["draws"].number, 210);
    EXPECT_EQ(read["expectedPair"].number, 5);
    EXPECT_EQ(read["statistic"].number, 0);
    EXPECT_EQ(read["p"].number, 1);
    EXPECT_EQ(read["verdict"].text, "consistent with chance (p = 1.00)");

    const ToolRun shapes = RunTool({"shapes", "--period", "6", "--history", named});
    ASSERT_EQ(shapes.status, 0) << shapes.err;
    EXPECT_EQ(FirstLine(shapes.out),
        "Shape check, Since February 4, 1991: 210 draws from 1991-02-04 to 1991-09-01 (history indices 0 to 209)");

    // 209 draws are too few for the pairs' test and bounds.
    const std::string fewer = dir_.File("fewer.bin");
    WriteStore(fewer, testing::MakeHistory(209, [](int i) { return testing::Block(i % 6); }));
    const ToolRun few = RunTool({"pairs", "--format", "json", "--history", fewer});
    ASSERT_EQ(few.status, 0) << few.err;
    const Json short209 = JsonReader(few.out).ReadWhole();
    EXPECT_EQ(short209["statistic"].type, Json::Type::Null);
    EXPECT_EQ(short209["p"].type, Json::Type::Null);
    EXPECT_EQ(short209["busiest"].items[0]["chanceAtMost"].type, Json::Type::Null);
    EXPECT_EQ(short209["verdict"].text, "the history is too short for the test (n < 210)");
}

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
        const ToolRun run = RunTool(On(c.arguments));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), c.says);
        EXPECT_NE(run.err.find("usage: lumostake-cli " + c.arguments[0] + " "), std::string::npos) << run.err;
    }
}

TEST_F(ShapePairVerbs, AHistoryThatCannotBeUsedOrOutputThatCannotBeWritten)
{
    const std::string junk = dir_.File("junk.bin");
    {
        std::ofstream(junk) << "not a draw history";
    }
    for (const char* verb : {"shapes", "pairs"}) {
        SCOPED_TRACE(verb);
        const ToolRun bad = RunTool({verb, "--history", junk});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(FirstLine(bad.err).rfind("lumostake-cli " + std::string(verb) + ": " + junk, 0), 0U) << bad.err;

        const ToolRun full = RunTool(On({verb}), {}, [] {
            const int device = ::open("/dev/full", O_WRONLY);
            ::dup2(device, STDOUT_FILENO);
        });
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err,
            "lumostake-cli " + std::string(verb) + ": cannot write standard output: No space left on device\n");
    }
}

} // namespace
} // namespace lumostake
