// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

namespace lumostake::testing {

// The built-in history, as the program starts on it.
DrawHistory BuiltinHistory();

// The built-in history followed by made-up draws up to drawCount draws,
// every 97th a blank (always the same ones).
DrawHistory LongHistory(int drawCount);

} // namespace lumostake::testing
