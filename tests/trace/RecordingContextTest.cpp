// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/RecordingContext.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

// Pins the exact text the recorder writes for drawing calls, and that TextOut cuts its text to the
// given count. Whole strings are compared, so a change in order, spacing or line ends fails.
TEST(RecordingContext, WritesOneTraceLineACall)
{
    std::string out;
    RecordingContext dc(out);
    dc.DrawLine(38, 357, 630, 357, PenStyle::Solid, 3, colors::kDarkGreen);
    dc.DrawLine(41, 25, 108, 25, PenStyle::Dot, 1, colors::kMagenta);
    // Colours are written with blue in the high byte and red in the low one, so red reads
    // 0x0000FF.
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
    // No text colour is set yet, so the line shows black.
    dc.DrawText(8, 350, " 22");
    // Writes no line itself; the colour shows in the next text line.
    dc.SetTextColor(colors::kDarkBlue);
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
    TextOut(dc, 0, 0, "Wednesday", 3);
    EXPECT_EQ(out, "text 0 0 0x000000 \"Wed\"\n");
}

} // namespace
} // namespace lumostake
