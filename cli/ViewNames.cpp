// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ViewNames.h"

#include "data/CivilDate.h"
#include "data/Game.h"
#include "views/Catalogue.h"
#include "views/TicketFigures.h"

#include <algorithm>
#include <vector>

namespace lumostake {

namespace {

using N = NumberSetting;
using P = PeriodSetting;
using D = DateSetting;

// Works out which view a command line asks for and with which selections, going by what the
// catalogue says each view reads. ReadViewRequest judges the command line alone; SelectedDrawOf
// then needs the loaded history to turn the requested day into a draw. The checks and
// ViewChoicesHelp go by the same settings and the same HighestPeriod, so a change to a window's
// description alters both what is accepted and what the help lists for that view.
std::string NamesOfViews()
{
    std::string names;
    for (const ViewName* view : ViewNames()) {
        names += names.empty() ? "" : ", ";
        names += view->tool.name;
    }
    return names;
}

} // namespace

std::vector<const ViewName*> ViewNames()
{
    std::vector<const ViewName*> views;
    for (const WindowDescription& window : AllWindows().Windows()) {
        // A window without a name for the tool is left out of the lists and the help. The pointers
        // are addresses of catalogue entries, not copies.
        if (!window.tool.name.empty()) {
            views.push_back(&window);
        }
    }
    return views;
}

const ViewName* FindView(std::string_view name)
{
    return AllWindows().Named(name);
}

int HighestPeriod(const ViewName& view)
{
    // Buttons offer only the recent periods; the other two choices also reach the whole history,
    // which the help below numbers 6. A view without a period choice leaves the switch and gets 0,
    // which callers test as "no such option".
    switch (view.tool.period) {
    case P::Buttons:
        return game::kRecentPeriods;
    case P::Menu:
    case P::ButtonsAndWhole:
        return game::kWholeHistoryPeriod;
    case P::None:
        break;
    }
    return 0;
}

std::optional<ViewRequest> ReadViewRequest(const Arguments& arguments, std::string& problem)
{
    // The view is settled first, because whether an option is allowed, and the range of its
    // period, depend on it. The first problem found ends the reading, so the user is told of one
    // at a time.
    if (arguments.positional.empty()) {
        problem = "which view? one of " + NamesOfViews();
        return std::nullopt;
    }
    if (arguments.positional.size() > 1) {
        problem = "one view at a time, not also " + arguments.positional[1];
        return std::nullopt;
    }
    ViewRequest request;
    request.view = FindView(arguments.positional[0]);
    if (request.view == nullptr) {
        problem = "unknown view " + arguments.positional[0] + " (the views: " + NamesOfViews() + ")";
        return std::nullopt;
    }
    const ToolEntry& view = request.view->tool;
    const auto notRead = [&view](std::string_view option) {
        return "the " + std::string(view.name) + " view has no " + std::string(option);
    };
    // The same pattern serves each option: when absent, the request keeps its default; when given,
    // the view must read it before its value is looked at. So "--number 99" for a view without a
    // number is answered with "has no --number", not with the range.
    if (const std::string* number = arguments.Find(kNumberOption.name)) {
        if (view.number == N::None) {
            problem = notRead(kNumberOption.name);
            return std::nullopt;
        }
        const std::optional<int> value = NumberIn(*number, 1, game::kHighestNumber);
        if (!value) {
            problem = "--number " + *number + ": expected a number 1.." + std::to_string(game::kHighestNumber);
            return std::nullopt;
        }
        request.number = *value;
    }
    if (const std::string* period = arguments.Find(kPeriodOption.name)) {
        // The limit differs by view: where only the recent periods are offered, the whole-history
        // period is refused and the message gives that view's own range.
        const int highest = HighestPeriod(*request.view);
        if (highest == 0) {
            problem = notRead(kPeriodOption.name);
            return std::nullopt;
        }
        const std::optional<int> value = NumberIn(*period, 1, highest);
        if (!value) {
            problem = "--period " + *period + ": expected a period 1.." + std::to_string(highest);
            return std::nullopt;
        }
        request.period = *value;
    }
    if (const std::string* date = arguments.Find(kDateOption.name)) {
        if (view.date == D::None) {
            problem = notRead(kDateOption.name);
            return std::nullopt;
        }
        // Only the form of the date is judged here. Whether a draw exists for that day waits for
        // SelectedDrawOf, since no history is at hand yet.
        request.day = DayOfIsoDate(*date);
        if (!request.day) {
            problem = "--date " + *date + ": expected a date YYYY-MM-DD";
            return std::nullopt;
        }
    }
    if (const std::string* ticket = arguments.Find(kTicketOption.name)) {
        if (!view.ticket) {
            problem = notRead(kTicketOption.name);
            return std::nullopt;
        }
        const TicketReading reading = ReadTicketList(*ticket);
        if (!reading.ticket) {
            // The reader's own reason is passed on behind the text the user typed.
            problem = "--ticket " + *ticket + ": " + reading.problem;
            return std::nullopt;
        }
        request.ticket = reading.ticket;
    }
    return request;
}

std::optional<int> SelectedDrawOf(const ViewRequest& request, const DrawHistory& history, std::string& problem)
{
    // Days and history indexes are the same count, one draw a day from day 0. With 100 draws the
    // newest is 99: day 99 is accepted and day 100 refused.
    const int newest = history.drawCount() - 1;
    if (!request.day) {
        // Without --date an end date starts at the newest draw; a start date, and a view with no
        // date choice, get index 0.
        return request.view->tool.date == D::EndDate ? newest : 0;
    }
    const long day = *request.day;
    if (day < 0) {
        problem = "--date: before the first draw, of " + IsoDate(0);
        return std::nullopt;
    }
    if (day > newest) {
        problem = "--date: after the newest draw of the history, of " + IsoDate(newest);
        return std::nullopt;
    }
    // The day lies in 0..newest by now, and newest is an int, so the narrowing loses nothing.
    return static_cast<int>(day);
}

std::string ViewChoicesHelp()
{
    std::string text = "KIND, and the choices each view reads:\n";
    for (const ViewName* window : ViewNames()) {
        const ToolEntry& view = window->tool;
        std::string line = "  " + std::string(view.name);
        // The two leading spaces and the name fill 20 characters, so that the captions line up: a
        // name of 6 letters gets 12 spaces. resize also cuts, so a name needs at most 17 letters
        // to stay whole with a space before its caption.
        line.resize(20, ' ');
        line += window->caption;
        std::string options;
        if (view.number != N::None) {
            options += " --number";
        }
        // A highest period of 0 counts as false and skips the option.
        if (const int highest = HighestPeriod(*window)) {
            options += " --period 1..";
            options += std::to_string(highest);
        }
        if (view.date != D::None) {
            options += view.date == D::EndDate ? " --date (the last draw counted)" : " --date (the first draw)";
        }
        if (view.ticket) {
            options += " --ticket";
            // Set when the ticket is clicked in another window, whose caption is then named.
            if (view.ticketFrom) {
                options += " (clicked in the ";
                options += AllWindows().Of(*view.ticketFrom).caption;
                options += ")";
            }
        }
        text += line;
        // The colon stands only before options; a view that reads none ends with its caption.
        if (!options.empty()) {
            text += ':';
            text += options;
        }
        text += '\n';
    }
    // The ranges, defaults and period lengths here are fixed text, unlike the lines above, so they
    // must be changed by hand together with the game's constants and the defaults of ViewRequest.
    text += "\n"
            "  --number N           the tested number, 1..36 (1 without it)\n"
            "  --period P           the look-back period: 1 the last 182 draws, 2 the last\n"
            "                       91, 3 the last 42, 4 the last 21, 5 the last 7, 6 the\n"
            "                       whole history (1 without it)\n"
            "  --date YYYY-MM-DD    the draw the view's date window selects: the last draw\n"
            "                       the chart counts (the newest without it), the first\n"
            "                       draw of the trend line (the first draw without it)\n"
            "  --ticket N1,..,N6    the ticket clicked on the view's grid, or on the grid of\n"
            "                       the window that keeps it for the view before the view\n"
            "                       opens: six different numbers from 1 to 36 (no ticket\n"
            "                       without it)\n";
    return text;
}

} // namespace lumostake
