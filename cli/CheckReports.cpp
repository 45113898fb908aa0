// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckReports.h"

#include "cli/ReportFormat.h"
#include "data/CivilDate.h"
#include "drawing/TextFormat.h"
#include "views/Probability.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lumostake {

namespace {

// Turns computed ticket and chance figures into two printed forms, text and JSON. Each report
// builds one string from front to back, so the order of the appends is the order of the output.
// Both forms read the same arrays, byMatches by the count of matches k and numbers by the number
// minus 1. The text rounds through FixedDecimal, while JSON values go through AppendField, and the
// helpers before the reports take care of separators, dates and marked numbers.
constexpr int kTicketSize = game::kNumbersPerDraw;
// The text form lists every draw with at least this many matches.
constexpr int kLeastReadMatches = 4;

// The draw's numbers, two characters each, the ticket's marked with '*'.
std::string MarkedNumbers(const DrawRecord& draw, const DrawRecord& ticket)
{
    std::string text;
    for (std::uint8_t n : draw.numbers) {
        text += RightAligned(n, 2);
        // Both endings are two characters wide, which keeps the numbers of successive draws in
        // columns.
        text += ticket.Contains(n) ? "* " : "  ";
    }
    // An unmarked last number leaves two blanks and a marked one leaves one; they go, so that no
    // line ends in blanks. The numbers 3, 8 and 24 with 8 on the ticket give " 3   8* 24". The
    // test for empty has to come first, as back() on an empty string is undefined.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// No indices give an empty string, so TicketReportText tests for that case itself and writes
// "never".
std::string ListOfDates(const std::vector<int>& indices)
{
    std::string text;
    for (int i : indices) {
        text += (text.empty() ? "" : ", ") + IsoDate(i);
    }
    return text;
}

// Appends [a, b, c] of the numbers of record for which keep(n) holds.
template <typename Keep> void AppendJsonNumbers(std::string& out, const DrawRecord& record, Keep keep)
{
    out += '[';
    // The position in the record cannot decide the comma, because a skipped number must leave none
    // behind: keeping 8 and 24 of 3, 8, 24 gives [8, 24], and keeping nothing gives [].
    bool first = true;
    for (std::uint8_t n : record.numbers) {
        if (keep(n)) {
            out += first ? "" : ", ";
            AppendInteger(out, n);
            first = false;
        }
    }
    out += ']';
}

// JSON has no date type, so a date goes out as a string in quotes.
void AppendQuotedDate(std::string& out, int i)
{
    out += '"';
    AppendIsoDate(out, CivilDateOf(i));
    out += '"';
}

} // namespace

std::string_view ChancePeriodName(int period)
{
    return game::Period(period).name;
}

// history serves just for its record count, blanks included, while figures.draws counts without
// them; BlanksLeftOut gets both to tell the difference.
std::string TicketReportText(const TicketFigures& figures, const DrawHistory& history)
{
    const int records = history.drawCount();
    std::string out = "Ticket " + DrawRecordText(figures.ticket) + " against " + Plural(figures.draws, "draw", "draws")
        + " from " + IsoDate(0) + " to " + IsoDate(records - 1) + BlanksLeftOut(records, figures.draws) + "\n\n";
    // The widths below must match this heading: 7, 10 and 12 characters, then 3 + 6 + 3 before the
    // date, which so starts under "Latest". The ± is one character on the screen but two bytes in
    // UTF-8.
    out += "Matches     Draws   By chance            Latest\n";
    // k has to stay signed: an unsigned k would wrap round after 0 and the loop would not end.
    for (int k = kTicketSize; k >= 0; --k) {
        const MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        std::string line = RightAligned(k, 7) + RightAligned(row.observed, 10) + FixedDecimal(row.expected, 3, 12)
            + " ± " + FixedDecimal(row.sd, 3, 6);
        // A row without a latest draw ends after the spread, with no padding.
        if (row.latest) {
            line += "   " + IsoDate(*row.latest);
        }
        out += line + "\n";
    }
    std::string odds(kSameChanceText);
    for (int k = kTicketSize; k >= kLeastToldOdds; --k) {
        odds += (k == kTicketSize ? " " : ", ") + MatchOddsText(k);
    }
    out += "\n" + odds + ".\n";
    out += "Drawn as a whole: " + (figures.whole.empty() ? std::string("never") : ListOfDates(figures.whole))
        + "; a past draw is as likely to come again as any other ticket.\n";
    // The last argument is the full number of hits, so that the list is not cut short. The
    // headings below spell out the 4 on their own and have to follow kLeastReadMatches by hand.
    const std::vector<TicketHit> latest = LatestHits(figures, kLeastReadMatches, figures.hits.size());
    if (latest.empty()) {
        out += "Draws with 4 or more matches: none\n";
        return out;
    }
    out += "Draws with 4 or more matches, newest first (* the ticket's numbers):\n";
    for (const TicketHit& hit : latest) {
        out += "  " + IsoDate(hit.index) + "  " + MarkedNumbers(hit.draw, figures.ticket) + "\n";
    }
    return out;
}

std::string TicketReportJson(const TicketFigures& figures)
{
    // Some 64 characters a hit, and the matches before them.
    std::string out;
    // 100 hits reserve 8,224 bytes. This just spares reallocations; a longer text still grows as
    // needed.
    out.reserve(1024 + 72 * figures.hits.size());
    out += "{\"ticket\": ";
    AppendJsonNumbers(out, figures.ticket, [](int) { return true; });
    AppendField(out, ", \"draws\": ", figures.draws);
    out += ", \"matches\": [";
    for (int k = kTicketSize; k >= 0; --k) {
        const MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        // The loop runs downward, so k == kTicketSize marks the first element, the one without a
        // comma before it.
        AppendField(out, k == kTicketSize ? "{\"k\": " : ", {\"k\": ", k);
        AppendField(out, ", \"observed\": ", row.observed);
        AppendField(out, ", \"expected\": ", row.expected);
        AppendField(out, ", \"sd\": ", row.sd);
        out += ", \"latest\": ";
        if (row.latest) {
            AppendQuotedDate(out, *row.latest);
        } else {
            out += "null";
        }
        out += '}';
    }
    out += "], \"oneIn\": [";
    for (int k = kTicketSize; k >= kLeastToldOdds; --k) {
        AppendField(out, k == kTicketSize ? "{\"k\": " : ", {\"k\": ", k);
        AppendField(out, ", \"value\": ", OneIn(k));
        out += '}';
    }
    out += "], \"whole\": [";
    for (std::size_t w = 0; w < figures.whole.size(); ++w) {
        out += w == 0 ? "" : ", ";
        AppendQuotedDate(out, figures.whole[w]);
    }
    out += "], \"hits\": [";
    // Filters a draw down to its matches, which stay in the order of the draw record.
    const auto onTicket = [&figures](int n) { return figures.ticket.Contains(n); };
    // Unlike the text form, which leaves out draws with fewer than 4 matches, this writes the
    // whole of figures.hits.
    for (std::size_t h = 0; h < figures.hits.size(); ++h) {
        const TicketHit& hit = figures.hits[h];
        AppendField(out, h == 0 ? "{\"index\": " : ", {\"index\": ", hit.index);
        out += ", \"date\": ";
        AppendQuotedDate(out, hit.index);
        out += ", \"matched\": ";
        AppendJsonNumbers(out, hit.draw, onTicket);
        out += '}';
    }
    out += "]}\n";
    return out;
}

std::string ChanceReportText(const ChanceFigures& figures)
{
    std::string out = "Chance check, " + std::string(ChancePeriodName(figures.period)) + ": "
        + SpanText(figures.first, figures.last, figures.draws) + "\n\n";
    out += "Number  Drawn  Expected      z      p  Adjusted    Gap  Gap chance\n";
    // m is the number itself and starts at 1, so its entry sits at m - 1: number 36 is entry 35.
    for (int m = 1; m <= game::kHighestNumber; ++m) {
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        out += RightAligned(m, 6) + RightAligned(number.observed, 7) + FixedDecimal(number.expected, 2, 10)
            + FixedDecimal(number.z, 2, 7) + FixedDecimal(number.p, 3, 7) + FixedDecimal(number.pAdjusted, 3, 10)
            + RightAligned(number.gap, 7) + FixedDecimal(number.gapChance, 4, 12) + "\n";
    }
    out += "\n";
    // A period too short for the test has neither value. Both are tested before they are
    // dereferenced, and otherwise the verdict stands alone.
    if (figures.statistic && figures.p) {
        out += "T = " + FixedDecimal(*figures.statistic, 2, 0) + " with " + std::to_string(kChanceDegreesOfFreedom)
            + " degrees of freedom, " + PText(*figures.p) + "\n";
        out += "Verdict: " + ChanceVerdict(figures)
            + "; about 1 period in 20 comes out unusual at the 5 % level by chance alone.\n";
    } else {
        out += "Verdict: " + ChanceVerdict(figures) + "\n";
    }
    // Collected before it is printed, since an empty result must read "none"; two numbers would
    // give the form "7 (z = 2.31), 12 (z = -2.05)".
    std::string outside;
    for (int m : NumbersOutside(figures)) {
        outside += (outside.empty() ? "" : ", ") + std::to_string(m)
            + " (z = " + FixedDecimal(figures.numbers[static_cast<std::size_t>(m - 1)].z, 2, 0) + ")";
    }
    out += "Outside ±2: " + (outside.empty() ? std::string("none") : outside) + "\n";
    out += "About " + FixedDecimal(figures.expectedOutside, 1, 0)
        + " of 36 numbers stand outside ±2 by chance alone.\n";
    // Holm's method multiplies the smallest of the 36 p-values by 36, so a smallest p of 0.002
    // becomes 0.072 and is no longer below 5 %. A number can therefore be listed as outside ±2 and
    // still be missing here.
    std::string standing;
    for (int m : NumbersStandingOut(figures)) {
        standing += (standing.empty() ? "" : ", ") + std::to_string(m) + " (adjusted "
            + PText(figures.numbers[static_cast<std::size_t>(m - 1)].pAdjusted) + ")";
    }
    out += "Standing out once all 36 numbers are allowed for (Holm's adjustment): "
        + (standing.empty() ? std::string("none") : standing) + "\n";
    out += "Red gaps (a chance below 5 %, " + std::to_string(kLongGapDraws) + " draws or more): " + RedGapsText(figures)
        + ".\n";
    out += "Every number's chance in the next draw is 1 in 6, whatever its gap.\n";
    const LongestGap& longest = figures.longestGap;
    out += "Longest gap: number " + std::to_string(longest.number) + ", " + Plural(longest.gap, "draw", "draws")
        + "; a gap this long somewhere among the 36 numbers has " + AChanceText(longest.chance) + ".\n";
    return out;
}

std::string ChanceReportJson(const ChanceFigures& figures)
{
    std::string out;
    AppendField(out, "{\"period\": ", figures.period);
    AppendField(out, ", \"first\": ", figures.first);
    AppendField(out, ", \"last\": ", figures.last);
    AppendField(out, ", \"draws\": ", figures.draws);
    out += ", \"numbers\": [";
    for (int m = 1; m <= game::kHighestNumber; ++m) {
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        AppendField(out, m == 1 ? "{\"number\": " : ", {\"number\": ", m);
        AppendField(out, ", \"observed\": ", number.observed);
        AppendField(out, ", \"expected\": ", number.expected);
        AppendField(out, ", \"z\": ", number.z);
        AppendField(out, ", \"p\": ", number.p);
        AppendField(out, ", \"pAdjusted\": ", number.pAdjusted);
        AppendField(out, ", \"gap\": ", number.gap);
        AppendField(out, ", \"gapChance\": ", number.gapChance);
        out += '}';
    }
    out += ']';
    // The optionals are passed as they are, without the branch of the text form; df is written
    // either way.
    AppendField(out, ", \"statistic\": ", figures.statistic);
    AppendField(out, ", \"df\": ", kChanceDegreesOfFreedom);
    AppendField(out, ", \"p\": ", figures.p);
    out += ", \"verdict\": ";
    // The verdict is words, so it goes through AppendJsonText; taking it from the same
    // ChanceVerdict as the text form keeps the two in step.
    AppendJsonText(out, ChanceVerdict(figures));
    AppendField(out, ", \"expectedOutside\": ", figures.expectedOutside);
    // The key text opens the nested object and the brace after "chance" closes it, so a field put
    // in between becomes part of longestGap.
    AppendField(out, ", \"longestGap\": {\"number\": ", figures.longestGap.number);
    AppendField(out, ", \"gap\": ", figures.longestGap.gap);
    AppendField(out, ", \"chance\": ", figures.longestGap.chance);
    out += '}';
    AppendField(out, ", \"redGaps\": ", figures.redGaps);
    AppendField(out, ", \"expectedRedGaps\": ", figures.expectedRedGaps);
    AppendField(out, ", \"redGapsChance\": ", figures.redGapsChance);
    out += "}\n";
    return out;
}

} // namespace lumostake
