// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumostake {

class Clock;

// The figures behind a view as the headless tool prints them: the values that
// stand once and the view's table, a row a number (a period, a gap, a draw or
// a place). The tool writes them as CSV or JSON.
//
// A value: null, a truth value, a whole number, a floating-point number, a
// text, a list of whole numbers, or a list of texts.
using FigureValue
    = std::variant<std::monostate, bool, int, double, std::string, std::vector<int>, std::vector<std::string>>;

struct FigureField {
    std::string_view name;
    FigureValue value;
};

struct Figures {
    std::vector<FigureField> fields;
    // The JSON name of the table.
    std::string_view rowsName;
    std::vector<std::string_view> columns;
    std::vector<std::vector<FigureValue>> rows;
};

// What a view's figures are worked out from: the history and the selections
// the tool was asked for, as the view would stand after the program started
// (the random set drawn from clock, as at start-up).
struct FigureRequest {
    const DrawHistory& history;
    const RecentDraws& recent;
    // The tested number, 1..36.
    int number = 1;
    // The look-back period, 1..6.
    int period = 1;
    // The history index of the draw the view's date window selects.
    int selectedDraw = 0;
    // The ticket's numbers ascending; nothing for the empty ticket.
    std::optional<DrawRecord> ticket;
    Clock& clock;
};

using FigureFunction = Figures (*)(const FigureRequest& request);

} // namespace lumostake
