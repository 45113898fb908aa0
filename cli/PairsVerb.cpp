// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PairReports.h"
#include "cli/ReportVerb.h"
#include "cli/Verb.h"
#include "views/PairFigures.h"

namespace lumostake {

namespace {

// Defines the pairs verb of the command line: its help, its run function and the record that ties
// them to its options. RunPairs hands RunReport a callback; RunReport reads the options, opens the
// history and writes the string the callback returns. In between, CheckPairs works out the figures
// once, and the chosen format decides whether PairReportJson or PairReportText turns them into
// output.
std::string PairsHelp()
{
    return "Checks how often the pairs and triples of numbers came up together over\n"
           "the whole history. Chance gives each of the 630 pairs n / 42 of n draws and\n"
           "each of the 7,140 triples n / 357. It prints the 10 busiest pairs and the 5\n"
           "quietest (ties in ascending order of the numbers) and the 5 busiest triples;\n"
           "for the busiest, \"chance at most\" = min(1, 630 x P(Binomial(n, 1/42) >= c))\n"
           "for a pair drawn c times (7,140 and 1/357 for a triple): the busiest of 630\n"
           "pairs is expected to look busy, and this says how unusual it is once all of\n"
           "them were looked at. For all pairs together, with X^2 = the sum over the\n"
           "630 pairs of (c - E)^2 / E and T the chance check's statistic of the same\n"
           "draws, T_pairs = (187/145) x (X^2 - (75/17) x T), which does not count the\n"
           "numbers' own spread twice and follows chi-squared with 594 degrees of\n"
           "freedom (Genest, Lockhart and Stephens, 2002), and its p-value. The verdict:\n"
           "consistent with chance when p is 0.05 or more, else unusual at the 5 %\n"
           "level; a history of fewer than 210 draws is too short for the test and the\n"
           "bounds. Blank records (days whose numbers are not recorded) are no draws\n"
           "here.\n"
           "\n"
        + ReportOptionsHelp(false);
}

int RunPairs(VerbContext& verb)
{
    return RunReport(verb, [](const DrawHistory& history, const ReportRequest& request) {
        // The period in request is not used: the check takes the whole history, and kReportOptions
        // holds no --period that could set it.
        const PairFigures figures = CheckPairs(history);
        return request.json ? PairReportJson(figures) : PairReportText(figures);
    });
}

} // namespace

// A const at namespace scope has internal linkage by default; extern lets other source files refer
// to this record. Its option list has to agree with the usage line and with
// ReportOptionsHelp(false).
extern const Verb kPairsVerb{
    "pairs",
    "check how often pairs and triples of numbers came up together",
    "pairs [--history FILE] [--format text|json]",
    kReportOptions,
    false,
    &PairsHelp,
    &RunPairs,
};

} // namespace lumostake
