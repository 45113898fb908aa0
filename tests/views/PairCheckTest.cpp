// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/PairCheck.h"

#include "ViewTestSupport.h"
#include "support/HandMadeHistory.h"
#include "views/PairFigures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::BuiltinState;
using testing::EveryPairFiveTimes;
using testing::HasLine;
using testing::LinesStarting;
using testing::MakeHistory;
using testing::RecordPaint;
using testing::StubServices;
using testing::TextLine;

constexpr WindowKind kKind = kPairCheckKind;
using Lines = std::vector<std::string>;

constexpr const char* kBlue = "0xFF0000";
constexpr const char* kDarkBlue = "0x7F0000";
constexpr const char* kDarkGrey = "0x7F7F7F";
constexpr const char* kPurple = "0x7F007F";
constexpr const char* kRed = "0x0000FF";

Lines PaintOf(DrawHistory history)
{
    ProgramState state = BuiltinState();
    state.history = std::move(history);
    state.activeKind = kKind;
    StubServices services;
    const std::unique_ptr<View> view = MakePairCheck({state, services, kKind});
    return RecordPaint(*view);
}

// Block b (6b + 1 .. 6b + 6) drawn b + 1 times, then 1 2 13 14 35 36 once:
// the pair figures' case of ties, 22 draws.
DrawHistory TiedHistory()
{
    std::vector<DrawRecord> draws;
    for (int b = 0; b < 6; ++b) {
        draws.insert(draws.end(), static_cast<std::size_t>(b) + 1, Block(b));
    }
    draws.push_back({{1, 2, 13, 14, 35, 36}});
    return MakeHistory(draws);
}

// A table's heading at (left, top), its rule, and a row every 16 pixels from
// 20 below the heading: the numbers 22 pixels apart from left + 10, the
// draws right-aligned to left + 145 (digits 7 pixels wide), the bound from
// left + 166 where the table has bounds.
template <std::size_t K>
void ExpectTable(const Lines& trace, int left, int top, std::string_view heading,
    const std::vector<DrawnTogether<K>>& rows, bool bounds)
{
    SCOPED_TRACE(std::string(heading));
    EXPECT_TRUE(HasLine(trace, TextLine(left, top, kDarkBlue, heading)));
    EXPECT_TRUE(HasLine(trace, TextLine(left + 106, top, kDarkBlue, "Drawn")));
    EXPECT_EQ(HasLine(trace, TextLine(left + 166, top, kDarkBlue, "Chance at most")), bounds);
    EXPECT_TRUE(HasLine(trace,
        "line " + std::to_string(left) + " " + std::to_string(top + 17) + " " + std::to_string(left + 266) + " "
            + std::to_string(top + 17) + " solid 1 " + kDarkBlue));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const int y = top + 20 + 16 * static_cast<int>(r);
        for (std::size_t j = 0; j < K; ++j) {
            const int n = rows[r].numbers[j];
            EXPECT_TRUE(HasLine(trace,
                TextLine(left + 10 + 22 * static_cast<int>(j), y, kBlue, (n < 10 ? " " : "") + std::to_string(n))));
        }
        const std::string drawn = std::to_string(rows[r].observed);
        EXPECT_TRUE(HasLine(trace, TextLine(left + 145 - 7 * static_cast<int>(drawn.size()), y, kPurple, drawn)));
    }
}

// The rows of the bounds: each bound's text from left + 166, and its colour.
void ExpectBounds(const Lines& trace, int left, int top, const std::vector<std::string>& texts, const char* color)
{
    for (std::size_t r = 0; r < texts.size(); ++r) {
        EXPECT_TRUE(HasLine(trace, TextLine(left + 166, top + 20 + 16 * static_cast<int>(r), color, texts[r]))) << r;
    }
}

