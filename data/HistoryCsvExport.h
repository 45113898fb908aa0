// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

#include <string>

namespace lumostake {

// The draw history as CSV text: UTF-8, "\n" line ends, the header line
// index,date,weekday,n1,n2,n3,n4,n5,n6
// and one line per draw: its history index (0 = Monday, February 4, 1991),
// the date as YYYY-MM-DD, the English weekday and the six numbers as stored.
// A draw whose numbers were not recorded is written as six zeros, as in the
// CSV copy of the built-in history, so exporting that history gives that
// file byte for byte.
std::string ExportHistoryCsv(const DrawHistory& history);

} // namespace lumostake
