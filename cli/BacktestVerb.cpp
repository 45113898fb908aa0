// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"
#include "cli/StrategyReport.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "views/StrategyFigures.h"
#include "views/TicketFigures.h"

#include <array>

namespace lumostake {

namespace {

// Tests number-picking rules against the recorded draws from the command line. RunBacktest settles
// the ticket and the format first, so a bad command line is refused before a history is asked for.
// It then hands verb.Report a callback that turns the history into StrategyFigures and those into
// text or JSON. kBacktestVerb at the end binds the option rules, the help and the run function
// into one entry.
constexpr std::array<OptionRule, 3> kOptions = {{
    kHistoryOption,
    {"--ticket"},
    kFormatOption,
}};

// The 182, 0.05 and 36 are typed into this text, so a change in the calculation needs a change
// here too. The average of 1 match a day is 6 x 6 / 36, and 5/7 is the variance of one day's
// matches: with N = 140 and S = 150, sqrt(5 x 140 / 7) = 10 and z = 1.
std::string BacktestHelp()
{
    return "Checks whether any rule of picking numbers beats chance over the whole\n"
           "history. Walking forward through the history, each rule picks six numbers\n"
           "for every day from the 182 records before it (ties go to the lower number),\n"
           "and what they matched of the day's draw is counted. The rules: hot (the most\n"
           "drawn in the 182), cold (the least drawn), overdue (the highest 'OVERDUE'\n"
           "chart score over the 182), gap (the longest since last drawn), repeat (the\n"
           "latest draw's numbers) and, with --ticket, the same ticket every day. The days\n"
           "played are the recorded draws from history index 182 on; blank records\n"
           "(days whose numbers are not recorded) are no draws here.\n"
           "\n"
           "For each rule over its N days: how many days matched k = 0..6 numbers, next\n"
           "to what chance gives (N x C(6,k) C(30,6-k) / C(36,6)); the numbers matched\n"
           "in all, S, against N, since every ticket matches 1 number a day on average\n"
           "whatever picked it; z = (S - N) / sqrt(5N/7); p = P(Z >= z), the chance of\n"
           "doing at least this well; p adjusted by Holm's method over the rules shown;\n"
           "the days with 3 or more matches; and the ticket the rule picks now. The\n"
           "verdict names the rules whose adjusted p is below 0.05. A history of 182\n"
           "records or fewer has no day to play.\n"
           "\n"
           "  --ticket N1,..,N6    a ticket of your own, played every day: six different\n"
           "                       numbers from 1 to 36, separated by commas\n"
           "  --format text|json   text (without it): for reading, rounded; json: one\n"
           "                       object on one line, floating-point values in full, z\n"
           "                       and p null without a day played\n"
           "  --history FILE       the draw history to read; without it the desktop\n"
           "                       program's own store\n"
           "\n"
           "Exit status: 0 when the figures were written; 2 for numbers that are no\n"
           "ticket, a command line that cannot be carried out, a draw history that\n"
           "cannot be used, or figures that cannot be written.\n";
}

int RunBacktest(VerbContext& verb)
{
    std::optional<DrawRecord> ticket;
    // Without the option ticket stays empty, which tells CheckStrategies that there is no ticket
    // of the user's own to play.
    if (const std::string* list = verb.Find("--ticket")) {
        const TicketReading reading = ReadTicketList(*list);
        if (!reading.ticket) {
            return verb.RefuseCommandLine("--ticket " + *list + ": " + reading.problem);
        }
        ticket = reading.ticket;
    }
    bool json = false;
    std::string problem;
    // The answer comes back through json, and the reason for a refusal through problem.
    if (!verb.ReadFormat("text", json, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    // The callback borrows ticket from this frame, so it may run only while RunBacktest is still
    // active; json is copied.
    return verb.Report([&ticket, json](const DrawHistory& history) {
        const StrategyFigures figures = CheckStrategies(history, ticket);
        return json ? StrategyReportJson(figures) : StrategyReportText(figures);
    });
}

} // namespace

// A const at namespace scope is private to its file unless it is declared extern, which lets other
// files refer to this entry.
extern const Verb kBacktestVerb{
    "backtest",
    "check whether any rule of picking numbers beats chance over the history",
    "backtest [--history FILE] [--ticket N1,..,N6] [--format text|json]",
    kOptions,
    false,
    &BacktestHelp,
    &RunBacktest,
};

} // namespace lumostake
