// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// How many different sets of six numbers out of 36 there are: C(36, 6).
inline constexpr int kSixOfThirtySix = 1947792;
// The draws with at least this many of a ticket's numbers are listed one by one.
inline constexpr int kLeastListedMatches = 3;

// Why the numbers are not a ticket (six different numbers from 1 to 36, in
// any order), or nothing when they are one.
std::optional<std::string> TicketProblem(std::span<const int> numbers);

// A ticket read from six words, each a number in decimal digits; the ticket's
// numbers ascending, or the reason why the words are not a ticket.
struct TicketReading {
    std::optional<DrawRecord> ticket;
    std::string problem;
};
TicketReading ReadTicket(std::span<const std::string_view> words);
// A ticket read from its numbers separated by commas, "3,8,24,25,29,34".
TicketReading ReadTicketList(std::string_view list);

// What chance gives for the draws that match exactly k (0..6) numbers of a
// ticket: draws x C(6, k) C(30, 6 - k) / C(36, 6).
double ExpectedMatchCount(int draws, int k);

// The chance that one draw matches exactly k of a ticket's six numbers, the
// same for every ticket: P(k) = C(6, k) C(30, 6 - k) / C(36, 6); and 1 / P(k),
// the odds "1 in ...", worked out as C(36, 6) / (C(6, k) C(30, 6 - k)).
double MatchChance(int k);
double OneIn(int k);
// Every ticket's odds are told for k = 6 down to this.
inline constexpr int kLeastToldOdds = 3;
// "6 of 6 in 1 in 1,947,792", "4 of 6 in 1 in 298.5": the odds rounded to a
// whole number, with commas, from 1,000 up, else to one decimal.
std::string MatchOddsText(int k);
inline constexpr std::string_view kSameChanceText = "Every ticket has the same chance in each draw:";

// The draws that matched exactly k of the ticket's numbers.
struct MatchCount {
    int observed = 0;
    // What chance gives, n P(k) for n draws, and its spread (the standard
    // deviation of the count), sqrt(n P(k) (1 - P(k))).
    double expected = 0.0;
    double sd = 0.0;
    // The history index of the newest such draw; kept for k >= 3 only.
    std::optional<int> latest;
};

// One draw that shares kLeastListedMatches or more numbers with the ticket.
struct TicketHit {
    int index = 0;
    DrawRecord draw;
    int matches = 0;
};

// A ticket against every recorded draw of the history. Blank records are not
// draws here: they are neither counted nor matched.
struct TicketFigures {
    DrawRecord ticket;
    // The recorded draws looked at (n).
    int draws = 0;
    // Indexed by the number of matches k, 0..6.
    std::array<MatchCount, game::kNumbersPerDraw + 1> byMatches{};
    // The history indices of the draws equal to the ticket, oldest first.
    std::vector<int> whole;
    // Every draw with three or more matches, oldest first.
    std::vector<TicketHit> hits;
};

// ticket: six different numbers 1..36, ascending.
TicketFigures CheckTicket(const DrawHistory& history, const DrawRecord& ticket);

// The newest hits with at least least matches, newest first, at most most of them.
std::vector<TicketHit> LatestHits(const TicketFigures& figures, int least, std::size_t most);

} // namespace lumostake
