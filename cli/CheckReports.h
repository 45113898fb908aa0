// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/ChanceFigures.h"
#include "views/TicketFigures.h"

#include <string>
#include <string_view>

namespace lumostake {

// The name of period 1..6, as its button or menu item says it: "Past 6
// Months" .. "Past Week", "Since February 4, 1991".
std::string_view ChancePeriodName(int period);

// The figures as the headless tool prints them: for reading (rounded), or as
// one JSON object on one line with every floating-point value in full. Each
// text ends with a newline.
std::string TicketReportText(const TicketFigures& figures, const DrawHistory& history);
std::string TicketReportJson(const TicketFigures& figures);
std::string ChanceReportText(const ChanceFigures& figures);
std::string ChanceReportJson(const ChanceFigures& figures);

} // namespace lumostake