void ExpectBottom(const Lines& trace, const char* color, std::string_view verdict)
{
    EXPECT_TRUE(HasLine(trace, TextLine(10, 290, color, "Verdict: " + std::string(verdict))));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 308, kDarkBlue, "Among 630 pairs some always look busy. Chance at most: the chance that any")));
    EXPECT_TRUE(HasLine(
        trace, TextLine(10, 324, kDarkBlue, "of the 630 pairs (7,140 triples) is drawn so often; red below 0.05.")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 342, kDarkBlue, "The test of all pairs leaves out what the numbers' own counts already show;")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 358, kDarkBlue, "the Chance Check tests those.")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 376, kDarkBlue, "In a fair draw a busy pair is no more likely than any other to come up next.")));
}

// 22 draws: the tables with their ties in ascending order, no bound, no test,
// and the verdict that the history is too short.
TEST(PairCheck, TooFewDrawsForTheTestAndTheBounds)
{
    const PairFigures f = CheckPairs(TiedHistory());
    const Lines trace = PaintOf(TiedHistory());
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_TRUE(HasLine(trace, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 22 Draws")));
    for (const std::string& line : LinesStarting(trace, "text ")) {
        EXPECT_EQ(line.find("T = "), std::string::npos) << line;
    }
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 42, "0x007F00", "Chance gives each pair 0.52 draws (n / 42), each triple 0.06 (n / 357).")));
    ExpectTable(trace, 10, 66, "Busiest Pairs", f.busiest, true);
    ExpectTable(trace, 330, 66, "Busiest Triples", f.triples, true);
    ExpectTable(trace, 330, 176, "Quietest Pairs", f.quietest, false);
    // 35 36 seven times, then the pairs of 31..36 six times, in their order.
    EXPECT_TRUE(HasLine(trace, TextLine(20, 86, kBlue, "35")));
    EXPECT_TRUE(HasLine(trace, TextLine(42, 86, kBlue, "36")));
    EXPECT_TRUE(HasLine(trace, TextLine(148, 86, kPurple, "7")));
    EXPECT_TRUE(HasLine(trace, TextLine(20, 230, kBlue, "32")));
    EXPECT_TRUE(HasLine(trace, TextLine(42, 230, kBlue, "36")));
    EXPECT_TRUE(HasLine(trace, TextLine(384, 86, kBlue, "33")));
    EXPECT_TRUE(HasLine(trace, TextLine(340, 196, kBlue, " 1")));
    EXPECT_TRUE(HasLine(trace, TextLine(362, 196, kBlue, " 7")));
    EXPECT_TRUE(HasLine(trace, TextLine(468, 196, kPurple, "0")));
    ExpectBounds(trace, 10, 66, std::vector<std::string>(10, "-"), kDarkGrey);
    ExpectBounds(trace, 330, 66, std::vector<std::string>(5, "-"), kDarkGrey);
    ExpectBottom(trace, kDarkGrey, "the history is too short for the test (n < 210)");
}

// The six blocks in turn, 216 draws: every pair within a block 36 times,
// far beyond what chance gives, so every bound is below 0.0001, in red, and
// so is the verdict; T = (187/145) x 19440 = 25070.90.
TEST(PairCheck, PairsOnlyWithinTheBlocks)
{
    const DrawHistory history = MakeHistory(216, [](int i) { return Block(i % 6); });
    const PairFigures f = CheckPairs(history);
    const Lines trace = PaintOf(history);
    EXPECT_TRUE(HasLine(trace, TextLine(400, 6, kDarkBlue, "T = 25070.90, 594 Degrees of Freedom")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 42, "0x007F00", "Chance gives each pair 5.14 draws (n / 42), each triple 0.61 (n / 357).")));
    ExpectTable(trace, 10, 66, "Busiest Pairs", f.busiest, true);
    ExpectTable(trace, 330, 66, "Busiest Triples", f.triples, true);
    ExpectTable(trace, 330, 176, "Quietest Pairs", f.quietest, false);
    ExpectBounds(trace, 10, 66, std::vector<std::string>(10, "< 0.0001"), kRed);
    ExpectBounds(trace, 330, 66, std::vector<std::string>(5, "< 0.0001"), kRed);
    ExpectBottom(trace, kRed, "unusual at the 5 % level (p < 0.001)");
}

