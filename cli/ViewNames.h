// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "cli/Arguments.h"
#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumostake {

// A view of the program as the tool's verbs name it: a window the catalogue
// gives a name for the tool.
using ViewName = WindowDescription;

// Every view the verbs name, in the order of the main window's launchers.
std::vector<const ViewName*> ViewNames();
// The view of that name, or nullptr.
const ViewName* FindView(std::string_view name);
// The highest period the view offers, 0 when it has no period choice.
int HighestPeriod(const ViewName& view);

// The options that choose what a view shows.
inline constexpr OptionRule kNumberOption{"--number"};
inline constexpr OptionRule kPeriodOption{"--period"};
inline constexpr OptionRule kDateOption{"--date"};
inline constexpr OptionRule kTicketOption{"--ticket"};

// A view and the selections it is asked for.
struct ViewRequest {
    const ViewName* view = nullptr;
    // The tested number, 1..36.
    int number = 1;
    // The look-back period, 1..HighestPeriod.
    int period = 1;
    // The day --date names, counted from the first draw; nothing for the
    // view's own start (the newest draw as an end date, the first draw as a
    // start date).
    std::optional<long> day;
    // The ticket's numbers ascending; nothing for the empty ticket the
    // window starts with.
    std::optional<DrawRecord> ticket;
};

// The view named by the first positional argument and the selections the
// options ask for; nothing, and why in problem, for a missing or unknown
// view, a value out of range, or an option the view does not read.
std::optional<ViewRequest> ReadViewRequest(const Arguments& arguments, std::string& problem);

// The history index of the draw the request's date window selects, checked
// against the history: nothing, and why in problem, for a day before the
// first draw or after the newest one.
std::optional<int> SelectedDrawOf(const ViewRequest& request, const DrawHistory& history, std::string& problem);

// What a verb's help says of KIND and of the options that choose what the
// view shows: one line a view with its window and the options it reads,
// then the options.
std::string ViewChoicesHelp();

} // namespace lumostake
