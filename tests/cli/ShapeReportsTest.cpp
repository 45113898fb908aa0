// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShapeReports.h"

#include "cli/Json.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/ShapeFigures.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::EveryNumberSixTimes;
using testing::Json;
using testing::JsonReader;
using testing::MakeHistory;

// Checks the JSON and the text that are written for one set of shape figures. CheckShapes works
// the figures out for a history and a period; the JSON is read back and compared with them field
// by field, and the text is searched for whole passages. One history has 36 draws, just enough for
// the tests, and the others have 7, so that both the tested and the untested form are seen. The
// periods are given by number, and the blank record is the one with every field zero.
constexpr DrawRecord kBlank{};
constexpr int kPastSixMonths = 1;
constexpr int kPastWeek = 5;
constexpr int kWholeHistory = 6;

TEST(ShapeReport, JsonHasEveryFigureAndNullWhereNoneIsWorkedOut)
{
    const ShapeFigures figures = CheckShapes(EveryNumberSixTimes(), kPastSixMonths);
    const Json json = JsonReader(ShapeReportJson(figures)).ReadWhole();
    EXPECT_EQ(json.names, (std::vector<std::string>{"period", "first", "last", "draws", "tests", "verdict"}));
    EXPECT_EQ(json["period"].number, 1);
    EXPECT_EQ(json["first"].number, 0);
    EXPECT_EQ(json["last"].number, 35);
    EXPECT_EQ(json["draws"].number, 36);
    EXPECT_EQ(json["verdict"].text, ShapeVerdict(figures));
    const std::vector<Json>& tests = json["tests"].items;
    ASSERT_EQ(tests.size(), 4U);
    // The size is asserted first because t also indexes the figures' own tests.
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const ShapeTest& test = figures.tests[t];
        SCOPED_TRACE(ShapeMeasureName(test.measure));
        EXPECT_EQ(tests[t].names, (std::vector<std::string>{"name", "bins", "statistic", "df", "p", "pAdjusted"}));
        EXPECT_EQ(tests[t]["name"].text, ShapeMeasureName(test.measure));
        const std::vector<Json>& bins = tests[t]["bins"].items;
        ASSERT_EQ(bins.size(), test.bins.size());
        for (std::size_t b = 0; b < bins.size(); ++b) {
            EXPECT_EQ(bins[b].names, (std::vector<std::string>{"low", "high", "observed", "expected"}));
            EXPECT_EQ(bins[b]["low"].number, test.bins[b].low);
            EXPECT_EQ(bins[b]["high"].number, test.bins[b].high);
            EXPECT_EQ(bins[b]["observed"].number, test.bins[b].observed);
            // In full: the same double.
            EXPECT_EQ(bins[b]["expected"].number, test.bins[b].expected);
        }
        // A missing figure would be null in the JSON and read as 0, so the fallback of -1 makes
        // the comparison fail instead of letting two missing values agree.
        EXPECT_EQ(tests[t]["statistic"].number, test.statistic.value_or(-1));
        EXPECT_EQ(tests[t]["df"].number, test.df);
        EXPECT_EQ(tests[t]["p"].number, test.p.value_or(-1));
        EXPECT_EQ(tests[t]["pAdjusted"].number, test.pAdjusted.value_or(-1));
    }

    const Json week = JsonReader(ShapeReportJson(CheckShapes(BuiltinHistory(), kPastWeek))).ReadWhole();
    EXPECT_EQ(week["draws"].number, 7);
    EXPECT_EQ(week["verdict"].text, "the period is too short for the tests (n < 36)");
    for (const Json& test : week["tests"].items) {
        for (const char* name : {"statistic", "p", "pAdjusted"}) {
            EXPECT_EQ(test[name].type, Json::Type::Null) << name;
        }
        // The degrees of freedom stay a number even where the test is not made.
        EXPECT_EQ(test["df"].type, Json::Type::Number);
    }
}

TEST(ShapeReport, TextForReading)
{
    const std::string text = ShapeReportText(CheckShapes(EveryNumberSixTimes(), kPastSixMonths));
    EXPECT_EQ(text.substr(0, text.find('\n')),
        "Shape check, Past 6 Months: 36 draws from 1991-02-04 to 1991-03-11 (history indices 0 to 35)");
    // The statistic follows from the rows above it: 13.61² / 13.61 + 13.61² / 22.39 = 13.61 + 8.27
    // = 21.88. Two bins leave one degree of freedom.
    const std::string consecutive = std::string("\nPairs of consecutive numbers\n    Values   Drawn  Expected\n")
        + "         0       0     13.61\n       1-5      36     22.39\n"
        + "X² = 21.88 with 1 degree of freedom, p < 0.001; adjusted for the four tests, p < 0.001\n";
    const std::string ending
        = std::string(
              "\nVerdict: unusual at the 5 % level in sum, odd, low and consecutive (smallest adjusted p < 0.001)\n")
        + std::string(kEveryTicketAlike) + "\n";
    // The ending is built from this constant and would accept any wording of it, so the sentence
    // is pinned here. 1,947,792 is the number of ways to choose 6 of 36.
    EXPECT_EQ(kEveryTicketAlike,
        std::string("Every single ticket has the same chance, 1 in 1,947,792, whatever its shape: a shape is common ")
            + "only because many tickets have it.");
    // 21 is the smallest sum, 1 to 6 added up, and 201 the largest, 31 to 36, so the first and
    // last bins reach the limits.
    for (const std::string& line : {
             std::string("\nSum of the six numbers\n    Values   Drawn  Expected\n     21-70      12      1.54\n"),
             std::string("\n   151-201      12      1.70\nX² = "),
             std::string("\nOdd numbers among the six\n"),
             std::string("\n         3      36     12.31\n"),
             std::string("\nNumbers 1 to 18 among the six\n"),
             consecutive,
             ending,
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }

    // Without tests: no test lines, and the blank records said.
    std::vector<DrawRecord> draws(7, Block(0));
    // The blank goes in the middle, making eight records. The indices therefore run to 7 and the
    // last date is seven days after the first, while only 7 draws are counted.
    draws.insert(draws.begin() + 3, kBlank);
    const std::string week = ShapeReportText(CheckShapes(MakeHistory(draws), kWholeHistory));
    EXPECT_EQ(week.substr(0, week.find('\n')),
        "Shape check, Since February 4, 1991: 7 draws from 1991-02-04 to 1991-02-11 (history indices 0 to 7, 1 "
        "blank record left out)");
    EXPECT_EQ(week.find("X²"), std::string::npos);
    EXPECT_NE(week.find("\nVerdict: the period is too short for the tests (n < 36)\n"), std::string::npos);
}

} // namespace
} // namespace lumostake
