// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StrategyReport.h"

#include "cli/ReportFormat.h"
#include "data/CivilDate.h"
#include "drawing/TextFormat.h"
#include "views/Probability.h"

#include <cstddef>

namespace lumostake {

namespace {

// Turns the strategy check's figures into a readable report or one JSON object; the figures
// themselves arrive finished. StrategyReportText walks the rules several times, for the table of
// results, the counts by matches and the descriptions, while StrategyReportJson writes each rule
// as one object. The helpers come in two groups: Cell, OptionalCell and Header lay out text, and
// the Append functions add JSON to the caller's string. Both reports take the rules in the order
// in which they are stored.
constexpr int kTicketSize = game::kNumbersPerDraw;
// The width of the rules' keys in the tables.
constexpr std::size_t kKeyWidth = 10;

std::string Cell(const std::string& text, std::size_t width)
{
    // A text wider than its column is kept whole and pushes the line out; without the comparison
    // the unsigned difference would wrap.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// z, p and pAdjusted, or "-" without a day played.
std::string OptionalCell(const std::optional<double>& value, bool asP, std::size_t width)
{
    if (!value) {
        return Cell("-", width);
    }
    return Cell(asP ? PValueText(*value) : FixedDecimal(*value, 2, 0), width);
}

std::string Header(const StrategyFigures& figures)
{
    // With no day played there is no span to name, so the dates and indices are not looked at.
    if (figures.draws == 0) {
        return "Strategy check: no day played\n";
    }
    // Both ends count: indices 10 to 19 are 10 records, and with 8 days played the header mentions
    // 2 blank records.
    const int records = figures.last - figures.first + 1;
    return "Strategy check: " + Plural(figures.draws, "day", "days") + " played from " + IsoDate(figures.first) + " to "
        + IsoDate(figures.last) + " (history indices " + std::to_string(figures.first) + " to "
        + std::to_string(figures.last) + BlanksLeftOut(records, figures.draws) + ")\n";
}

void AppendNumbers(std::string& out, const DrawRecord& record)
{
    out += '[';
    for (std::size_t j = 0; j < record.numbers.size(); ++j) {
        out += j == 0 ? "" : ", ";
        AppendInteger(out, record.numbers[j]);
    }
    out += ']';
}

// Works for containers with size() and an index; the element type picks the AppendField overload,
// so int counts stay whole while doubles get a decimal point or an exponent.
template <typename Value> void AppendArray(std::string& out, std::string_view key, const Value& values)
{
    out += key;
    out += '[';
    for (std::size_t k = 0; k < values.size(); ++k) {
        AppendField(out, k == 0 ? "" : ", ", values[k]);
    }
    out += ']';
}

void AppendOptional(std::string& out, std::string_view key, const std::optional<double>& value)
{
    if (value) {
        AppendField(out, key, *value);
    } else {
        out += key;
        out += "null";
    }
}

} // namespace

std::string StrategyReportText(const StrategyFigures& figures)
{
    std::string out = Header(figures);
    out += "Each rule picks six numbers for a day from the 182 records before it, ties\n"
           "going to the lower number.\n\n";
    // The heads are spaced to the widths used below: 10 for the key, then 9, 10, 8, 9, 10, 11 and
    // 10, and two blanks before the next ticket. A change to one needs the same change to the
    // other.
    out += "Rule        Matches  Expected       z        p  Adjusted  3 or more  Expected  Next\n";
    for (const RuleRecord& record : figures.rules) {
        out += PadRight(std::string(NamesOf(record.rule).key), kKeyWidth) + RightAligned(record.matches, 9)
            + FixedDecimal(record.expectedMatches, 1, 10) + OptionalCell(record.z, false, 8)
            + OptionalCell(record.p, true, 9) + OptionalCell(record.pAdjusted, true, 10)
            + RightAligned(record.threeOrMore, 11) + FixedDecimal(record.expectedThreeOrMore, 2, 10) + "  "
            + DrawRecordText(record.next) + "\n";
    }
    out += "\nDays with k matches:\n";
    out += PadRight("k", kKeyWidth);
    // k has to be signed: it runs from kTicketSize down to 0, and the loop ends when it reaches
    // -1. An unsigned k would stay >= 0 for good. The rows below use the same order.
    for (int k = kTicketSize; k >= 0; --k) {
        out += RightAligned(k, 9);
    }
    out += "\n";
    for (const RuleRecord& record : figures.rules) {
        out += PadRight(std::string(NamesOf(record.rule).key), kKeyWidth);
        for (int k = kTicketSize; k >= 0; --k) {
            // hits is indexed by the number of matches, so it needs kTicketSize + 1 entries, 0
            // included.
            out += RightAligned(record.hits[static_cast<std::size_t>(k)], 9);
        }
        out += "\n";
    }
    // The chance line is printed once and taken from the first rule, so it suits the others only
    // while they share its expected counts. The test keeps front() from being called on an empty
    // list, which would be undefined.
    if (!figures.rules.empty()) {
        out += PadRight("by chance", kKeyWidth);
        for (int k = kTicketSize; k >= 0; --k) {
            out += FixedDecimal(figures.rules.front().expected[static_cast<std::size_t>(k)], 3, 9);
        }
        out += "\n";
    }
    out += "\n";
    // The descriptions stand apart from the table, with the key repeated so that a reader can
    // match them to the rows.
    for (const RuleRecord& record : figures.rules) {
        const StrategyRuleNames& names = NamesOf(record.rule);
        out += PadRight(std::string(names.key), kKeyWidth) + std::string(names.description) + "\n";
    }
    out += "\nVerdict: " + figures.verdict + "\n" + std::string(kEveryTicketMatchesOne) + "\n";
    return out;
}

std::string StrategyReportJson(const StrategyFigures& figures)
{
    std::string out;
    AppendField(out, "{\"first\": ", figures.first);
    AppendField(out, ", \"last\": ", figures.last);
    AppendField(out, ", \"draws\": ", figures.draws);
    out += ", \"rules\": [";
    for (std::size_t r = 0; r < figures.rules.size(); ++r) {
        const RuleRecord& record = figures.rules[r];
        out += r == 0 ? "{\"name\": " : ", {\"name\": ";
        AppendJsonText(out, NamesOf(record.rule).key);
        AppendField(out, ", \"draws\": ", record.draws);
        // Here the counts run upward, from the entry for 0 matches, the reverse of the columns in
        // the text report.
        AppendArray(out, ", \"hits\": ", record.hits);
        AppendArray(out, ", \"expected\": ", record.expected);
        AppendField(out, ", \"matches\": ", record.matches);
        AppendField(out, ", \"expectedMatches\": ", record.expectedMatches);
        AppendField(out, ", \"sd\": ", record.sd);
        // z, p and the adjusted p are null where the text report shows "-", so a reader of the
        // JSON must allow for both.
        AppendOptional(out, ", \"z\": ", record.z);
        AppendOptional(out, ", \"p\": ", record.p);
        AppendOptional(out, ", \"pAdjusted\": ", record.pAdjusted);
        AppendField(out, ", \"threeOrMore\": ", record.threeOrMore);
        AppendField(out, ", \"expectedThreeOrMore\": ", record.expectedThreeOrMore);
        out += ", \"next\": ";
        AppendNumbers(out, record.next);
        out += '}';
    }
    out += "], \"verdict\": ";
    // The closing sentence about tickets is joined to the verdict with a blank and becomes part of
    // the same JSON string; in the text report it has its own line.
    AppendJsonText(out, figures.verdict + " " + std::string(kEveryTicketMatchesOne));
    out += "}\n";
    return out;
}

} // namespace lumostake
