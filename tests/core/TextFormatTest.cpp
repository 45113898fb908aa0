// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/TextFormat.h"
#include "trace/RecordingContext.h"

#include <gtest/gtest.h>

namespace lumostake {
namespace {

TEST(TextFormat, RightAligned)
{
    EXPECT_EQ(RightAligned(7, 2), " 7");
    EXPECT_EQ(RightAligned(7, 0), "7");
    // The width is a minimum: a number with more digits than that is written in full.
    EXPECT_EQ(RightAligned(2215, 3), "2215");
    EXPECT_EQ(RightAligned(22, 3), " 22");
}

// The width counts the sign and the decimal point too, and 0 asks for no padding.
struct FixedCase {
    double value;
    int decimals;
    int width;
    const char* text;
};

// A negative value that rounds to zero keeps its sign, so -0.004 gives "-0.00", but negative zero
// itself prints without one. Rounding may carry into a new digit, as 0.9996 to 1.000, and a text
// wider than the field is not cut.
TEST(TextFormat, FixedDecimalRoundsHalvesAwayFromZeroAndKeepsTheSign)
{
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
    EXPECT_EQ(PadRight("abcdef", 5), "abcdef");
}

// Colours are traced with blue in the high byte and red in the low one, as in a Windows COLORREF,
// so kRed reads 0x0000FF.
TEST(RecordingContext, WritesOneTraceLineACall)
{
    std::string out;
    RecordingContext dc(out);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.DrawLine(41, 25, 108, 25, PenStyle::Dot, 1, colors::kMagenta);
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
    dc.DrawText(8, 350, " 22");
    // The text colour is state of the context: the text drawn before this call is traced with the
    // initial 0x000000, the one after it with the new colour.
    dc.SetTextColor(colors::kDarkBlue);
    // A quote and a backslash inside the text each get a backslash in front, so the closing quote
    // of the trace line stays recognisable.
    dc.DrawText(1, 2, "a\"b\\c");
    dc.DrawBitmap("BITMAP_1", 215, 40);
    EXPECT_EQ(out,
        "line 38 357 630 357 solid 3 0x007F00\n"
        "line 41 25 108 25 dot 1 0xFF00FF\n"
        "fillframe 1 1 637 439 3 0x0000FF\n"
        "frame 5 5 313 434 3 0xFF00FF\n"
        "text 8 350 0x000000 \" 22\"\n"
        "text 1 2 0x7F0000 \"a\\\"b\\\\c\"\n"
        "bitmap BITMAP_1 215 40\n");
}

TEST(RecordingContext, TextOutAppliesTheCount)
{
    std::string out;
    RecordingContext dc(out);
    // The count limits how much of the string is drawn: 3 leaves "Wed".
    TextOut(dc, 0, 0, "Wednesday", 3);
    EXPECT_EQ(out, "text 0 0 0x000000 \"Wed\"\n");
}

} // namespace
} // namespace lumostake
