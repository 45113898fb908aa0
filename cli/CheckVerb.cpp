// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/CheckReports.h"
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "cli/ViewNames.h"
#include "views/TicketFigures.h"

#include <array>
#include <vector>

namespace lumostake {

namespace {

// Compares one ticket with the recorded draws from the command line. RunCheck brings the three
// ways to write a ticket down to one list of words, has ReadTicket judge it, settles the format,
// and only then turns to verb.Report for the history. The callback passes the ticket through
// CheckTicket to the text or JSON writer, and kCheckVerb ties the command together.
constexpr std::array<OptionRule, 3> kOptions = {{
    kTicketOption,
    kHistoryOption,
    kFormatOption,
}};

std::string CheckHelp()
{
    // HistoryHelp() stands between two literals joined by +, so it has to give a std::string: two
    // plain literals cannot be added.
    return "Checks a ticket against every draw of the history, as the Ticket Check\n"
           "window does: how many draws matched 6, 5, 4 ... 0 of its numbers, next to\n"
           "how many chance gives (draws x C(6,k) C(30,6-k) / C(36,6)) and its spread,\n"
           "the latest draw with k matches for k of 3 and more, the odds that every\n"
           "ticket has in each draw, the days the ticket was drawn as a whole, and the\n"
           "draws with 4 or more matches. Blank records (days whose numbers are not\n"
           "recorded) are no draws here.\n"
           "\n"
           "  N1 .. N6             the ticket: six different numbers from 1 to 36, in\n"
           "                       any order, as six words or as one, N1,..,N6\n"
           "  --ticket N1,..,N6    the ticket so, as render and stats take it\n"
           "  --format text|json   text (without it): for reading, rounded; json: one\n"
           "                       object on one line, every draw with 3 or more matches\n"
           "                       listed, floating-point values in full\n"
        + HistoryHelp()
        + "\n"
          "Exit status: 0 when the figures were written; 1 when the desktop\n"
          "program's store is there but cannot be read; 2 for numbers that are no\n"
          "ticket, a command line that cannot be carried out (a --history FILE that\n"
          "is not there among them), a draw history that cannot be used, or figures\n"
          "that cannot be written.\n";
}

int RunCheck(VerbContext& verb)
{
    const Arguments& arguments = verb.arguments();
    // Six words, or one list N1,..,N6, or --ticket N1,..,N6.
    const std::string* option = verb.Find(kTicketOption.name);
    // Neither form wins over the other: given both, the command is refused, with the first plain
    // word shown.
    if (option != nullptr && !arguments.positional.empty()) {
        return verb.RefuseCommandLine("the ticket is given twice: as --ticket and as " + arguments.positional[0]);
    }
    // The words are views into these strings, so lists must live until ReadTicket is done.
    // Splitting each entry also lets the forms mix: 3,8,24 25 29 34 comes in as four entries and
    // leaves as six words.
    const std::vector<std::string> lists = option != nullptr ? std::vector<std::string>{*option} : arguments.positional;
    std::vector<std::string_view> words;
    for (const std::string& list : lists) {
        for (std::string_view word : CommaSeparated(list)) {
            words.push_back(word);
        }
    }
    const TicketReading reading = ReadTicket(words);
    // Past this test reading.ticket holds a value, which the callback below relies on when it
    // dereferences it.
    if (!reading.ticket) {
        return verb.RefuseCommandLine(
            option != nullptr ? "--ticket " + *option + ": " + reading.problem : reading.problem);
    }
    bool json = false;
    std::string problem;
    if (!verb.ReadFormat("text", json, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    // reading is captured by reference, so Report has to run the callback before this function
    // returns.
    return verb.Report([&reading, json](const DrawHistory& history) {
        const TicketFigures figures = CheckTicket(history, *reading.ticket);
        return json ? TicketReportJson(figures) : TicketReportText(figures, history);
    });
}

} // namespace

// The true stands where backtest, which takes no plain words, has false.
extern const Verb kCheckVerb{
    "check",
    "check a ticket against every draw of the history",
    "check N1 N2 N3 N4 N5 N6 [--history FILE] [--format text|json]",
    kOptions,
    true,
    &CheckHelp,
    &RunCheck,
};

} // namespace lumostake
