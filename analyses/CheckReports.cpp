/*
 * Turns the ready-made figures of two checks, a ticket against the draw history and the numbers
 * drawn in a period against chance, into a text to read and a JSON object. The four report
 * functions keep no state: each builds one string from top to bottom and returns it. The text
 * forms pad their columns to fixed widths, while the JSON forms append key and value pairs and
 * write the separators themselves. History indices become dates on the way out, through IsoDate or
 * AppendIsoDate.
 */
#include "analyses/CheckReports.h"

#include "analyses/Probability.h"
#include "analyses/ReportFormat.h"
#include "drawing/TextFormat.h"

#include <array>
#include <cstdint>

namespace lumostake {

namespace {

constexpr int kTicketSize = game::kNumbersPerDraw;
// The text form lists every draw with at least this many matches.
constexpr int kLeastReadMatches = 4;

// The draw's numbers, two characters each, the ticket's marked with '*'.
std::string MarkedNumbers(const DrawRecord& draw, const DrawRecord& ticket)
{
    // Each number takes four characters, so the columns of successive draws line up: with 7 on the
    // ticket and 12 not, the loop gives " 7* 12  ", and the trimming below leaves " 7* 12".
    std::string text;
    for (std::uint8_t n : draw.numbers) {
        text += RightAligned(n, 2);
        text += ticket.Contains(n) ? "* " : "  ";
    }
    // The test for empty comes first because back() must not be called on an empty string.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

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
    // Cleared only once a number has been written, not after the first pass, so skipped numbers
    // leave no stray comma: of 5, 9 and 20 with 5 rejected the result is [9, 20], and with none
    // kept it is [].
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

void AppendQuotedDate(std::string& out, int i)
{
    out += '"';
    AppendIsoDate(out, i);
    out += '"';
}

} // namespace

std::string_view ChancePeriodName(int period)
{
    return game::Period(period).name;
}

std::string TicketReportText(const TicketFigures& figures, const DrawHistory& history)
{
    // Counts blank draws too, unlike figures.draws; BlanksLeftOut gets both. The history needs at
    // least one record, since the end date is that of index records - 1.
    const int records = history.drawCount();
    std::string out = "Ticket " + DrawRecordText(figures.ticket) + " against " + Plural(figures.draws, "draw", "draws")
        + " from " + IsoDate(0) + " to " + IsoDate(records - 1) + BlanksLeftOut(records, figures.draws) + "\n\n";
    out += "Matches     Draws   By chance   Latest\n";
    // From a full match down to none. byMatches is indexed by the number of matches itself, so it
    // needs kTicketSize + 1 entries.
    for (int k = kTicketSize; k >= 0; --k) {
        const MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        // The widths 7, 10 and 12 end under the last letters of the first three headings; a change
        // to one side must be made on the other.
        std::string line = RightAligned(k, 7) + RightAligned(row.observed, 10) + FixedDecimal(row.expected, 3, 12);
        // Tests whether an index is present, not its value, so a latest draw at history index 0
        // still shows its date.
        if (row.latest) {
            line += "   " + IsoDate(*row.latest);
        }
        out += line + "\n";
    }
    out += "\nDrawn as a whole: " + (figures.whole.empty() ? std::string("never") : ListOfDates(figures.whole)) + "\n";
    const std::vector<TicketHit> latest = LatestHits(figures, kLeastReadMatches, figures.hits.size());
    if (latest.empty()) {
        // The 4 is written out here and in the heading below; both must follow a change of
        // kLeastReadMatches.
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
    // Only saves regrowing the string; a longer report still fits.
    out.reserve(1024 + 72 * figures.hits.size());
    out += "{\"ticket\": ";
    AppendJsonNumbers(out, figures.ticket, [](int) { return true; });
    AppendField(out, ", \"draws\": ", figures.draws);
    out += ", \"matches\": [";
    for (int k = kTicketSize; k >= 0; --k) {
        const MatchCount& row = figures.byMatches[static_cast<std::size_t>(k)];
        // The opening text carries the comma, which the first row, k == kTicketSize, must not
        // have.
        AppendField(out, k == kTicketSize ? "{\"k\": " : ", {\"k\": ", k);
        AppendField(out, ", \"observed\": ", row.observed);
        AppendField(out, ", \"expected\": ", row.expected);
        out += ", \"latest\": ";
        if (row.latest) {
            AppendQuotedDate(out, *row.latest);
        } else {
            // Keeps the key in the row of a match count that has no latest draw, so the rows have
            // the same shape.
            out += "null";
        }
        out += '}';
    }
    out += "], \"whole\": [";
    for (std::size_t w = 0; w < figures.whole.size(); ++w) {
        out += w == 0 ? "" : ", ";
        AppendQuotedDate(out, figures.whole[w]);
    }
    out += "], \"hits\": [";
    // With this test AppendJsonNumbers writes only the numbers that the draw shares with the
    // ticket, not the whole draw.
    const auto onTicket = [&figures](int n) { return figures.ticket.Contains(n); };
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
    // Both ends belong to the period: first 10 and last 12 make 3 records.
    const int records = figures.last - figures.first + 1;
    std::string out = "Chance check, " + std::string(ChancePeriodName(figures.period)) + ": "
        + Plural(figures.draws, "draw", "draws") + " from " + IsoDate(figures.first) + " to " + IsoDate(figures.last)
        + " (history indices " + std::to_string(figures.first) + " to " + std::to_string(figures.last)
        + BlanksLeftOut(records, figures.draws) + ")\n\n";
    out += "Number  Drawn  Expected      z    Gap  Gap chance\n";
    // Numbers start at 1 and the array at 0, so number m is found in slot m - 1.
    for (int m = 1; m <= game::kHighestNumber; ++m) {
        const NumberChance& number = figures.numbers[static_cast<std::size_t>(m - 1)];
        out += RightAligned(m, 6) + RightAligned(number.observed, 7) + FixedDecimal(number.expected, 2, 10)
            + FixedDecimal(number.z, 2, 7) + RightAligned(number.gap, 7) + FixedDecimal(number.gapChance, 4, 12) + "\n";
    }
    out += "\nT = " + FixedDecimal(figures.statistic, 2, 0) + " with " + std::to_string(kChanceDegreesOfFreedom)
        + " degrees of freedom, " + PText(figures.p) + "\n";
    out += "Verdict: " + ChanceVerdict(figures) + "\n";
    // Stays empty when NumbersOutside returns nothing, which the line after the loop shows as
    // "none".
    std::string outside;
    for (int m : NumbersOutside(figures)) {
        outside += (outside.empty() ? "" : ", ") + std::to_string(m)
            + " (z = " + FixedDecimal(figures.numbers[static_cast<std::size_t>(m - 1)].z, 2, 0) + ")";
    }
    out += "Outside ±2: " + (outside.empty() ? std::string("none") : outside) + "\n";
    // A copy, because its first letter is replaced to open a sentence. The constant must not be
    // empty, and the fixed 'A' suits only a text that begins with that letter.
    std::string reminder(kOutsideReminder);
    reminder.front() = 'A';
    out += reminder + ".\n";
    return out;
}

std::string ChanceReportJson(const ChanceFigures& figures)
{
    std::string out;
    // The period goes out as its number here; the text form gives its name instead.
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
        AppendField(out, ", \"gap\": ", number.gap);
        AppendField(out, ", \"gapChance\": ", number.gapChance);
        out += '}';
    }
    out += ']';
    AppendField(out, ", \"statistic\": ", figures.statistic);
    AppendField(out, ", \"df\": ", kChanceDegreesOfFreedom);
    AppendField(out, ", \"p\": ", figures.p);
    out += "}\n";
    return out;
}

} // namespace lumostake
