/*
 * Turns typed words into a six-number ticket and compares a ticket with the recorded draws of a
 * history. ReadTicket parses the words and leaves range, count and duplicates to TicketProblem, so
 * the record it returns is complete and ascending. CheckTicket counts matches in one pass from the
 * oldest record to the newest, and LatestHits relies on that order when it reads the hits from the
 * back.
 */
#include "analyses/TicketFigures.h"

#include "analyses/Probability.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace lumostake {

namespace {

constexpr int kTicketSize = game::kNumbersPerDraw;
constexpr int kHighestNumber = game::kHighestNumber;

std::string NotANumberText(std::string_view word)
{
    return "\"" + std::string(word) + "\" is not a number from 1 to 36";
}

} // namespace

std::optional<std::string> TicketProblem(std::span<const int> numbers)
{
    if (numbers.size() != kTicketSize) {
        return "a ticket is six numbers, not " + std::to_string(numbers.size());
    }
    // Bit n stands for number n. The range test comes before the shift, so n is at most 36 and
    // fits the 64 bits.
    std::uint64_t seen = 0;
    for (int n : numbers) {
        if (n < 1 || n > kHighestNumber) {
            return std::to_string(n) + " is not a number from 1 to 36";
        }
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
        // An overflowing number is refused here through the error code, and "7x" because parsing
        // stops before the end of the word.
        if (word.empty() || word.front() < '0' || word.front() > '9' || error != std::errc() || stop != end) {
            return {std::nullopt, NotANumberText(word)};
        }
        numbers.push_back(value);
    }
    if (auto problem = TicketProblem(numbers)) {
        return {std::nullopt, *problem};
    }
    // Exactly six numbers from 1 to 36 are left here, so the indexing and the narrowing to eight
    // bits below lose nothing.
    std::sort(numbers.begin(), numbers.end());
    DrawRecord ticket;
    for (std::size_t j = 0; j < ticket.numbers.size(); ++j) {
        ticket.numbers[j] = static_cast<std::uint8_t>(numbers[j]);
    }
    return {ticket, {}};
}

TicketFigures CheckTicket(const DrawHistory& history, const DrawRecord& ticket)
{
    TicketFigures figures;
    figures.ticket = ticket;
    // 1 for the ticket's numbers; entry 0 stays 0.
    std::array<std::uint8_t, kHighestNumber + 1> onTicket{};
    // Precondition: a ticket number is at most 36, the last index of the table.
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
        // Records run in ascending order, so a later draw overwrites this and the newest index
        // remains.
        row.latest = i;
        TicketHit hit{i, {}, k};
        std::copy_n(numbers, kTicketSize, hit.draw.numbers.begin());
        figures.hits.push_back(hit);
        if (k == kTicketSize) {
            figures.whole.push_back(i);
        }
    }
    // Chance gives draws x C(6,k) x C(30,6-k) / C(36,6). For 1,000 draws and k = 3 that is 1,000 x
    // 20 x 4,060 / 1,947,792, about 41.7. With no draws it is 0.
    for (int k = 0; k <= kTicketSize; ++k) {
        figures.byMatches[static_cast<std::size_t>(k)].expected = static_cast<double>(figures.draws)
            * Choose(kTicketSize, k) * Choose(kHighestNumber - kTicketSize, kTicketSize - k) / kSixOfThirtySix;
    }
    return figures;
}

// Walks the hits backwards, so the result is newest first and stops at most entries. CheckTicket
// stores no hit below kLeastListedMatches, so a smaller least finds nothing more.
std::vector<TicketHit> LatestHits(const TicketFigures& figures, int least, std::size_t most)
{
    std::vector<TicketHit> latest;
    for (auto hit = figures.hits.rbegin(); hit != figures.hits.rend() && latest.size() < most; ++hit) {
        if (hit->matches >= least) {
            latest.push_back(*hit);
        }
    }
    return latest;
}

} // namespace lumostake
