// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TicketFigures.h"

#include "resources/Resources.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::MakeHistory;
using testing::TicketHistory;

// Tests the arithmetic behind the ticket check, without a window. It follows a ticket from the
// words that spell it, through the comparison with a history, to the list of its latest hits, and
// checks the odds that hold for any ticket. Observed counts are compared with a small hand-made
// history and with the built-in one. Expected counts come from P(k) = C(6, k) C(30, 6 - k) / C(36,
// 6), with 1,947,792 as the number of possible tickets.
constexpr DrawRecord kBlank{};

constexpr DrawRecord kTicket{{1, 2, 3, 4, 5, 6}};

// A reading gives either a ticket and an empty problem or no ticket and a message. Accepted
// numbers come back sorted, and a leading zero does no harm, so 07 is 7. A word that reads as a
// whole number, such as -6 or 37, appears bare in the message. Other words are quoted, among them
// +6, words with spaces and 99999999999, which is too large for a 32-bit int.
TEST(ReadTicket, SixDifferentNumbersFromOneToThirtySix)
{
    const struct {
        std::vector<std::string_view> words;
        std::optional<DrawRecord> ticket;
        std::string problem;
    } cases[] = {
        {{"29", "3", "10", "2", "26", "8"}, DrawRecord{{2, 3, 8, 10, 26, 29}}, ""},
        {{"1", "2", "3", "4", "5", "36"}, DrawRecord{{1, 2, 3, 4, 5, 36}}, ""},
        {{"07", "1", "2", "3", "4", "5"}, DrawRecord{{1, 2, 3, 4, 5, 7}}, ""},
        {{"1", "2", "3", "4", "5"}, std::nullopt, "a ticket is six numbers, not 5"},
        {{"1", "2", "3", "4", "5", "6", "7"}, std::nullopt, "a ticket is six numbers, not 7"},
        {{}, std::nullopt, "a ticket is six numbers, not 0"},
        {{"0", "2", "3", "4", "5", "6"}, std::nullopt, "0 is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "37"}, std::nullopt, "37 is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "x"}, std::nullopt, "\"x\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "-6"}, std::nullopt, "-6 is not a number from 1 to 36"},
        {{"-1", "2", "3", "4", "5", "6"}, std::nullopt, "-1 is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "-"}, std::nullopt, "\"-\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "+6"}, std::nullopt, "\"+6\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", " 6"}, std::nullopt, "\" 6\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "6 "}, std::nullopt, "\"6 \" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "6.0"}, std::nullopt, "\"6.0\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", ""}, std::nullopt, "\"\" is not a number from 1 to 36"},
        {{"1", "2", "3", "4", "5", "99999999999"}, std::nullopt, "\"99999999999\" is not a number from 1 to 36"},
        {{"12", "2", "3", "4", "5", "12"}, std::nullopt, "12 is on the ticket twice"},
    };
    for (const auto& row : cases) {
        std::string words;
        for (std::string_view word : row.words) {
            // The brackets make an empty word or a stray space visible in the trace of a failed
            // case.
            words += "[" + std::string(word) + "]";
        }
        SCOPED_TRACE(words);
        const TicketReading reading = ReadTicket(row.words);
        EXPECT_EQ(reading.ticket, row.ticket);
        EXPECT_EQ(reading.problem, row.problem);
    }
}

TEST(TicketProblem, NumbersPickedOneByOne)
{
    // The numbers may come in any order, and no value means that nothing is wrong with them.
    EXPECT_EQ(TicketProblem(std::vector<int>{36, 1, 35, 2, 34, 3}), std::nullopt);
    EXPECT_EQ(TicketProblem(std::vector<int>{1, 2, 3, 4, 5, 5}), "5 is on the ticket twice");
    EXPECT_EQ(TicketProblem(std::vector<int>{1, 2, 3, 4, 5, -1}), "-1 is not a number from 1 to 36");
}

