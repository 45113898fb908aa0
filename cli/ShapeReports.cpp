// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShapeReports.h"

#include "cli/ReportFormat.h"
#include "drawing/TextFormat.h"
#include "views/Probability.h"

namespace lumostake {

namespace {

// The widest bin, "151-201", and the blanks before it.
constexpr std::size_t kValuesWidth = 10;

std::string TestText(const ShapeTest& test)
{
    // One block for each measure: title, column heads, a line for each bin and, where the test was
    // worked out, its result.
    std::string out = std::string(ShapeMeasureTitle(test.measure)) + "\n";
    out += "    Values   Drawn  Expected\n";
    for (const ShapeCount& bin : test.bins) {
        const std::string values = ShapeBinText(bin);
        // Bin texts must not exceed kValuesWidth, as the unsigned difference would wrap. "151-201"
        // has 7 characters and gets 3 blanks; the three columns are 10, 8 and 10 wide, like the
        // heading above.
        out += std::string(kValuesWidth - values.size(), ' ') + values + RightAligned(bin.observed, 8)
            + FixedDecimal(bin.expected, 2, 10) + "\n";
    }
    // The statistic, p and adjusted p are printed together or not at all, so each is checked
    // before it is dereferenced.
    if (test.statistic && test.p && test.pAdjusted) {
        out += "X² = " + FixedDecimal(*test.statistic, 2, 0) + " with " + std::to_string(test.df)
            + (test.df == 1 ? " degree" : " degrees") + " of freedom, " + PText(*test.p)
            + "; adjusted for the four tests, " + PText(*test.pAdjusted) + "\n";
    }
    return out;
}

} // namespace

std::string ShapeReportText(const ShapeFigures& figures)
{
    std::string out = "Shape check, " + std::string(game::Period(figures.period).name) + ": "
        + SpanText(figures.first, figures.last, figures.draws) + "\n";
    for (const ShapeTest& test : figures.tests) {
        // The blank line goes before each test, so the last one is followed by just the one blank
        // line that opens the verdict.
        out += "\n" + TestText(test);
    }
    out += "\nVerdict: " + ShapeVerdict(figures) + "\n";
    out += std::string(kEveryTicketAlike) + "\n";
    return out;
}

std::string ShapeReportJson(const ShapeFigures& figures)
{
    std::string out;
    AppendField(out, "{\"period\": ", figures.period);
    AppendField(out, ", \"first\": ", figures.first);
    AppendField(out, ", \"last\": ", figures.last);
    AppendField(out, ", \"draws\": ", figures.draws);
    out += ", \"tests\": [";
    for (const ShapeTest& test : figures.tests) {
        // The comma depends on the measure, not on a position: the first test must be the one for
        // kShapeMeasures.front(), and no later test may repeat it, or the array's separators go
        // wrong.
        out += test.measure == kShapeMeasures.front() ? "{\"name\": " : ", {\"name\": ";
        AppendJsonText(out, ShapeMeasureName(test.measure));
        out += ", \"bins\": [";
        for (const ShapeCount& bin : test.bins) {
            // Here the lower bound marks the first bin, so the bins' lower bounds must differ. For
            // bins 0-1, 2 and 3 only low = 0 opens without a comma.
            AppendField(out, bin.low == test.bins.front().low ? "{\"low\": " : ", {\"low\": ", bin.low);
            AppendField(out, ", \"high\": ", bin.high);
            AppendField(out, ", \"observed\": ", bin.observed);
            AppendField(out, ", \"expected\": ", bin.expected);
            out += '}';
        }
        out += ']';
        // Figures that are not worked out become null, while df is written regardless, so each
        // test object has the same keys.
        AppendField(out, ", \"statistic\": ", test.statistic);
        AppendField(out, ", \"df\": ", test.df);
        AppendField(out, ", \"p\": ", test.p);
        AppendField(out, ", \"pAdjusted\": ", test.pAdjusted);
        out += '}';
    }
    out += "], \"verdict\": ";
    AppendJsonText(out, ShapeVerdict(figures));
    out += "}\n";
    return out;
}

} // namespace lumostake
