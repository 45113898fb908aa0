// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/ShapeFigures.h"

#include <string>

namespace lumostake {

// The shape check as the headless tool prints it: for reading (rounded), or
// as one JSON object on one line with every floating-point value in full and
// null for a figure that is not worked out. Each text ends with a newline.
std::string ShapeReportText(const ShapeFigures& figures);
std::string ShapeReportJson(const ShapeFigures& figures);

} // namespace lumostake
