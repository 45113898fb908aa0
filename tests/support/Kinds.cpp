// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Kinds.h"

#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumostake {

// Ties window kinds to their numbers: the operator prints a kind as its number, and Kind finds the
// kind from it.
std::ostream& operator<<(std::ostream& out, WindowKind kind)
{
    return out << KindNumber(kind);
}

namespace testing {

WindowKind Kind(int n)
{
    const std::optional<WindowKind> kind = AllWindows().KindOfNumber(n);
    // ASSERT_TRUE would need a void function.
    EXPECT_TRUE(kind.has_value()) << "no window kind " << n;
    return kind.value_or(WindowKind::Main);
}

} // namespace testing
} // namespace lumostake
