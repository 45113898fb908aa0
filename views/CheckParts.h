// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Figures.h"

#include <string>
#include <string_view>

// The parts that the checks' windows share: the texts of the draws they look
// at and the figures of their span.
namespace lumostake {

// The name of the span and its recorded draws: "Past 6 Months - 182 Draws".
std::string DrawsTitle(std::string_view spanName, int draws);

// The days of history indices first..last, and how many of them hold no
// recorded draw: "from Thursday August 29, 1996 to Wednesday February 26,
// 1997, 7 Days not Recorded".
std::string SpanOfDaysText(int first, int last, int draws);

// The span's history indices and dates and its recorded draws, as the tool
// prints them: first, last, firstDate, lastDate, draws.
void AddSpanFigures(Figures& figures, int first, int last, int draws);

} // namespace lumostake
