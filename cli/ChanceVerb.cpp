#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/CheckReports.h"
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "data/Game.h"
#include "views/ChanceFigures.h"

#include <array>

namespace lumostake {

extern const Verb kChanceVerb;

namespace {

constexpr std::array<OptionRule, 3> kOptions = {{
    {"--period"},
    kHistoryOption,
    {"--format"},
}};

std::string ChanceHelp()
{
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

int RunChance(int argc, char** argv)
{
    std::string problem;
    const std::optional<Arguments> arguments = ReadArguments(argc, argv, kOptions, problem);
    if (!arguments) {
        return RefuseCommandLine(kChanceVerb, problem);
    }
    if (!arguments->positional.empty()) {
        return RefuseCommandLine(kChanceVerb, "unexpected argument " + arguments->positional.front());
    }
    int period = 1;
    if (const std::string* text = arguments->Find("--period")) {
        const std::optional<int> value = NumberIn(*text, 1, game::kWholeHistoryPeriod);
        if (!value) {
            return RefuseCommandLine(kChanceVerb, "--period " + *text + ": expected a period 1..6");
        }
        period = *value;
    }
    bool json = false;
    if (const std::string* format = arguments->Find("--format")) {
        if (*format != "text" && *format != "json") {
            return RefuseCommandLine(kChanceVerb, "--format " + *format + ": expected text or json");
        }
        json = *format == "json";
    }

    IgnoreFileSizeLimitSignal();
    StoreAccess store = StoreOf(*arguments);
    int status = 0;
    const std::optional<DrawHistory> history = OpenHistory(kChanceVerb, store, status);
    if (!history) {
        return status;
    }
    const ChanceFigures figures = CheckChance(*history, period);
    if (!WriteStandardOutput(json ? ChanceReportJson(figures) : ChanceReportText(figures), problem)) {
        return Refuse(kChanceVerb, problem);
    }
    return 0;
}

} // namespace

extern const Verb kChanceVerb{
    "chance",
    "check whether the draws of a period look like chance",
    "chance [--period 1..6] [--history FILE] [--format text|json]",
    &ChanceHelp,
    &RunChance,
};

} // namespace lumostake