TEST(CheckTicket, EveryCountOfAHandMadeHistory)
{
    const TicketFigures figures = CheckTicket(TicketHistory(), kTicket);
    EXPECT_EQ(figures.ticket, kTicket);
    EXPECT_EQ(figures.draws, 9) << "the two blanks are not draws";

    const struct {
        int k = 0;
        int observed = 0;
        // Has a value from three matches up. Fewer matches are counted but give no latest draw, as
        // the rows for 2, 1 and 0 show.
        std::optional<int> latest;
        // For k = 4 this is 15 * 435 = 6525. The seven rows add up to 1,947,792, so every possible
        // draw falls into one of them.
        int combinations = 0; // C(6, k) C(30, 6 - k)
    } rows[] = {
        {6, 2, 9, 1},
        {5, 1, 1, 180},
        {4, 1, 3, 6525},
        {3, 2, 8, 81200},
        {2, 1, std::nullopt, 411075},
        {1, 1, std::nullopt, 855036},
        {0, 1, std::nullopt, 593775},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("k = " + std::to_string(row.k));
        // The counts are indexed by the number of matches itself, from 0 to 6.
        const MatchCount& count = figures.byMatches[static_cast<std::size_t>(row.k)];
        EXPECT_EQ(count.observed, row.observed);
        EXPECT_EQ(count.latest, row.latest);
        // The factor 9.0 is the number of draws without the blanks. For k = 4 it gives 9 * 6525 /
        // 1,947,792, about 0.030.
        EXPECT_DOUBLE_EQ(count.expected, 9.0 * row.combinations / 1947792.0);
        // The count's spread: sqrt(n P (1 - P)).
        const double chance = row.combinations / 1947792.0;
        EXPECT_DOUBLE_EQ(count.sd, std::sqrt(9.0 * chance * (1.0 - chance)));
    }

    // Indices of the draws equal to the ticket, oldest first. The window turns this order round
    // when it lists the dates.
    EXPECT_EQ(figures.whole, (std::vector<int>{0, 9}));
    const struct {
        int index;
        int matches;
    } hits[] = {{0, 6}, {1, 5}, {3, 4}, {4, 3}, {8, 3}, {9, 6}};
    // The loop below reads both lists by the same index, so unequal sizes must end the test here.
    ASSERT_EQ(figures.hits.size(), std::size(hits));
    for (std::size_t h = 0; h < std::size(hits); ++h) {
        SCOPED_TRACE("hit " + std::to_string(h));
        EXPECT_EQ(figures.hits[h].index, hits[h].index);
        EXPECT_EQ(figures.hits[h].matches, hits[h].matches);
        EXPECT_EQ(figures.hits[h].draw, TicketHistory().HistoryDraw(hits[h].index));
    }
}

TEST(CheckTicket, TheExpectedCountsAddUpToTheDraws)
{
    const DrawHistory builtin = BuiltinHistory();
    for (const DrawRecord& ticket :
        {DrawRecord{{1, 2, 3, 4, 5, 6}}, DrawRecord{{2, 3, 8, 10, 26, 29}}, DrawRecord{{31, 32, 33, 34, 35, 36}}}) {
        // Each draw has exactly one number of matches, so the observed counts add up to the draws
        // whatever the ticket.
        const TicketFigures figures = CheckTicket(builtin, ticket);
        double expected = 0.0;
        int observed = 0;
        for (const MatchCount& count : figures.byMatches) {
            expected += count.expected;
            observed += count.observed;
        }
        EXPECT_EQ(figures.draws, 2208) << "2215 records less the 7 blanks";
        EXPECT_EQ(observed, figures.draws);
        // The chances add up to 1, so the expected counts add up to the draws too, but as sums of
        // doubles they need a tolerance. The observed counts are integers and are compared
        // exactly.
        EXPECT_NEAR(expected, figures.draws, 1e-9);
    }
}

TEST(CheckTicket, ATicketEqualToPastDrawsOfTheBuiltinHistory)
{
    const DrawHistory builtin = BuiltinHistory();
    // The first draw, 2 3 8 10 26 29, came up once as a whole.
    const TicketFigures first = CheckTicket(builtin, DrawRecord{{2, 3, 8, 10, 26, 29}});
    EXPECT_EQ(first.whole, std::vector<int>{0});
    EXPECT_EQ(first.byMatches[6].observed, 1);
    // Index 0 is a real draw here and differs from an optional without a value.
    EXPECT_EQ(first.byMatches[6].latest, 0);
    ASSERT_FALSE(first.hits.empty());
    EXPECT_EQ(first.hits.front().index, 0);
    EXPECT_EQ(first.hits.front().matches, 6);
    // The newest draw 3 8 24 25 29 34 shares 3, 8 and 29 with it.
    EXPECT_EQ(first.byMatches[3].latest, 2214);
    // Three matches are enough for a hit, so the newest draw also ends the list of hits.
    EXPECT_EQ(first.hits.back().index, 2214);

    // The newest draw is the latest draw with six matches of itself.
    const TicketFigures newest = CheckTicket(builtin, DrawRecord{{3, 8, 24, 25, 29, 34}});
    // back() needs an element, so an empty list stops the test first.
    ASSERT_FALSE(newest.whole.empty());
    EXPECT_EQ(newest.whole.back(), 2214);
    EXPECT_EQ(newest.byMatches[6].latest, 2214);
}

