// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ViewNames.h"
#include "data/Clock.h"
#include "data/DrawHistory.h"

#include <string>

namespace lumostake {

enum class FigureFormat { Csv, Json };

// The figures behind the request's view, worked out by the view's own
// figure function from the history, as the view would show them after the
// program started (the random set drawn from clock, as at start-up), with
// selectedDraw the draw of its date window:
// - CSV: the view's table, a header line of column names, then one line a
//   number (a period, a gap, a draw or a place);
// - JSON: one object on one line: "view" (its name), every figure of the
//   view (the scales and counts too), and the table's lines as objects.
// Floating-point values are written in full, in the shortest form that
// reads back as the same value. Each text ends with a newline.
std::string FiguresOfView(
    const ViewRequest& request, const DrawHistory& history, int selectedDraw, Clock& clock, FigureFormat format);

} // namespace lumostake
