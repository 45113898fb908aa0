// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window kinds as the tests' tables write them: by their numbers, as in the
// traces and the scripts.

#include "app/WindowKind.h"

#include <iosfwd>

namespace lumostake {

// The kind's number, for test messages.
std::ostream& operator<<(std::ostream& out, WindowKind kind);

namespace testing {

// The kind numbered n; a test failure, and the main window, when no kind has
// that number.
WindowKind Kind(int n);

} // namespace testing
} // namespace lumostake
