// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StrategyFigures.h"

#include "views/OverdueChart.h"
#include "views/Probability.h"
#include "views/TicketFigures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace lumostake {

namespace {

constexpr int kTicketSize = game::kNumbersPerDraw;
constexpr int kHighestNumber = game::kHighestNumber;

constexpr std::array<StrategyRuleNames, kStrategyRules> kNames = {{
    {"hot", "Hot numbers", "Hot numbers (most drawn in the last 182)"},
    {"cold", "Cold numbers", "Cold numbers (least drawn in the last 182)"},
    {"overdue", "Overdue numbers", "Overdue numbers (highest 'OVERDUE' score)"},
    {"gap", "Longest gaps", "Longest gaps (longest since last drawn)"},
    {"repeat", "Last draw again", "Last draw again (the latest draw's numbers)"},
    {"ticket", "Your ticket", "Your ticket (the same six every day)"},
}};

// A set of numbers: bit n for the number n.
using NumberSet = std::uint64_t;

// The numbers of a record; none for a blank.
NumberSet SetOf(const std::uint8_t* numbers)
{
    NumberSet set = 0;
    for (int j = 0; j < kTicketSize; ++j) {
        set |= NumberSet{1} << numbers[j];
    }
    // A blank's zeros are no number.
    return set & ~NumberSet{1};
}

DrawRecord RecordOf(NumberSet set)
{
    DrawRecord record;
    std::size_t j = 0;
    for (int n = 1; n <= kHighestNumber && j < record.numbers.size(); ++n) {
        if (((set >> n) & 1U) != 0) {
            record.numbers[j++] = static_cast<std::uint8_t>(n);
        }
    }
    return record;
}

// What a ranking picks when all 36 numbers tie.
constexpr NumberSet kOneToSix = 0b111'1110;

// How many numbers of the record are in the set.
int SharedWith(NumberSet set, const std::uint8_t* numbers)
{
    int shared = 0;
    for (int j = 0; j < kTicketSize; ++j) {
        shared += static_cast<int>((set >> numbers[j]) & 1U);
    }
    return shared;
}

// The overdue ranking keeps this many of the least weighted numbers of the
// day before. A day's drawing raises the weight of its six numbers and
// lowers or keeps every other, so most days six numbers or more still weigh
// no more than the last of them, and only those are ranked.
constexpr std::size_t kOverdueKept = 9;

// The look-back of one day, kept as it slides forward a day at a time, in
// the forms the rules pick from without ranking all 36 numbers every day.
class LookBack {
public:
    LookBack();

    // From the look-back of the day t to that of t + 1: record t enters as its
    // newest row, record t - 182 leaves, and the record in the first row of
    // each later overdue segment moves to the segment before.
    void Slide(const DrawHistory& history, int t);
    // The six numbers the rule picks from the look-back; not the ticket.
    NumberSet Pick(StrategyRule rule);

private:
    void Count(std::uint8_t n, int change);
    // The six with the most (step -1, from the highest count down) or the
    // fewest (step 1) occurrences, ties to the lower number.
    NumberSet ByCount(int first, int step) const;
    NumberSet HighestOverdue();