// What the example reads: over the 2208 draws of the built-in history
// chance gives 7.40 draws with four matches, give or take 2.72.
TEST(CheckTicket, TheSpreadOfFourMatchesOverTheBuiltinHistory)
{
    // Copies the one count out, because the figures it comes from are a temporary that is gone
    // after this statement. The numbers on the ticket play no part in the two values tested: 2208
    // * 6525 / 1,947,792 is 7.3967, and the root of 7.3967 * (1 - 0.00335) is 2.7151.
    const MatchCount four = CheckTicket(BuiltinHistory(), DrawRecord{{5, 11, 17, 23, 29, 35}}).byMatches[4];
    EXPECT_NEAR(four.expected, 7.3967, 5e-5);
    EXPECT_NEAR(four.sd, 2.7151, 5e-5);
}

// 1 / P(k) = C(36, 6) / (C(6, k) C(30, 6 - k)), the same for every ticket.
TEST(MatchChance, TheOddsOfEveryTicket)
{
    // The text gives large odds as whole numbers with thousands separators and small ones with one
    // decimal. So 10,821.07 becomes 10,821, while 298.51 becomes 298.5 and 23.99 becomes 24.0.
    const struct {
        int k;
        double oneIn;
        const char* text;
    } cases[] = {
        {6, 1947792.0, "6 of 6 in 1 in 1,947,792"},
        {5, 1947792.0 / 180, "5 of 6 in 1 in 10,821"},
        {4, 1947792.0 / 6525, "4 of 6 in 1 in 298.5"},
        {3, 1947792.0 / 81200, "3 of 6 in 1 in 24.0"},
        {2, 1947792.0 / 411075, "2 of 6 in 1 in 4.7"},
        {0, 1947792.0 / 593775, "0 of 6 in 1 in 3.3"},
    };
    double total = 0.0;
    for (const auto& row : cases) {
        SCOPED_TRACE("k = " + std::to_string(row.k));
        EXPECT_DOUBLE_EQ(OneIn(row.k), row.oneIn);
        EXPECT_DOUBLE_EQ(MatchChance(row.k), 1.0 / row.oneIn);
        EXPECT_EQ(MatchOddsText(row.k), row.text);
    }
    // EXPECT_DOUBLE_EQ above lets the last few bits differ; this comparison does not.
    EXPECT_EQ(OneIn(6), 1947792.0) << "exactly";
    // Runs over all seven counts, including k = 1, which has no row above. Without it the sum
    // would fall short of 1.
    for (int k = 0; k <= 6; ++k) {
        total += MatchChance(k);
    }
    EXPECT_NEAR(total, 1.0, 1e-15);
}

TEST(CheckTicket, BlanksAreNeitherCountedNorMatched)
{
    // A record of six zeros is a blank. With nothing but blanks the number of draws is 0, and so
    // are the expected counts and spreads, exactly and without a division by zero.
    const TicketFigures figures = CheckTicket(MakeHistory(182, [](int) { return kBlank; }), kTicket);
    EXPECT_EQ(figures.draws, 0);
    for (const MatchCount& count : figures.byMatches) {
        EXPECT_EQ(count.observed, 0);
        EXPECT_EQ(count.expected, 0.0);
        EXPECT_EQ(count.sd, 0.0);
        // No value, since an index of 0 would point to the first record.
        EXPECT_EQ(count.latest, std::nullopt);
    }
    EXPECT_TRUE(figures.whole.empty());
    EXPECT_TRUE(figures.hits.empty());
}

// The least number of matches filters the hits and the most cuts the list from its newest end.
// With at least 4 and at most 2 the hits 9, 3, 1 and 0 shrink to 9 and 3. A limit of 0 gives an
// empty list.
TEST(LatestHits, NewestFirstWithTheLeastMatchesAndTheMost)
{
    const TicketFigures figures = CheckTicket(TicketHistory(), kTicket);
    const struct {
        int least;
        std::size_t most;
        std::vector<int> indices;
    } cases[] = {
        {4, 10, {9, 3, 1, 0}},
        {4, 2, {9, 3}},
        {3, 10, {9, 8, 4, 3, 1, 0}},
        {6, 10, {9, 0}},
        {5, 0, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("least " + std::to_string(row.least) + ", most " + std::to_string(row.most));
        std::vector<int> indices;
        for (const TicketHit& hit : LatestHits(figures, row.least, row.most)) {
            indices.push_back(hit.index);
        }
        EXPECT_EQ(indices, row.indices);
    }
}

} // namespace
} // namespace lumostake
