#include "analyses/StrategyFigures.h"

#include "analyses/OverdueChart.h"
#include "analyses/Probability.h"
#include "analyses/TicketFigures.h"

#include <algorithm>
#include <bit>
#include <climits>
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

// Ranks the numbers by key(n), the highest first and ties to the lower
// number, and returns the six first. A rank is key x 64 + (63 - n): its low
// six bits give the number back.
template <typename Key> NumberSet SixFirst(Key key)
{
    constexpr int kNumberBits = 64;
    std::array<int, kTicketSize> best{};
    best.fill(INT_MIN);
    for (int n = 1; n <= kHighestNumber; ++n) {
        const int rank = key(n) * kNumberBits + (kNumberBits - 1 - n);
        if (rank <= best.back()) {
            continue;
        }
        std::size_t i = best.size() - 1;
        for (; i > 0 && best[i - 1] < rank; --i) {
            best[i] = best[i - 1];
        }
        best[i] = rank;
    }
    NumberSet set = 0;
    for (int rank : best) {
        set |= NumberSet{1} << (kNumberBits - 1 - (rank & (kNumberBits - 1)));
    }
    return set;
}

// The look-back of one day, kept as it slides forward a day at a time: what
// the rules rank the numbers by.
class LookBack {
public:
    // From the look-back of the day t to that of t + 1: record t enters as its
    // newest row, record t - 182 leaves, and the record in the first row of
    // each later overdue segment moves to the segment before.
    void Slide(const DrawHistory& history, int t);
    // The six numbers the rule picks from the look-back; not the ticket.
    NumberSet Pick(StrategyRule rule) const;

private:
    std::array<int, game::kNumberSlots> counts_{};
    // Over a number's occurrences, the sum of ScaledOverdueWeight of the
    // segment it is in: its overdue score x 8190 is kScaledUndrawnScore less
    // that sum.
    std::array<int, game::kNumberSlots> weights_{};
    // The recorded draws before the day, and, of each number, how many of
    // them there were up to its latest drawing (0 when it never was).
    int recorded_ = 0;
    std::array<int, game::kNumberSlots> recordedAtLast_{};
    NumberSet latest_ = 0;
};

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
            counts_[numbers[j]] -= leaving ? 1 : 0;
        }
    }
    const std::uint8_t* entering = history.HistoryNumbers(t);
    for (int j = 0; j < kTicketSize; ++j) {
        weights_[entering[j]] += ScaledOverdueWeight(game::kRecentPeriods);
        ++counts_[entering[j]];
    }
    // Ascending numbers: a first 0 is a blank, which is no draw.
    if (entering[0] != 0) {
        ++recorded_;
        for (int j = 0; j < kTicketSize; ++j) {
            recordedAtLast_[entering[j]] = recorded_;
        }
        latest_ = SetOf(entering);
    }
}

NumberSet LookBack::Pick(StrategyRule rule) const
{
    const auto at = [](int n) { return static_cast<std::size_t>(n); };
    switch (rule) {
    case StrategyRule::Hot:
        return SixFirst([&](int n) { return counts_[at(n)]; });
    case StrategyRule::Cold:
        return SixFirst([&](int n) { return -counts_[at(n)]; });
    case StrategyRule::Overdue:
        return SixFirst([&](int n) { return kScaledUndrawnScore - weights_[at(n)]; });
    case StrategyRule::Gap:
        return SixFirst([&](int n) { return recorded_ - recordedAtLast_[at(n)]; });
    case StrategyRule::Repeat:
        // Before any recorded draw every number ties: 1 to 6.
        return SixFirst([&](int n) { return static_cast<int>((latest_ >> n) & 1U); });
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
            const NumberSet drawn = SetOf(numbers);
            for (RuleRecord& record : figures.rules) {
                const NumberSet picked = record.rule == StrategyRule::Ticket ? ticketSet : lookBack.Pick(record.rule);
                const int k = std::popcount(picked & drawn);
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