    // Occurrences in the look-back; and the numbers by their count.
    std::array<int, game::kNumberSlots> counts_{};
    std::array<NumberSet, kStrategyLookBack + 1> byCount_{};
    // No count lies above highest_ or below lowest_.
    int highest_ = 0;
    int lowest_ = 0;
    // Over a number's occurrences, the sum of ScaledOverdueWeight of the
    // segment it is in: its overdue score x 8190 is kScaledUndrawnScore less
    // that sum.
    std::array<int, game::kNumberSlots> weights_{};
    // The rank of the last number kept from the day before (see
    // kOverdueKept).
    int overdueBound_ = 0;
    // The numbers from the longest current gap to the shortest: the number of
    // recorded draws since a number was last drawn orders them as the draw
    // that last held it does, and the numbers of one draw, or the numbers
    // never drawn, tie and stand in their order.
    std::array<std::uint8_t, kHighestNumber> byLastDrawn_{};
    // The numbers of the latest recorded draw.
    NumberSet latest_ = 0;
};

LookBack::LookBack()
{
    for (std::size_t i = 0; i < byLastDrawn_.size(); ++i) {
        byLastDrawn_[i] = static_cast<std::uint8_t>(i + 1);
        byCount_[0] |= NumberSet{1} << (i + 1);
    }
}

void LookBack::Count(std::uint8_t n, int change)
{
    // The zeros of a blank are no number.
    if (n == 0) {
        return;
    }
    const auto number = static_cast<std::size_t>(n);
    byCount_[static_cast<std::size_t>(counts_[number])] &= ~(NumberSet{1} << n);
    counts_[number] += change;
    byCount_[static_cast<std::size_t>(counts_[number])] |= NumberSet{1} << n;
    highest_ = std::max(highest_, counts_[number]);
    lowest_ = std::min(lowest_, counts_[number]);
}

void LookBack::Slide(const DrawHistory& history, int t)
{
    // Row r of the look-back of the day t, as RecentDraws numbers its rows,
    // is record t - 183 + r.
    for (int s = 1; s <= game::kRecentPeriods; ++s) {
        const int record = t - game::kEntryRow + game::PeriodFirstRow(s);
        if (record < 0) {
            continue;
        }
        const std::uint8_t* numbers = history.HistoryNumbers(record);
        const bool leaving = s == 1;
        const int change = (leaving ? 0 : ScaledOverdueWeight(s - 1)) - ScaledOverdueWeight(s);
        for (int j = 0; j < kTicketSize; ++j) {
            weights_[numbers[j]] += change;
            if (leaving) {
                Count(numbers[j], -1);
            }
        }
    }
    const std::uint8_t* entering = history.HistoryNumbers(t);
    for (int j = 0; j < kTicketSize; ++j) {
        weights_[entering[j]] += ScaledOverdueWeight(game::kRecentPeriods);
        Count(entering[j], 1);
    }
    // Ascending numbers: a first 0 is a blank, which is no draw.
    if (entering[0] == 0) {
        return;
    }
    const NumberSet drawn = SetOf(entering);
    latest_ = drawn;
    // Its numbers now have the shortest gaps, ascending among themselves.
    std::size_t kept = 0;
    for (const std::uint8_t n : byLastDrawn_) {
        byLastDrawn_[kept] = n;
        kept += ((drawn >> n) & 1U) == 0 ? 1U : 0U;
    }
    std::copy_n(entering, kTicketSize, byLastDrawn_.begin() + static_cast<std::ptrdiff_t>(kept));
}

NumberSet LookBack::ByCount(int first, int step) const
{
    NumberSet six = 0;
    int wanted = kTicketSize;
    for (int c = first; wanted > 0; c += step) {
        // The lowest numbers of the count first.
        for (NumberSet left = byCount_[static_cast<std::size_t>(c)]; left != 0 && wanted > 0; left &= left - 1) {
            six |= left & (~left + 1);
            --wanted;
        }
    }
    return six;
}

NumberSet LookBack::HighestOverdue()
{
    // The highest score is the least weight; a rank is weight x 64 + n, so
    // that ties go to the lower number and its low six bits give it back.
    constexpr int kNumberBits = 64;
    const auto rankOf = [this](int n) { return weights_[static_cast<std::size_t>(n)] * kNumberBits + n; };
    // The ranks no higher than the bound, or every rank when fewer than six
    // are.
    std::array<int, kHighestNumber> ranked{};
    std::size_t count = 0;
    for (int n = 1; n <= kHighestNumber; ++n) {
        ranked[count] = rankOf(n);
        count += ranked[count] <= overdueBound_ ? 1U : 0U;
    }
    if (count < kTicketSize) {
        for (int n = 1; n <= kHighestNumber; ++n) {
            ranked[static_cast<std::size_t>(n - 1)] = rankOf(n);
        }
        count = kHighestNumber;
    }
    // A rank's place among them is how many rank below it: no two are equal.
    std::array<int, kOverdueKept> least{};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t below = 0;
        for (std::size_t j = 0; j < count; ++j) {
            below += ranked[j] < ranked[i] ? 1U : 0U;
        }
        if (below < least.size()) {
            least[below] = ranked[i];
        }
    }
    overdueBound_ = least[std::min(least.size(), count) - 1];
    NumberSet six = 0;
    for (std::size_t i = 0; i < kTicketSize; ++i) {
        six |= NumberSet{1} << (least[i] & (kNumberBits - 1));
    }
    return six;
}

