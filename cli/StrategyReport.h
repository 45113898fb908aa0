// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/StrategyFigures.h"

#include <string>

namespace lumostake {

// The strategy check as the headless tool prints it: for reading (rounded),
// or as one JSON object on one line with every floating-point value in full
// and z, p and pAdjusted null when no day was played. Each text ends with a
// newline.
std::string StrategyReportText(const StrategyFigures& figures);
std::string StrategyReportJson(const StrategyFigures& figures);

} // namespace lumostake
