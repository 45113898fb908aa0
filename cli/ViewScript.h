// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ViewNames.h"

#include <string>

namespace lumostake {

// The replay script that takes the program from its start to the request's
// view with its selections, the way a user gets there: for a view that reads
// the ticket another window keeps, that window opened, the ticket clicked on
// its grid and the window left; the launcher; for a view above a date
// window, that window's navigation from the draw it opens on to selectedDraw
// (0..drawCount - 1) and its button that opens the view; then the period,
// the ticket on the view's own grid and the tested number, each only when it
// is not the one the view starts with.
std::string ScriptOfView(const ViewRequest& request, int selectedDraw, int drawCount);

} // namespace lumostake
