// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "cli/ViewFigures.h"
#include "cli/ViewNames.h"

#include <array>

namespace lumostake {

namespace {

// Prints the numbers behind a view as CSV or JSON, without drawing it. RunStats reads the view's
// choices, the format and the clock before it opens the history, so a faulty command line is
// refused without touching the store. The selected draw is resolved afterwards, because that needs
// the history. FiguresOfView then makes the whole output from the request, the history, the
// selected draw and the clock, and WriteOutput's result becomes the exit status.
constexpr std::array<OptionRule, 7> kOptions = {{
    kNumberOption,
    kPeriodOption,
    kDateOption,
    kTicketOption,
    kFormatOption,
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

int RunStats(VerbContext& verb)
{
    std::string problem;
    const std::optional<ViewRequest> request = ReadViewRequest(verb.arguments(), problem);
    if (!request) {
        return verb.RefuseCommandLine(problem);
    }
    bool json = false;
    // CSV is the default format here, unlike the report verbs, which pass "text".
    if (!verb.ReadFormat("csv", json, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    std::optional<TimeOfDay> time;
    if (!ReadClock(verb.arguments(), time, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    LocalClock localClock;
    // Without --clock the fixed clock gets a default time merely so that it can be constructed;
    // the choice below then falls on the local clock.
    FixedClock fixedClock(time.value_or(TimeOfDay{}));
    // The two clocks are of different types, so one operand is cast to Clock& to give the
    // conditional a common type. The result refers to one of the locals above, which must outlive
    // its use.
    Clock& clock = time ? static_cast<Clock&>(fixedClock) : localClock;

    int status = 0;
    // When the history cannot be opened, OpenHistory's status is returned as it stands, which lets
    // the causes have different exit codes.
    const std::optional<DrawHistory> history = verb.OpenHistory(status);
    if (!history) {
        return status;
    }
    const std::optional<int> selected = SelectedDrawOf(*request, *history, problem);
    if (!selected) {
        // By now the command line has been accepted and the history opened, so this goes through
        // Refuse and not RefuseCommandLine.
        return verb.Refuse(problem);
    }
    return verb.WriteOutput(
        FiguresOfView(*request, *history, *selected, clock, json ? FigureFormat::Json : FigureFormat::Csv));
}

} // namespace

extern const Verb kStatsVerb{
    "stats",
    "print the figures behind a view as CSV or JSON",
    "stats KIND [--number N] [--period P] [--date YYYY-MM-DD] [--ticket N1,..,N6] [--format csv|json] [--history FILE] "
    "[--clock HH:MM:SS.CC]",
    kOptions,
    true,
    &StatsHelp,
    &RunStats,
};

} // namespace lumostake
