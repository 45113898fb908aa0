// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// Whether a rule of picking numbers beats chance: walking forward through the
// whole history, each rule picks a ticket for every day from the records
// before it, and what that ticket matched is held against chance.

// A rule picks from the records of its look-back: the 182 records t - 182 ..
// t - 1 before the day t. The days played are every recorded draw t >= 182.
inline constexpr int kStrategyLookBack = game::kRingSize;

// The rules, in the order they are shown. Every rule but the ticket ranks the
// 36 numbers and takes the six first, ties going to the lower number.
enum class StrategyRule : std::uint8_t {
    Hot, // the most occurrences in the look-back
    Cold, // the fewest occurrences in the look-back
    Overdue, // the highest 'OVERDUE' chart score over the look-back as its 182 rows
    Gap, // the longest current gap: the recorded draws since it was last drawn
    Repeat, // the numbers of the latest recorded draw
    Ticket, // the same six numbers every day
};
inline constexpr int kStrategyRules = 6;

// How a rule is named.
struct StrategyRuleNames {
    // In JSON: "hot".
    std::string_view key;
    // In the verdict: "Hot numbers".
    std::string_view label;
    // In a table, for the user to read what it picks.
    std::string_view description;
};
const StrategyRuleNames& NamesOf(StrategyRule rule);

// One rule over its N days played.
struct RuleRecord {
    StrategyRule rule = StrategyRule::Hot;
    // N.
    int draws = 0;
    // The days on which the ticket matched exactly k numbers, k = 0..6.
    std::array<int, game::kNumbersPerDraw + 1> hits{};
    // What chance gives for them: N x C(6, k) C(30, 6 - k) / C(36, 6).
    std::array<double, game::kNumbersPerDraw + 1> expected{};
    // S, the numbers matched in all: the sum of k x hits[k].
    int matches = 0;
    // Under chance every ticket matches 1 number a day on average, whatever
    // picked it, with variance 5/7: N, and sd = sqrt(5N / 7).
    double expectedMatches = 0.0;
    double sd = 0.0;
    // z = (S - N) / sd, p = P(Z >= z) (the chance of doing at least this
    // well) and p adjusted by Holm's method over the rules shown; nothing
    // when there are no days played.
    std::optional<double> z;
    std::optional<double> p;
    std::optional<double> pAdjusted;
    // The days with 3 or more matches, against N x 87,906 / 1,947,792.
    int threeOrMore = 0;
    double expectedThreeOrMore = 0.0;
    // The ticket the rule picks after the newest record: what it would play
    // now.
    DrawRecord next;
    // The numbers matched on each day played, oldest first: S_t - N_t, the
    // running excess over chance, is their running sum less t.
    std::vector<std::uint8_t> dailyMatches;
};

// Every rule over the whole history. A value of its own: it holds nothing of
// the history it was worked out from.
struct StrategyFigures {
    // The history indices of the first and the last day played; 0 when none
    // was.
    int first = 0;
    int last = 0;
    // N, the days played: the same for every rule.
    int draws = 0;
    // hot, cold, overdue, gap, repeat, and the ticket when one is given.
    std::vector<RuleRecord> rules;
    // "No rule did better than chance.", what did ("Gap did better than
    // chance (adjusted p = 0.012)."), or that there are too few draws.
    std::string verdict;
};

// Said with every verdict.
inline constexpr std::string_view kEveryTicketMatchesOne
    = "Every ticket matches 1 number a day on average, whatever rule picked it.";
// The verdict when no day is played: a history of 182 records or fewer.
inline constexpr std::string_view kTooFewDrawsVerdict
    = "Too few draws: a rule needs 182 draws before the day it plays.";

// ticket: six different numbers 1..36, ascending, or nothing for no ticket row.
StrategyFigures CheckStrategies(const DrawHistory& history, const std::optional<DrawRecord>& ticket);

} // namespace lumostake
