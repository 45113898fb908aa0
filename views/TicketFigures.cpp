// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TicketFigures.h"

#include "drawing/TextFormat.h"
#include "views/Probability.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace lumostake {

namespace {

// Reads a ticket from typed words, compares it with a draw history and works out the odds for each
// match count. ReadTicket parses the words, has TicketProblem judge the resulting numbers and
// returns either a sorted record or a reason for refusal. CheckTicket takes such a record and
// tallies the recorded draws, and LatestHits picks from that tally. The chances, the odds and the
// expected counts all rest on WaysToMatch, so they agree with one another.
constexpr int kTicketSize = game::kNumbersPerDraw;
constexpr int kHighestNumber = game::kHighestNumber;

std::string NotANumberText(std::string_view word)
{
    return "\"" + std::string(word) + "\" is not a number from 1 to 36";
}

// The ways a draw can hold exactly k of the ticket's numbers.
double WaysToMatch(int k)
{
    // For k = 4 this is C(6, 4) C(30, 2) = 15 x 435 = 6,525 ways, hence odds of 1,947,792 / 6,525
    // = 298.5.
    return Choose(kTicketSize, k) * Choose(kHighestNumber - kTicketSize, kTicketSize - k);
}

// "1,947,792".
std::string WithCommas(long long value)
{
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: 1947792 gets a comma at 4,
    // then at 1. The index is signed because it ends at or below zero, here at -2.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

} // namespace

double MatchChance(int k)
{
    return WaysToMatch(k) / kSixOfThirtySix;
}

double OneIn(int k)
{
    return kSixOfThirtySix / WaysToMatch(k);
}

std::string MatchOddsText(int k)
{
    constexpr double kWholeFrom = 1000.0;
    const double odds = OneIn(k);
    return std::to_string(k) + " of 6 in 1 in "
        + (odds >= kWholeFrom ? WithCommas(std::llround(odds)) : FixedDecimal(odds, 1, 0));
}

std::optional<std::string> TicketProblem(std::span<const int> numbers)
{
    if (numbers.size() != kTicketSize) {
        return "a ticket is six numbers, not " + std::to_string(numbers.size());
    }
    std::uint64_t seen = 0;
    for (int n : numbers) {
        // The range check must precede the shift below, which is undefined for a negative count or
        // one of 64 and more.
        if (n < 1 || n > kHighestNumber) {
            return std::to_string(n) + " is not a number from 1 to 36";
        }
        // Bit n stands for number n, so 36 needs a type wider than 32 bits.
        const std::uint64_t bit = std::uint64_t{1} << n;
        if ((seen & bit) != 0) {
            return std::to_string(n) + " is on the ticket twice";
        }
        seen |= bit;
    }
    return std::nullopt;
}

TicketReading ReadTicket(std::span<const std::string_view> words)
{
    std::vector<int> numbers;
    for (std::string_view word : words) {
        int value = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        // Digits only: no sign, no blanks, nothing after the number; a
        // negative number is a number out of range.
        const bool negative = word.size() > 1 && word.front() == '-'
            && std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (negative) {
            return {std::nullopt, std::string(word) + " is not a number from 1 to 36"};
        }
        // The empty test comes first because front() needs a character. A word such as "12a"
        // leaves stop short of end, and a value too large for int sets error, so both are quoted
        // back; 37 parses and is left to TicketProblem.
        if (word.empty() || word.front() < '0' || word.front() > '9' || error != std::errc() || stop != end) {
            return {std::nullopt, NotANumberText(word)};
        }
        numbers.push_back(value);
    }
    if (auto problem = TicketProblem(numbers)) {
        return {std::nullopt, *problem};
    }
    std::sort(numbers.begin(), numbers.end());
    DrawRecord ticket;
    for (std::size_t j = 0; j < ticket.numbers.size(); ++j) {
        ticket.numbers[j] = static_cast<std::uint8_t>(numbers[j]);
    }
    return {ticket, {}};
}

// An empty list and a doubled or trailing comma each give an empty word, which ReadTicket refuses.
// The words are views into list, not copies.
TicketReading ReadTicketList(std::string_view list)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        words.push_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return ReadTicket(words);
        }
        start = comma + 1;
    }
}

double ExpectedMatchCount(int draws, int k)
{
    // Whole numbers below 2^53 until the division, so exactly n P(k) rounded once.
    return static_cast<double>(draws) * WaysToMatch(k) / kSixOfThirtySix;
}

TicketFigures CheckTicket(const DrawHistory& history, const DrawRecord& ticket)
{
    TicketFigures figures;
    figures.ticket = ticket;
    // 1 for the ticket's numbers; entry 0 stays 0.
    std::array<std::uint8_t, kHighestNumber + 1> onTicket{};
    for (std::uint8_t n : ticket.numbers) {
        onTicket[n] = 1;
    }
    const int count = history.drawCount();
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* numbers = history.HistoryNumbers(i);
        // Numbers are ascending, so a first 0 is a blank: its numbers were
        // not recorded.
        if (numbers[0] == 0) {
            continue;
        }
        ++figures.draws;
        int k = 0;
        for (int j = 0; j < kTicketSize; ++j) {
            k += onTicket[numbers[j]];
        }
        MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        ++row.observed;
        if (k < kLeastListedMatches) {
            continue;
        }
        // Draws are visited oldest first, so the last assignment to stand is the newest draw.
        row.latest = i;
        TicketHit hit{i, {}, k};
        std::copy_n(numbers, kTicketSize, hit.draw.numbers.begin());
        figures.hits.push_back(hit);
        if (k == kTicketSize) {
            figures.whole.push_back(i);
        }
    }
    // This has to wait for the final draw count. For 1,000 draws and k = 3 it gives 41.7 expected
    // with a deviation of 6.3; without recorded draws both are 0.
    for (int k = 0; k <= kTicketSize; ++k) {
        MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        row.expected = ExpectedMatchCount(figures.draws, k);
        row.sd = std::sqrt(row.expected * (1.0 - MatchChance(k)));
    }
    return figures;
}

std::vector<TicketHit> LatestHits(const TicketFigures& figures, int least, std::size_t most)
{
    std::vector<TicketHit> latest;
    // The hits are stored oldest first, so walking backwards gives the newest, and the walk ends
    // once most are found.
    for (auto hit = figures.hits.rbegin(); hit != figures.hits.rend() && latest.size() < most; ++hit) {
        if (hit->matches >= least) {
            latest.push_back(*hit);
        }
    }
    return latest;
}

} // namespace lumostake
