// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StrategyFigures.h"

#include "drawing/TextFormat.h"
#include "support/HandMadeHistory.h"
#include "support/Histories.h"
#include "views/OverdueChart.h"
#include "views/Probability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::MakeHistory;

constexpr DrawRecord kTicket{{1, 2, 3, 4, 5, 6}};

const RuleRecord& RuleOf(const StrategyFigures& figures, StrategyRule rule)
{
    const auto found = std::find_if(
        figures.rules.begin(), figures.rules.end(), [rule](const RuleRecord& record) { return record.rule == rule; });
    EXPECT_NE(found, figures.rules.end());
    return *found;
}

int Shared(const DrawRecord& ticket, const DrawRecord& draw)
{
    int shared = 0;
    for (std::uint8_t n : draw.numbers) {
        shared += n != 0 && ticket.Contains(n) ? 1 : 0;
    }
    return shared;
}

// The look-back of day 182 is records 0..181, row r of it record r - 1. A
// drawing takes off its number's overdue score (x 8190) the weight of its
// segment: 90 in rows 1..91, 364 in 92..140, 1170 in 141..161, 3276 in
// 162..175, 13650 in 176..182. Records 0..3 are blank, so nothing recorded
// leaves the look-back before day 186, and no recorded draw changes segment
// before day 186, when record 178 moves into row 175.
//
// Day 182, 11 recorded draws before it (records 4..9, 95, 150, 165, 178, 180):
//   drawn 28 29 30 five times, 33 four, 31 32 34 35 36 three, 1 7 13 19 25
//   twice, the rest once;
//   hot: 28 29 30 33, then of the thrice drawn 31 32;
//   cold: the lowest six of the once drawn, 2 3 4 5 6 8;
//   overdue, the least weight: 26 27 (90), then of 31 32 34 35 36 (270)
//   31 32 34 35;
//   gap, recorded draws since the last drawing: 26 27 (9), 31 32 (7), then
//   of 28 29 30 34 35 36 (5) 28 29;
//   repeat: record 180, since 181 is blank.
// Day 183 adds record 182 (2 26 28 31 34 36) as the newest:
//   hot: 28 (6), 29 30 (5), then of 31 33 34 36 (4) 31 33 34;
//   cold: 3 4 5 6 8 9, 2 now drawn twice;
//   overdue: 27 (90), 32 35 (270), then of 20..24 (364) 20 21 22;
//   gap: 27 (10), 32 (8), 29 30 35 (6), then of 20..24 (5) 20;
//   repeat: record 182.
// Day 185 adds record 183 (20 27 29 30 32 35) and the blank 184:
//   hot: 28 29 30 (6), then of 31..36 (4) 31 32 33;
//   cold: 3 4 5 6 8 9;
//   overdue: 21..24 (364), then of 14..18 (1170) 14 15;
//   gap: 21..24 (6), then of 14..18 (5) 14 15;
//   repeat: record 183, the latest recorded draw.
// After the newest record, 185 (3 8 22 29 33 36):
//   hot: 29 (7), 28 30 (6), 33 36 (5), then of 31 32 34 35 (4) 31;
//   cold: 4 5 6 9 10 11;
//   overdue: 21 23 24 (364), then of 14..18 (1170) 14 15 16;
//   gap: 21 23 24 (7), then of 14..18 (6) 14 15 16;
//   repeat: record 185.
TEST(StrategyFigures, EveryRuleOnAHandMadeHistory)
{
    const StrategyFigures figures = CheckStrategies(testing::StrategyHistory(), kTicket);
    EXPECT_EQ(figures.first, 182);
    EXPECT_EQ(figures.last, 185);
    EXPECT_EQ(figures.draws, 3);

    const struct {
        StrategyRule rule;
        // On days 182, 183 and 185.
        std::vector<int> matches;
        DrawRecord next;
    } cases[] = {
        // 28 31; 29 30; 29 33.
        {StrategyRule::Hot, {2, 2, 2}, {{28, 29, 30, 31, 33, 36}}},
        // 2; none; 3 8.
        {StrategyRule::Cold, {1, 0, 2}, {{4, 5, 6, 9, 10, 11}}},
        // 26 31 34; 20 27 32 35; 22.
        {StrategyRule::Overdue, {3, 4, 1}, {{14, 15, 16, 21, 23, 24}}},
        // 26 28 31; the whole draw; 22.
        {StrategyRule::Gap, {3, 6, 1}, {{14, 15, 16, 21, 23, 24}}},
        // none; none; 29.
        {StrategyRule::Repeat, {0, 0, 1}, {{3, 8, 22, 29, 33, 36}}},
        // 2; none; 3.
        {StrategyRule::Ticket, {1, 0, 1}, kTicket},
    };
    ASSERT_EQ(figures.rules.size(), std::size(cases));
    for (std::size_t r = 0; r < figures.rules.size(); ++r) {
        const RuleRecord& record = figures.rules[r];
        const auto& c = cases[r];
        SCOPED_TRACE(std::string(NamesOf(c.rule).key));
        EXPECT_EQ(record.rule, c.rule);
        EXPECT_EQ(std::vector<int>(record.dailyMatches.begin(), record.dailyMatches.end()), c.matches);
        std::array<int, 7> hits{};
        for (int k : c.matches) {
            ++hits[static_cast<std::size_t>(k)];
        }
        EXPECT_EQ(record.hits, hits);
        EXPECT_EQ(record.matches, std::accumulate(c.matches.begin(), c.matches.end(), 0));
        EXPECT_EQ(record.threeOrMore, std::count_if(c.matches.begin(), c.matches.end(), [](int k) { return k >= 3; }));
        EXPECT_EQ(record.next, c.next);
        EXPECT_EQ(record.draws, 3);
        EXPECT_EQ(record.expectedMatches, 3.0);
        EXPECT_DOUBLE_EQ(record.sd, std::sqrt(15.0 / 7.0));
        ASSERT_TRUE(record.z);
        EXPECT_DOUBLE_EQ(*record.z, (record.matches - 3) / std::sqrt(15.0 / 7.0));
        EXPECT_DOUBLE_EQ(*record.p, NormalAbove(*record.z));
    }
}