// Every pair five times in 210 draws, the fewest for the test: X^2 of the
// pairs and T of the numbers are both 0, so T_pairs is 0 and p is 1; five
// draws are just what chance gives a pair, so its bound is 1.
TEST(PairCheck, EveryPairEquallyOftenIsConsistentWithChance)
{
    const PairFigures f = CheckPairs(EveryPairFiveTimes());
    const Lines trace = PaintOf(EveryPairFiveTimes());
    EXPECT_TRUE(HasLine(trace, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 210 Draws")));
    EXPECT_TRUE(HasLine(trace, TextLine(400, 6, kDarkBlue, "T = 0.00, 594 Degrees of Freedom")));
    ExpectTable(trace, 10, 66, "Busiest Pairs", f.busiest, true);
    ExpectBounds(trace, 10, 66, std::vector<std::string>(10, "1.0000"), kDarkBlue);
    // No triple more than twice, against 210 / 357 = 0.59: each bound is 1.
    ExpectTable(trace, 330, 66, "Busiest Triples", f.triples, true);
    EXPECT_TRUE(HasLine(trace, TextLine(468, 86, kPurple, "2")));
    ExpectBounds(trace, 330, 66, std::vector<std::string>(5, "1.0000"), kDarkBlue);
    // Every pair as quiet as the busiest: the first five in their order.
    ExpectTable(trace, 330, 176, "Quietest Pairs", f.quietest, false);
    EXPECT_TRUE(HasLine(trace, TextLine(362, 260, kBlue, " 6")));
    ExpectBottom(trace, kBlue, "consistent with chance (p = 1.00)");
}

// The built-in history: its span with the days not recorded.
TEST(PairCheck, TheBuiltInHistory)
{
    const PairFigures f = CheckPairs(BuiltinHistory());
    const Lines trace = PaintOf(BuiltinHistory());
    EXPECT_TRUE(HasLine(trace, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 2208 Draws")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(
            10, 22, kDarkBlue, "from Monday February  4, 1991 to Wednesday February 26, 1997, 7 Days not Recorded")));
    EXPECT_TRUE(HasLine(trace, TextLine(400, 6, kDarkBlue, "T = 576.30, 594 Degrees of Freedom")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 42, "0x007F00", "Chance gives each pair 52.57 draws (n / 42), each triple 6.18 (n / 357).")));
    ExpectTable(trace, 10, 66, "Busiest Pairs", f.busiest, true);
    ExpectTable(trace, 330, 66, "Busiest Triples", f.triples, true);
    ExpectTable(trace, 330, 176, "Quietest Pairs", f.quietest, false);
    // The busiest pair, 28 35, drawn 74 times.
    EXPECT_TRUE(HasLine(trace, TextLine(20, 86, kBlue, "28")));
    EXPECT_TRUE(HasLine(trace, TextLine(141, 86, kPurple, "74")));
    ExpectBottom(trace, kBlue, "consistent with chance (p = 0.69)");
}

// The window keeps the figures of the history it was painted from, from one
// opening to the next, and works them out anew for a history the program
// takes in their place.
TEST(PairCheck, TheFiguresOfANewHistory)
{
    ProgramState state = BuiltinState();
    state.activeKind = kKind;
    StubServices services;
    const auto paint = [&state, &services] {
        const std::unique_ptr<View> view = MakePairCheck({state, services, kKind});
        return RecordPaint(*view);
    };
    const Lines builtIn = paint();
    EXPECT_TRUE(HasLine(builtIn, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 2208 Draws")));
    EXPECT_EQ(paint(), builtIn);

    state.history = EveryPairFiveTimes();
    ++state.historyVersion;
    const Lines taken = paint();
    EXPECT_EQ(taken, PaintOf(EveryPairFiveTimes()));
    EXPECT_TRUE(HasLine(taken, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 210 Draws")));
}

} // namespace
} // namespace lumostake