NumberSet LookBack::Pick(StrategyRule rule)
{
    switch (rule) {
    case StrategyRule::Hot:
        while (byCount_[static_cast<std::size_t>(highest_)] == 0) {
            --highest_;
        }
        return ByCount(highest_, -1);
    case StrategyRule::Cold:
        while (byCount_[static_cast<std::size_t>(lowest_)] == 0) {
            ++lowest_;
        }
        return ByCount(lowest_, 1);
    case StrategyRule::Overdue:
        return HighestOverdue();
    case StrategyRule::Gap: {
        NumberSet six = 0;
        for (std::size_t i = 0; i < kTicketSize; ++i) {
            six |= NumberSet{1} << byLastDrawn_[i];
        }
        return six;
    }
    case StrategyRule::Repeat:
        // Before any recorded draw every number ties: 1 to 6.
        return latest_ != 0 ? latest_ : kOneToSix;
    case StrategyRule::Ticket:
        break;
    }
    return 0;
}

// The sets of six numbers out of 36 that share 3 or more with a ticket:
// 87,906.
double SetsWithThreeOrMore()
{
    double sets = 0.0;
    for (int k = kLeastListedMatches; k <= kTicketSize; ++k) {
        sets += Choose(kTicketSize, k) * Choose(kHighestNumber - kTicketSize, kTicketSize - k);
    }
    return sets;
}

// The figures of a rule from its hits over N days.
void Summarise(RuleRecord& record, int draws)
{
    record.draws = draws;
    for (int k = 0; k <= kTicketSize; ++k) {
        const int hits = record.hits[static_cast<std::size_t>(k)];
        record.expected[static_cast<std::size_t>(k)] = ExpectedMatchCount(draws, k);
        record.matches += k * hits;
        record.threeOrMore += k >= kLeastListedMatches ? hits : 0;
    }
    record.expectedMatches = draws;
    record.sd = std::sqrt(5.0 * draws / 7.0);
    record.expectedThreeOrMore = static_cast<double>(draws) * SetsWithThreeOrMore() / kSixOfThirtySix;
    if (draws > 0) {
        record.z = (record.matches - record.expectedMatches) / record.sd;
        record.p = NormalAbove(*record.z);
    }
}

std::string VerdictOf(const StrategyFigures& figures)
{
    if (figures.draws == 0) {
        return std::string(kTooFewDrawsVerdict);
    }
    std::string verdict;
    for (const RuleRecord& record : figures.rules) {
        if (*record.pAdjusted < kUnusualLevel) {
            verdict += verdict.empty() ? "" : " ";
            verdict += std::string(NamesOf(record.rule).label) + " did better than chance (adjusted "
                + PText(*record.pAdjusted) + ").";
        }
    }
    return verdict.empty() ? "No rule did better than chance." : verdict;
}

} // namespace

const StrategyRuleNames& NamesOf(StrategyRule rule)
{
    return kNames[static_cast<std::size_t>(rule)];
}

StrategyFigures CheckStrategies(const DrawHistory& history, const std::optional<DrawRecord>& ticket)
{
    StrategyFigures figures;
    const int rules = ticket ? kStrategyRules : kStrategyRules - 1;
    const int count = history.drawCount();
    for (int r = 0; r < rules; ++r) {
        RuleRecord& record = figures.rules.emplace_back();
        record.rule = static_cast<StrategyRule>(r);
        record.dailyMatches.reserve(static_cast<std::size_t>(std::max(0, count - kStrategyLookBack)));
    }
    const NumberSet ticketSet = ticket ? SetOf(ticket->numbers.data()) : 0;
    LookBack lookBack;
    for (int t = 0; t < count; ++t) {
        const std::uint8_t* numbers = history.HistoryNumbers(t);
        if (t >= kStrategyLookBack && numbers[0] != 0) {
            for (RuleRecord& record : figures.rules) {
                const NumberSet picked = record.rule == StrategyRule::Ticket ? ticketSet : lookBack.Pick(record.rule);
                const int k = SharedWith(picked, numbers);
                ++record.hits[static_cast<std::size_t>(k)];
                record.dailyMatches.push_back(static_cast<std::uint8_t>(k));
            }
            figures.first = figures.draws == 0 ? t : figures.first;
            figures.last = t;
            ++figures.draws;
        }
        lookBack.Slide(history, t);
    }

    std::vector<double> p;
    for (RuleRecord& record : figures.rules) {
        record.next = RecordOf(record.rule == StrategyRule::Ticket ? ticketSet : lookBack.Pick(record.rule));
        Summarise(record, figures.draws);
        if (record.p) {
            p.push_back(*record.p);
        }
    }
    if (!p.empty()) {
        const std::vector<double> adjusted = HolmAdjusted(p);
        for (std::size_t r = 0; r < figures.rules.size(); ++r) {
            figures.rules[r].pAdjusted = adjusted[r];
        }
    }
    figures.verdict = VerdictOf(figures);
    return figures;
}

} // namespace lumostake
