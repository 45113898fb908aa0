#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "cli/ViewFigures.h"
#include "cli/ViewNames.h"
#include "platform/ReplayOptions.h"
#include "platform/StoreAccess.h"

#include <array>
#include <iostream>
#include <memory>

namespace lumostake {

extern const Verb kStatsVerb;

namespace {

constexpr std::array<OptionRule, 6> kOptions = {{
    kNumberOption,
    kPeriodOption,
    kDateOption,
    {"--format"},
    {"--history"},
    {"--clock"},
}};

std::string StatsHelp()
{
    return "Prints the figures behind one view of the analyzer, worked out by the same\n"
           "routines the view draws from: the counts and scales of the bar charts, the\n"
           "regression rows, the conjunction counts, the overdue scores, the gap table,\n"
           "the trend points, the random set.\n"
           "\n"
           "KIND, and the choices each view reads:\n"
        + ViewListText()
        + "\n"
          "  --number N           the tested number, 1..36 (1 without it)\n"
          "  --period P           the look-back period: 1 the last 182 draws, 2 the last\n"
          "                       91, 3 the last 42, 4 the last 21, 5 the last 7, 6 the\n"
          "                       whole history (1 without it)\n"
          "  --date YYYY-MM-DD    the last draw counted (frequency-chart, the newest\n"
          "                       without it) or the first draw of the trend line (trend,\n"
          "                       the first draw without it)\n"
          "  --format csv|json    csv (without it): the view's table, a header line and\n"
          "                       one line a number, period, gap, draw or place; json: one\n"
          "                       object on one line with every figure and the table\n"
          "  --history FILE       the draw history to read; without it the desktop\n"
          "                       program's own store\n"
          "  --clock HH:MM:SS.CC  the time of day that seeds the random set; without it\n"
          "                       the real clock\n"
          "\n"
          "Exit status: 0 when the figures were written; 2 for a command line that\n"
          "cannot be carried out, a draw history that cannot be used, or figures that\n"
          "cannot be written.\n";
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
    std::unique_ptr<Clock> clock = std::make_unique<LocalClock>();
    if (const std::string* time = arguments->Find("--clock")) {
        const std::optional<TimeOfDay> fixed = ParseClock(*time);
        if (!fixed) {
            return RefuseCommandLine(kStatsVerb, "--clock " + *time + ": expected HH:MM:SS.CC");
        }
        clock = std::make_unique<FixedClock>(*fixed);
    }

    IgnoreFileSizeLimitSignal();
    const std::string* history = arguments->Find("--history");
    StoreAccess store = history != nullptr ? StoreAccess::ForNamedFile(*history) : StoreAccess::ForUser();
    const StoreAccess::Opened opened = store.Open();
    if (!opened.history) {
        return Refuse(kStatsVerb, opened.problem);
    }
    if (!opened.notice.empty()) {
        std::cerr << "lumostake-cli stats: " << opened.notice << "\n";
    }
    const std::optional<int> selected = SelectedDrawOf(*request, *opened.history, problem);
    if (!selected) {
        return Refuse(kStatsVerb, problem);
    }
    if (!WriteStandardOutput(FiguresOfView(*request, *opened.history, *selected, *clock, format), problem)) {
        return Refuse(kStatsVerb, problem);
    }
    return 0;
}

} // namespace

extern const Verb kStatsVerb{
    "stats",
    "print the figures behind a view as CSV or JSON",
    "stats KIND [--number N] [--period P] [--date YYYY-MM-DD] [--format csv|json] [--history FILE] "
    "[--clock HH:MM:SS.CC]",
    &StatsHelp,
    &RunStats,
};

} // namespace lumostake
