// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PairReports.h"

#include "cli/ReportFormat.h"
#include "drawing/TextFormat.h"
#include "views/Probability.h"

namespace lumostake {

namespace {

// The numbers, two characters each, in a column of 15 characters.
template <std::size_t K> std::string NumbersColumn(const DrawnTogether<K>& together)
{
    // The separating blank goes in only once text holds something, so K numbers take 3K - 1
    // characters: 5 for a pair, 8 for a triple.
    std::string text;
    for (const int m : together.numbers) {
        text += (text.empty() ? "" : " ") + RightAligned(m, 2);
    }
    // The subtraction is unsigned: a text longer than 15 characters would wrap to a huge count and
    // make the string constructor throw. A triple leaves 15 - 8 = 7 blanks.
    return std::string(15 - text.size(), ' ') + text;
}

// "0.0123", "< 0.0001", or "-" where the bound is not worked out; right-aligned
// in 16 characters.
std::string BoundColumn(std::optional<double> bound)
{
    const std::string text = ChanceAtMostText(bound);
    // The text must fit 16 characters for the same reason as in NumbersColumn; "< 0.0001" has 8
    // and gets 8 blanks.
    return std::string(16 - text.size(), ' ') + text;
}

// A table of the busiest or the quietest: its heading line, then one line each.
template <std::size_t K>
std::string TableText(std::string_view heading, const std::vector<DrawnTogether<K>>& rows, bool bounds)
{
    // These widths must match the rows below: the headings passed in have 15 characters like
    // NumbersColumn, "  Drawn" has 7, and "  Chance at most" has 16 like BoundColumn.
    std::string out = std::string(heading) + (bounds ? "  Drawn  Chance at most\n" : "  Drawn\n");
    for (const DrawnTogether<K>& row : rows) {
        out += NumbersColumn(row) + RightAligned(row.observed, 7) + (bounds ? BoundColumn(row.chanceAtMost) : "")
            + "\n";
    }
    return out;
}

// "key": [{"numbers": [..], "observed": c, "chanceAtMost": q}, ..], without
// the bound for the quietest.
template <std::size_t K>
void AppendJsonList(std::string& out, std::string_view key, const std::vector<DrawnTogether<K>>& rows, bool bounds)
{
    // The key brings its own comma, quotes and colon, so the list can follow a field directly.
    // Empty rows give "[]".
    out += key;
    out += '[';
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "{\"numbers\": [" : ", {\"numbers\": [";
        for (std::size_t j = 0; j < K; ++j) {
            AppendField(out, j == 0 ? "" : ", ", rows[r].numbers[j]);
        }
        AppendField(out, "], \"observed\": ", rows[r].observed);
        // Without bounds the key is left out altogether, while a bound that is not worked out is
        // written as null.
        if (bounds) {
            AppendField(out, ", \"chanceAtMost\": ", rows[r].chanceAtMost);
        }
        out += '}';
    }
    out += ']';
}

} // namespace

std::string PairReportText(const PairFigures& figures)
{
    std::string out = "Pair check, the whole history: " + SpanText(figures.first, figures.last, figures.draws) + "\n\n";
    // A draw of six holds 15 pairs and 20 triples, hence 630 / 15 = 42 and 7,140 / 20 = 357. With
    // n = 210 that is 5.00 and 0.59.
    out += "Chance gives each pair " + FixedDecimal(figures.expectedPair, 2, 0) + " draws (n / 42) and each triple "
        + FixedDecimal(figures.expectedTriple, 2, 0) + " (n / 357).\n\n";
    out += TableText("  Busiest pairs", figures.busiest, true);
    out += TableText(" Quietest pairs", figures.quietest, false);
    out += TableText("Busiest triples", figures.triples, true);
    out += "\n";
    // Both figures must be there before they are dereferenced; otherwise the tables are followed
    // directly by the verdict.
    if (figures.statistic && figures.p) {
        out += "T = " + FixedDecimal(*figures.statistic, 2, 0) + " with " + std::to_string(kPairsDegreesOfFreedom)
            + " degrees of freedom, " + PText(*figures.p) + "\n";
    }
    out += "Verdict: " + PairVerdict(figures) + "\n";
    out += "Chance at most: the chance that any of the 630 pairs (the 7,140 triples) is drawn that often.\n";
    return out;
}

std::string PairReportJson(const PairFigures& figures)
{
    std::string out;
    AppendField(out, "{\"first\": ", figures.first);
    AppendField(out, ", \"last\": ", figures.last);
    AppendField(out, ", \"draws\": ", figures.draws);
    AppendField(out, ", \"expectedPair\": ", figures.expectedPair);
    AppendJsonList(out, ", \"busiest\": ", figures.busiest, true);
    AppendJsonList(out, ", \"quietest\": ", figures.quietest, false);
    AppendField(out, ", \"expectedTriple\": ", figures.expectedTriple);
    AppendJsonList(out, ", \"triples\": ", figures.triples, true);
    // An absent statistic or p becomes null, but df is written either way, so the object keeps the
    // same keys.
    AppendField(out, ", \"statistic\": ", figures.statistic);
    AppendField(out, ", \"df\": ", kPairsDegreesOfFreedom);
    AppendField(out, ", \"p\": ", figures.p);
    out += ", \"verdict\": ";
    AppendJsonText(out, PairVerdict(figures));
    out += "}\n";
    return out;
}

} // namespace lumostake