// Holm's adjustment over the rules shown, worked by hand on the hand-made
// history: S is 6, 3, 8, 10, 1 and 2 of N = 3 for hot, cold, overdue, gap,
// repeat and the ticket.
TEST(StrategyFigures, HolmsAdjustmentOverTheRulesShown)
{
    const double sd = std::sqrt(15.0 / 7.0);
    const double hot = NormalAbove(3 / sd); // 0.020
    const double overdue = NormalAbove(5 / sd); // 0.00032
    const double gap = NormalAbove(7 / sd); // 0.0000009
    // Ascending: gap, overdue, hot, cold (0.5), then the ticket and repeat,
    // which did worse than chance.
    ASSERT_GT(5 * overdue, 6 * gap);
    ASSERT_GT(3 * hot, 5 * overdue);

    const struct {
        bool withTicket;
        std::map<StrategyRule, double> adjusted;
        std::string verdict;
    } cases[] = {
        // m = 6: 6 p(1), max(that, 5 p(2)), max(that, 4 p(3)), then
        // min(1, 3 x 0.5) and no less after it.
        {true,
            {{StrategyRule::Gap, 6 * gap}, {StrategyRule::Overdue, 5 * overdue}, {StrategyRule::Hot, 4 * hot},
                {StrategyRule::Cold, 1.0}, {StrategyRule::Ticket, 1.0}, {StrategyRule::Repeat, 1.0}},
            "Overdue numbers did better than chance (adjusted p = 0.002). Longest gaps did better than chance "
            "(adjusted p < 0.001)."},
        // m = 5 without the ticket row.
        {false,
            {{StrategyRule::Gap, 5 * gap}, {StrategyRule::Overdue, 4 * overdue}, {StrategyRule::Hot, 3 * hot},
                {StrategyRule::Cold, 1.0}, {StrategyRule::Repeat, 1.0}},
            "Overdue numbers did better than chance (adjusted p = 0.001). Longest gaps did better than chance "
            "(adjusted p < 0.001)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withTicket ? "with the ticket" : "without a ticket");
        const StrategyFigures figures
            = CheckStrategies(testing::StrategyHistory(), c.withTicket ? std::optional(kTicket) : std::nullopt);
        ASSERT_EQ(figures.rules.size(), c.adjusted.size());
        for (const auto& [rule, adjusted] : c.adjusted) {
            SCOPED_TRACE(std::string(NamesOf(rule).key));
            const RuleRecord& record = RuleOf(figures, rule);
            ASSERT_TRUE(record.pAdjusted);
            EXPECT_NEAR(*record.pAdjusted, adjusted, 1e-12 * adjusted);
        }
        // 3 x 0.020 is not below 0.05: hot is not named.
        EXPECT_EQ(figures.verdict, c.verdict);
    }
}

// The rules' picks recounted from the 182 records before the day, without
// sliding: the counts, the overdue chart's own scores (rounded to whole
// multiples of 1/8190), the gaps and the latest recorded draw.
std::array<DrawRecord, 5> RecountedPicks(const DrawHistory& history, int t)
{
    RecentDraws recent;
    std::array<int, 37> counts{};
    for (int row = 1; row <= 182; ++row) {
        const int record = t - 183 + row;
        recent.Row(row) = record >= 0 ? history.HistoryDraw(record) : DrawRecord{};
        for (std::uint8_t n : recent.Row(row).numbers) {
            ++counts[n];
        }
    }
    const OverdueFigures overdue = RateOverdue(recent);
    std::array<int, 37> gaps{};
    std::array<bool, 37> seen{};
    int recorded = 0;
    DrawRecord latest;
    for (int i = t - 1; i >= 0; --i) {
        const DrawRecord draw = history.HistoryDraw(i);
        if (draw.IsBlank()) {
            continue;
        }
        latest = recorded == 0 ? draw : latest;
        for (std::uint8_t n : draw.numbers) {
            gaps[n] = seen[n] ? gaps[n] : recorded;
            seen[n] = true;
        }
        ++recorded;
    }
    for (int n = 1; n <= 36; ++n) {
        gaps[static_cast<std::size_t>(n)]
            = seen[static_cast<std::size_t>(n)] ? gaps[static_cast<std::size_t>(n)] : recorded;
    }
    const auto sixFirst = [](auto key) {
        std::vector<int> numbers(36);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::stable_sort(numbers.begin(), numbers.end(), [&key](int a, int b) { return key(a) > key(b); });
        std::sort(numbers.begin(), numbers.begin() + 6);
        DrawRecord ticket;
        std::copy_n(numbers.begin(), 6, ticket.numbers.begin());
        return ticket;
    };
    const auto at = [](int n) { return static_cast<std::size_t>(n); };
    return {
        sixFirst([&](int n) { return counts[at(n)]; }),
        sixFirst([&](int n) { return -counts[at(n)]; }),
        sixFirst([&](int n) { return std::lround(overdue.scores[at(n - 1)] * kOverdueScale); }),
        sixFirst([&](int n) { return gaps[at(n)]; }),
        latest.IsBlank() ? testing::Block(0) : latest,
    };
}

// The look-back slides a record in and a record out a day, and each record
// from segment to segment as it ages; recounting it every day must give the
// same tickets. The history has the built-in blanks and one every 97 days
// after them.
TEST(StrategyFigures, TheSlidingLookBackPicksWhatARecountPicks)
{
    const DrawHistory history = testing::LongHistory(3000);
    const StrategyFigures figures = CheckStrategies(history, std::nullopt);
    ASSERT_EQ(figures.rules.size(), 5U);
    std::size_t day = 0;
    for (int t = 182; t <= history.drawCount(); ++t) {
        const bool newest = t == history.drawCount();
        if (!newest && history.HistoryDraw(t).IsBlank()) {
            continue;
        }
        const std::array<DrawRecord, 5> picks = RecountedPicks(history, t);
        for (std::size_t r = 0; r < picks.size(); ++r) {
            const RuleRecord& record = figures.rules[r];
            if (newest) {
                EXPECT_EQ(record.next, picks[r]) << NamesOf(record.rule).key << " after the newest record";
            } else {
                ASSERT_EQ(record.dailyMatches[day], Shared(picks[r], history.HistoryDraw(t)))
                    << NamesOf(record.rule).key << " on day " << t;
            }
        }
        day += newest ? 0 : 1;
    }
    EXPECT_EQ(day, static_cast<std::size_t>(figures.draws));
}

// 182 records in which each number of chosen is drawn counts[s - 1] times in
// overdue segment s, the numbers of never not at all, and the other numbers
// share the rest of each segment evenly.
std::vector<DrawRecord> RecordsOfSegmentCounts(
    const std::map<int, std::array<int, 5>>& chosen, const std::vector<int>& never)
{
    std::vector<int> rest;
    for (int n = 1; n <= 36; ++n) {
        if (chosen.count(n) == 0 && std::find(never.begin(), never.end(), n) == never.end()) {
            rest.push_back(n);
        }
    }
    std::vector<DrawRecord> records;
    for (int s = 1; s <= 5; ++s) {
        const int rows = game::PeriodFirstRow(s + 1) - game::PeriodFirstRow(s);
        std::map<int, int> counts;
        int places = 6 * rows;
        for (const auto& [n, segments] : chosen) {
            counts[n] = segments[static_cast<std::size_t>(s - 1)];
            places -= counts[n];
        }
        const int share = places / static_cast<int>(rest.size());
        for (std::size_t i = 0; i < rest.size(); ++i) {
            counts[rest[i]] = share + (static_cast<int>(i) < places % static_cast<int>(rest.size()) ? 1 : 0);
        }
        // The numbers, in ascending order, fill consecutive places column
        // after column: no number is drawn twice in a record, and each
        // record's numbers come out ascending.
        std::vector<DrawRecord> segment(static_cast<std::size_t>(rows));
        int place = 0;
        for (const auto& [n, count] : counts) {
            EXPECT_LE(count, rows);
            for (int c = 0; c < count; ++c, ++place) {
                segment[static_cast<std::size_t>(place % rows)].numbers[static_cast<std::size_t>(place / rows)]
                    = static_cast<std::uint8_t>(n);
            }
        }
        records.insert(records.end(), segment.begin(), segment.end());
    }
    return records;
}

// 31..35 are never drawn and score highest; 8 and 20 compete for the sixth
// place. Their scores x 8190 are whole numbers, compared exactly; as doubles
// they tie, or fail to, where they should not.
TEST(StrategyFigures, OverdueRanksOnExactScores)
{
    const struct {
        const char* what = nullptr;
        std::array<int, 5> countsOf8{};
        std::array<int, 5> countsOf20{};
        int sixth = 0;
    } cases[] = {
        // Both 20475 - 13 x 90 - 3 x 1170 = 20475 - 4 x 1170 = 15795: a tie,
        // the lower number's. As doubles 20's score comes out larger in the
        // last place.
        {"equal scores", {13, 0, 3, 0, 0}, {0, 0, 4, 0, 0}, 8},
        // 12465 against 12467, 2/8190 apart: 20's is higher, though both are
        // 1.522 to three decimals.
        {"scores 2/8190 apart", {24, 0, 5, 0, 0}, {0, 4, 0, 2, 0}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawRecord> records
            = RecordsOfSegmentCounts({{8, c.countsOf8}, {20, c.countsOf20}}, {31, 32, 33, 34, 35});
        RecentDraws recent;
        BuildRecentDraws(MakeHistory(records), recent);
        const OverdueFigures chart = RateOverdue(recent);
        const double score8 = chart.scores[7];
        const double score20 = chart.scores[19];
        if (c.sixth == 8) {
            EXPECT_GT(score20, score8) << "the doubles do not tell the tie from a lead";
        } else {
            EXPECT_EQ(FixedDecimal(score8, 3, 0), FixedDecimal(score20, 3, 0));
        }

        const DrawRecord expected{{static_cast<std::uint8_t>(c.sixth), 31, 32, 33, 34, 35}};
        records.push_back(expected);
        const StrategyFigures figures = CheckStrategies(MakeHistory(records), std::nullopt);
        const RuleRecord& rule = RuleOf(figures, StrategyRule::Overdue);
        EXPECT_EQ(std::vector<int>(rule.dailyMatches.begin(), rule.dailyMatches.end()), std::vector<int>{6});
    }
}

// The figures of each rule agree with each other on the whole history: N
// days, S from the hits, the expected counts summing to N.
TEST(StrategyFigures, TheFiguresAgreeOnTheBuiltInHistory)
{
    const StrategyFigures figures = CheckStrategies(testing::BuiltinHistory(), kTicket);
    // 2215 records, the first 182 a look-back only, 7 blanks among the rest.
    EXPECT_EQ(figures.first, 182);
    EXPECT_EQ(figures.last, 2214);
    EXPECT_EQ(figures.draws, 2215 - 182 - 7);
    ASSERT_EQ(figures.rules.size(), 6U);
    for (const RuleRecord& record : figures.rules) {
        SCOPED_TRACE(std::string(NamesOf(record.rule).key));
        EXPECT_EQ(record.draws, figures.draws);
        EXPECT_EQ(std::accumulate(record.hits.begin(), record.hits.end(), 0), figures.draws);
        EXPECT_EQ(record.dailyMatches.size(), static_cast<std::size_t>(figures.draws));
        int matches = 0;
        for (int k = 0; k <= 6; ++k) {
            matches += k * record.hits[static_cast<std::size_t>(k)];
        }
        EXPECT_EQ(record.matches, matches);
        EXPECT_EQ(record.matches, std::accumulate(record.dailyMatches.begin(), record.dailyMatches.end(), 0));
        EXPECT_EQ(record.threeOrMore, record.hits[3] + record.hits[4] + record.hits[5] + record.hits[6]);
        EXPECT_NEAR(std::accumulate(record.expected.begin(), record.expected.end(), 0.0), figures.draws, 1e-9);
        EXPECT_DOUBLE_EQ(record.expected[6], figures.draws / 1947792.0);
        EXPECT_DOUBLE_EQ(record.expectedThreeOrMore, figures.draws * 87906.0 / 1947792.0);
        EXPECT_NEAR(record.expectedThreeOrMore,
            record.expected[3] + record.expected[4] + record.expected[5] + record.expected[6], 1e-9);
    }
    const RuleRecord& repeat = RuleOf(figures, StrategyRule::Repeat);
    EXPECT_EQ(repeat.next, (DrawRecord{{3, 8, 24, 25, 29, 34}}));
}

// What each rule would play now is what the views show of the newest 182
// draws: the frequency counts, the overdue chart's scores, the newest draw.
TEST(StrategyFigures, TheNextTicketsAreThoseOfTheNewest182Draws)
{
    const DrawHistory history = testing::BuiltinHistory();
    const StrategyFigures figures = CheckStrategies(history, std::nullopt);
    const std::array<DrawRecord, 5> picks = RecountedPicks(history, history.drawCount());
    for (std::size_t r = 0; r < picks.size(); ++r) {
        EXPECT_EQ(figures.rules[r].next, picks[r]) << NamesOf(figures.rules[r].rule).key;
    }
    // The overdue chart's largest score is number 1's.
    EXPECT_TRUE(RuleOf(figures, StrategyRule::Overdue).next.Contains(1));
}

// Fewer than 183 records, or none recorded from index 182 on: no day is
// played, the figures are 0 and z and p absent; every rule still names its
// next ticket.
TEST(StrategyFigures, TooFewDraws)
{
    const struct {
        const char* what = nullptr;
        DrawHistory history;
        DrawRecord hot;
        DrawRecord cold;
    } cases[] = {
        // Blocks 0..5 in turn: 1..12 drawn 31 times, 13..36 30 times.
        {"182 records", MakeHistory(182, [](int i) { return testing::Block(i % 6); }), testing::Block(0),
            testing::Block(2)},
        // Records 8..181 hold every block 29 times: all numbers tie.
        {"blanks from 182 on", MakeHistory(190, [](int i) { return i < 182 ? testing::Block(i % 6) : DrawRecord{}; }),
            testing::Block(0), testing::Block(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrategyFigures figures = CheckStrategies(c.history, kTicket);
        EXPECT_EQ(figures.draws, 0);
        EXPECT_EQ(figures.first, 0);
        EXPECT_EQ(figures.last, 0);
        EXPECT_EQ(figures.verdict, kTooFewDrawsVerdict);
        ASSERT_EQ(figures.rules.size(), 6U);
        for (const RuleRecord& record : figures.rules) {
            SCOPED_TRACE(std::string(NamesOf(record.rule).key));
            EXPECT_EQ(record.hits, (std::array<int, 7>{}));
            EXPECT_EQ(record.expected, (std::array<double, 7>{}));
            EXPECT_EQ(record.matches, 0);
            EXPECT_EQ(record.sd, 0.0);
            EXPECT_EQ(record.expectedThreeOrMore, 0.0);
            EXPECT_FALSE(record.z);
            EXPECT_FALSE(record.p);
            EXPECT_FALSE(record.pAdjusted);
            EXPECT_TRUE(record.dailyMatches.empty());
        }
        EXPECT_EQ(RuleOf(figures, StrategyRule::Hot).next, c.hot);
        EXPECT_EQ(RuleOf(figures, StrategyRule::Cold).next, c.cold);
        // Record 181, block 1, is the latest recorded draw.
        EXPECT_EQ(RuleOf(figures, StrategyRule::Repeat).next, testing::Block(1));
    }
}

// Before the first recorded draw every number ties under every rule, so
// every rule plays 1 to 6; a blank is no latest draw.
TEST(StrategyFigures, EveryNumberTiesBeforeAnyDraw)
{
    const DrawHistory history = MakeHistory(183, [](int i) {
        return i < 182 ? DrawRecord{} : DrawRecord{{1, 2, 3, 10, 11, 12}};
    });
    const StrategyFigures figures = CheckStrategies(history, std::nullopt);
    ASSERT_EQ(figures.draws, 1);
    for (const RuleRecord& record : figures.rules) {
        SCOPED_TRACE(std::string(NamesOf(record.rule).key));
        EXPECT_EQ(std::vector<int>(record.dailyMatches.begin(), record.dailyMatches.end()), std::vector<int>{3});
    }
}

} // namespace
} // namespace lumostake
