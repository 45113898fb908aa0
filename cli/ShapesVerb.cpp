// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportVerb.h"
#include "cli/ShapeReports.h"
#include "cli/Verb.h"
#include "views/ShapeFigures.h"

namespace lumostake {

namespace {

// Defines the shapes verb, which compares the draws of a chosen period with what chance gives.
// RunShapes leaves options, history and output to RunReport and supplies only the step between
// them: CheckShapes counts and tests, and one of the two report functions turns its figures into
// text. The record at the end makes the help and the run function reachable along with the options
// they rely on.
std::string ShapesHelp()
{
    // The outer limits of the sum are 1 + .. + 6 = 21 and 31 + .. + 36 = 201. Its ten bins give 9
    // degrees of freedom; the two of the consecutive measure give 1.
    return "Checks the shapes of the draws of a period against the exact figures of\n"
           "chance. Four measures of each draw are counted into bins, each beside what\n"
           "chance gives: n draws x the share of all C(36,6) = 1,947,792 draws that fall\n"
           "in the bin, counted over every one of them.\n"
           "  sum           the sum of the six numbers: 21-70, 71-80, 81-90, .., 141-150\n"
           "                and 151-201\n"
           "  odd           how many of the six are odd: 0-1, 2, 3, 4, 5-6\n"
           "  low           how many lie in 1..18: 0-1, 2, 3, 4, 5-6\n"
           "  consecutive   how many pairs of consecutive numbers the draw holds: 0, 1-5\n"
           "For each measure Pearson's X^2 = the sum of (O - E)^2 / E, which follows\n"
           "chi-squared with (bins - 1) degrees of freedom, its p-value, and that p\n"
           "adjusted by Holm's method over the four tests. The verdict: consistent with\n"
           "chance when every adjusted p is 0.05 or more, else unusual at the 5 % level\n"
           "in the measures below it; a period of fewer than 36 draws is too short for\n"
           "the tests. Every single ticket has the same chance, 1 in 1,947,792, whatever\n"
           "its shape: a shape is common only because many tickets have it. Blank\n"
           "records (days whose numbers are not recorded) are no draws here.\n"
           "\n"
        + ReportOptionsHelp(true);
}

int RunShapes(VerbContext& verb)
{
    return RunReport(verb, [](const DrawHistory& history, const ReportRequest& request) {
        // RunReport has already held the period to the range 1 to kWholeHistoryPeriod, or left it
        // at 1 when --period was not given.
        const ShapeFigures figures = CheckShapes(history, request.period);
        return request.json ? ShapeReportJson(figures) : ShapeReportText(figures);
    });
}

} // namespace

// kPeriodReportOptions is the list that includes --period; it goes with ReportOptionsHelp(true) in
// the help and has to change together with it.
extern const Verb kShapesVerb{
    "shapes",
    "check the sums, odd, low and consecutive numbers of a period's draws",
    "shapes [--period 1..6] [--history FILE] [--format text|json]",
    kPeriodReportOptions,
    false,
    &ShapesHelp,
    &RunShapes,
};

} // namespace lumostake
