#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/ViewFigures.h"
#include "cli/ViewNames.h"

#include <array>

namespace lumostake {

extern const Verb kStatsVerb;

namespace {

constexpr std::array<OptionRule, 7> kOptions = {{
    kNumberOption,
    kPeriodOption,
    kDateOption,
    kTicketOption,
    {"--format"},
    kHistoryOption,
    kClockOption,
}};

std::string StatsHelp()
{
    return "Prints the figures behind one view of the analyzer, worked out by the same\n"
           "routines the view draws from: the counts and scales of the bar charts, the\n"
           "regression rows, the conjunction counts, the overdue scores, the gap table,\n"
           "the trend points, the random set, the ticket's matches with their spread and\n"
           "odds, the chance check's counts, z, p and gaps with what chance gives beside\n"
           "them, the strategy check's rules with their matches, z, p and next tickets,\n"
           "the shape check's bins and tests, the pair check's busiest pairs and triples.\n"
           "\n"
        + ViewChoicesHelp()
        + "  --format csv|json    csv (without it): the view's table, a header line and\n"
          "                       one line a number, period, gap, draw, place, match\n"
          "                       count, bin, or pair or triple; json: one object on\n"
          "                       one line with every figure and the table\n"
        + HistoryAndClockHelp()
        + "\n"
          "Exit status: 0 when the figures were written; 1 when the desktop\n"
          "program's store is there but cannot be read; 2 for a command line that\n"
          "cannot be carried out (a --history FILE that is not there among them), a\n"
          "draw history that cannot be used, or figures that cannot be written.\n";
}

int RunStats(int argc, char** argv)
{
    std::string problem;
    const std::optional<Arguments> arguments = ReadArguments(argc, argv, kOptions, problem);
    if (!arguments) {
        return RefuseCommandLine(kStatsVerb, problem);
    }
    const std::optional<ViewRequest> request = ReadViewRequest(*arguments, problem);
    if (!request) {
        return RefuseCommandLine(kStatsVerb, problem);
    }
    FigureFormat format = FigureFormat::Csv;
    if (const std::string* name = arguments->Find("--format")) {
        if (*name != "csv" && *name != "json") {
            return RefuseCommandLine(kStatsVerb, "--format " + *name + ": expected csv or json");
        }
        format = *name == "csv" ? FigureFormat::Csv : FigureFormat::Json;
    }
    std::optional<TimeOfDay> time;
    if (!ReadClock(*arguments, time, problem)) {
        return RefuseCommandLine(kStatsVerb, problem);
    }
    LocalClock localClock;
    FixedClock fixedClock(time.value_or(TimeOfDay{}));
    Clock& clock = time ? static_cast<Clock&>(fixedClock) : localClock;

    IgnoreFileSizeLimitSignal();
    StoreAccess store = StoreOf(*arguments);
    int status = 0;
    const std::optional<DrawHistory> history = OpenHistory(kStatsVerb, store, status);
    if (!history) {
        return status;
    }
    const std::optional<int> selected = SelectedDrawOf(*request, *history, problem);
    if (!selected) {
        return Refuse(kStatsVerb, problem);
    }
    if (!WriteStandardOutput(FiguresOfView(*request, *history, *selected, clock, format), problem)) {
        return Refuse(kStatsVerb, problem);
    }
    return 0;
}

} // namespace

extern const Verb kStatsVerb{
    "stats",
    "print the figures behind a view as CSV or JSON",
    "stats KIND [--number N] [--period P] [--date YYYY-MM-DD] [--ticket N1,..,N6] [--format csv|json] [--history FILE] "
    "[--clock HH:MM:SS.CC]",
    &StatsHelp,
    &RunStats,
};

} // namespace lumostake
