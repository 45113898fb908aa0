#pragma once

#include "data/DrawHistory.h"

namespace lumostake::testing {

// The built-in history, as the program starts on it.
DrawHistory BuiltinHistory();

} // namespace lumostake::testing
