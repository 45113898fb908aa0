// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/TextFormat.h"

#include <gtest/gtest.h>

namespace lumostake {
namespace {

// Checks the helpers that lay out numbers and text in columns of fixed width. They share one rule:
// a width is a minimum, so longer text is kept whole and never cut.
TEST(TextFormat, RightAligned)
{
    EXPECT_EQ(RightAligned(7, 2), " 7");
    EXPECT_EQ(RightAligned(7, 0), "7");
    EXPECT_EQ(RightAligned(2215, 3), "2215");
    EXPECT_EQ(RightAligned(22, 3), " 22");
}

struct FixedCase {
    double value;
    int decimals;
    int width;
    const char* text;
};

TEST(TextFormat, FixedDecimalRoundsHalvesAwayFromZeroAndKeepsTheSign)
{
    // The sign follows the value, not the rounded digits: -0.004 keeps its minus as -0.00, while
    // negative zero has none. 0.125 gives 0.13, where rounding halves to even would give 0.12.
    const FixedCase cases[] = {
        {-0.7425, 2, 7, "  -0.74"},
        {-0.004, 2, 7, "  -0.00"},
        {-0.0, 2, 7, "   0.00"},
        {0.0, 2, 7, "   0.00"},
        {0.125, 2, 0, "0.13"}, // exactly a half in binary
        {-0.125, 2, 0, "-0.13"},
        {0.375, 2, 0, "0.38"},
        {0.9996, 3, 6, " 1.000"},
        {100.0, 2, 5, "100.00"},
        {14.285714, 2, 5, "14.29"},
        {1.243, 3, 6, " 1.243"},
        {-0.111477, 4, 8, " -0.1115"},
        {214.2857, 2, 7, " 214.29"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FixedDecimal(c.value, c.decimals, c.width), c.text) << c.value;
    }
}

TEST(TextFormat, PadRight)
{
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    // Six characters in a width of five come back unchanged.
    EXPECT_EQ(PadRight("abcdef", 5), "abcdef");
}

} // namespace
} // namespace lumostake
