// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PairReports.h"

#include "cli/Json.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/PairFigures.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::EveryPairFiveTimes;
using testing::Json;
using testing::JsonReader;
using testing::MakeHistory;

// Checks the JSON and the text that are written for one set of pair figures, on histories that
// repeat six blocks of six numbers in turn. CheckPairs works out the figures, a report function
// writes them, and the tests read the JSON back or look for passages in the text. With 216 draws
// each block comes 36 times, so the counts can be worked out by hand. With 209 draws the history
// is one short of the 210 that the test needs, and the figures that depend on it must be left out.
TEST(PairReport, JsonHasEveryFigureAndNullWhereNoneIsWorkedOut)
{
    const PairFigures figures = CheckPairs(MakeHistory(216, [](int i) { return Block(i % 6); }));
    const Json json = JsonReader(PairReportJson(figures)).ReadWhole();
    EXPECT_EQ(json.names,
        (std::vector<std::string>{"first", "last", "draws", "expectedPair", "busiest", "quietest", "expectedTriple",
            "triples", "statistic", "df", "p", "verdict"}));
    EXPECT_EQ(json["first"].number, 0);
    EXPECT_EQ(json["last"].number, 215);
    EXPECT_EQ(json["draws"].number, 216);
    EXPECT_EQ(json["expectedPair"].number, figures.expectedPair);
    EXPECT_EQ(json["expectedTriple"].number, figures.expectedTriple);
    // Equality of doubles holds only if the report writes enough digits to read the same value
    // back. The optional has a value here since 216 draws are enough.
    EXPECT_EQ(json["statistic"].number, *figures.statistic);
    EXPECT_EQ(json["df"].number, 594);
    EXPECT_EQ(json["p"].number, 0);
    EXPECT_EQ(json["verdict"].text, "unusual at the 5 % level (p < 0.001)");
    const std::vector<Json>& busiest = json["busiest"].items;
    ASSERT_EQ(busiest.size(), 10U);
    EXPECT_EQ(busiest[0].names, (std::vector<std::string>{"numbers", "observed", "chanceAtMost"}));
    // The busiest pairs all tie at 36, so this pins the order of ties: five pairs begin with 1,
    // four with 2, and the tenth is 3 and 4.
    EXPECT_EQ(busiest[9]["numbers"].items[0].number, 3);
    EXPECT_EQ(busiest[9]["numbers"].items[1].number, 4);
    EXPECT_EQ(busiest[9]["observed"].number, 36);
    EXPECT_EQ(busiest[9]["chanceAtMost"].number, *figures.busiest[9].chanceAtMost);
    const std::vector<Json>& quietest = json["quietest"].items;
    ASSERT_EQ(quietest.size(), 5U);
    EXPECT_EQ(quietest[4].names, (std::vector<std::string>{"numbers", "observed"}));
    // Pairs across two blocks are never drawn. In ascending order they begin 1 7, 1 8, 1 9, 1 10,
    // 1 11, so the fifth ends in 11.
    EXPECT_EQ(quietest[4]["numbers"].items[1].number, 11);
    const std::vector<Json>& triples = json["triples"].items;
    ASSERT_EQ(triples.size(), 5U);
    EXPECT_EQ(triples[4]["numbers"].items.size(), 3U);
    EXPECT_EQ(triples[4]["chanceAtMost"].number, *figures.triples[4].chanceAtMost);

    // Too few draws: null for the test and the bounds.
    const Json few
        = JsonReader(PairReportJson(CheckPairs(MakeHistory(209, [](int i) { return Block(i % 6); })))).ReadWhole();
    EXPECT_EQ(few["draws"].number, 209);
    EXPECT_EQ(few["statistic"].type, Json::Type::Null);
    EXPECT_EQ(few["p"].type, Json::Type::Null);
    // The degrees of freedom are given even where there is no statistic.
    EXPECT_EQ(few["df"].number, 594);
    for (const char* list : {"busiest", "triples"}) {
        for (const Json& row : few[list].items) {
            EXPECT_EQ(row["chanceAtMost"].type, Json::Type::Null) << list;
        }
    }
    EXPECT_EQ(few["verdict"].text, "the history is too short for the test (n < 210)");
}

TEST(PairReport, TextForReading)
{
    const std::string text = PairReportText(CheckPairs(MakeHistory(216, [](int i) { return Block(i % 6); })));
    // The passages include line breaks and column blanks, so they pin the layout too. 216 / 42 is
    // 5.14 and 216 / 357 is 0.61.
    for (const char* part : {
             "Pair check, the whole history: 216 draws from 1991-02-04 to 1991-09-07 (history indices 0 to 215)\n\n",
             "\n\nChance gives each pair 5.14 draws (n / 42) and each triple 0.61 (n / 357).\n\n",
             "  Busiest pairs  Drawn  Chance at most\n           1  2     36        < 0.0001\n",
             "           3  4     36        < 0.0001\n Quietest pairs  Drawn\n           1  7      0\n",
             "Busiest triples  Drawn  Chance at most\n        1  2  3     36        < 0.0001\n",
             "\nT = 25070.90 with 594 degrees of freedom, p < 0.001\nVerdict: unusual at the 5 % level (p < 0.001)\n",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
    }

    const std::string few = PairReportText(CheckPairs(MakeHistory(209, [](int i) { return Block(i % 6); })));
    // 209 draws are 34 full rounds and five more, so the first block comes 35 times. A dash stands
    // for the missing bound.
    EXPECT_NE(few.find("\n           1  2     35               -\n"), std::string::npos) << few;
    EXPECT_EQ(few.find("\nT = "), std::string::npos) << few;
    EXPECT_NE(few.find("\nVerdict: the history is too short for the test (n < 210)\n"), std::string::npos) << few;
}

} // namespace
} // namespace lumostake
