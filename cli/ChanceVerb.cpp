// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckReports.h"
#include "cli/ReportVerb.h"
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "views/ChanceFigures.h"

namespace lumostake {

namespace {

// Offers the chance test of one period as a command. RunReport supplies the history and the
// request to the lambda in RunChance, which computes ChanceFigures once and passes them to the
// text or the JSON writer. The help, the shared option rules and the run function meet in
// kChanceVerb.
std::string ChanceHelp()
{
    // Worked numbers for the formulas: n = 180 draws give E = 30 and a spread of sqrt(180 x 5/36)
    // = 5, so a number drawn 40 times has z = 2. The 7/6 in T is (36 - 1) / (36 - 6), which makes
    // up for six numbers being drawn without replacement. (5/6)^16 is about 0.054 and (5/6)^17
    // about 0.045, so 17 is the first gap with a chance below 5 %.
    return "Checks whether the draws of a period look like chance, as the Chance Check\n"
           "window does. For every number: how often it was drawn (O), what chance\n"
           "gives (E = n / 6 for n draws), z = (O - E) / sqrt(n x 1/6 x 5/6), its p\n"
           "(two-sided) and that p adjusted by Holm's method for the 36 numbers looked\n"
           "at together, its current gap (the draws since it was last drawn) and the\n"
           "chance (5/6)^gap of a gap at least that long. Beside them what chance alone\n"
           "gives: how many numbers stand outside +-2, how many gaps are 17 draws or\n"
           "longer and the chance of at least as many, the chance that the longest of\n"
           "the 36 gaps is as long. For the 36 numbers together the statistic\n"
           "T = (7/6) x the sum of (O - E)^2 / E, which follows chi-squared with 35\n"
           "degrees of freedom, its p-value and the verdict: consistent with chance\n"
           "when p is 0.05 or more, else unusual at the 5 % level; a period of fewer\n"
           "than 36 draws is too short for the test and has neither T nor p. Blank\n"
           "records (days whose numbers are not recorded) are no draws here.\n"
           "\n"
           "  --period P           1 the last 182 draws (without it), 2 the last 91, 3\n"
           "                       the last 42, 4 the last 21, 5 the last 7, 6 the whole\n"
           "                       history\n"
           "  --format text|json   text (without it): for reading, rounded; json: one\n"
           "                       object on one line, floating-point values in full\n"
        + HistoryHelp()
        + "\n"
          "Exit status: 0 when the figures were written; 1 when the desktop\n"
          "program's store is there but cannot be read; 2 for a command line that\n"
          "cannot be carried out (a --history FILE that is not there among them), a\n"
          "draw history that cannot be used, or figures that cannot be written.\n";
}

int RunChance(VerbContext& verb)
{
    // The lambda captures nothing: period and format reach it in request, not from this frame.
    return RunReport(verb, [](const DrawHistory& history, const ReportRequest& request) {
        const ChanceFigures figures = CheckChance(history, request.period);
        return request.json ? ChanceReportJson(figures) : ChanceReportText(figures);
    });
}

} // namespace

extern const Verb kChanceVerb{
    "chance",
    "check whether the draws of a period look like chance",
    "chance [--period 1..6] [--history FILE] [--format text|json]",
    kPeriodReportOptions,
    false,
    &ChanceHelp,
    &RunChance,
};

} // namespace lumostake
