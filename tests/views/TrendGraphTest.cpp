// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TrendGraph.h"
#include "ViewTestSupport.h"
#include "views/DrawDateSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::ParseSegment;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::StubServices;

using Point = std::pair<int, int>;

// The graph as the kind 8 window opens it on draw start, for number.
std::vector<std::string> GraphOf(ProgramState& state, int start, int number)
{
    // The start reaches the graph through the selector's command, not as an argument to the graph.
    // The state passed in is changed: it is left with the graph as its active kind and with number
    // as its tested number.
    StubServices services;
    state.activeKind = kSelectGraphDateKind;
    auto selector = MakeDrawDateSelector({state, services, kSelectGraphDateKind});
    state.selectedDraw = static_cast<std::int16_t>(start);
    // Needs selectedDraw set on the line before; whatever this call records is dropped, as only
    // the graph's paint is returned.
    RecordInternal(*selector, command::kShowSelectedDraw);
    state.activeKind = kTrendGraphKind;
    state.testedNumber = static_cast<std::int16_t>(number);
    auto graph = MakeTrendGraph({state, services, kTrendGraphKind});
    return RecordPaint(*graph);
}

// The static part of every paint: 10 lines, then 4 for each of the 9 grid steps.
constexpr std::size_t kHeaderLines = 10 + 4 * 9;

// The points of the trend line, checking that it is one solid red segment of
// width 4 a draw, each from the previous point, starting from (7, 220).
std::vector<Point> TrendPoints(const std::vector<std::string>& trace)
{
    std::vector<Point> points;
    // The line starts one pixel left of the first point, so after n segments x is 7 + n: 607 for
    // 600 draws, 222 for 215.
    Point from{7, 220};
    for (std::size_t i = kHeaderLines; i < trace.size(); ++i) {
        const auto [x1, y1, x2, y2, pen] = ParseSegment(trace[i]);
        // These are EXPECT checks because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns the points.
        EXPECT_EQ(pen, "solid 4 0x0000FF") << trace[i];
        EXPECT_EQ(Point(x1, y1), from) << trace[i];
        EXPECT_EQ(x2, x1 + 1) << trace[i];
        // Taken from the trace even when a check above failed, so one broken joint is reported
        // once and not again for every later segment.
        from = {x2, y2};
        points.push_back(from);
    }
    return points;
}

// Grid step k lies 18 * k pixels below and above the zero line at y 220, so step 1 is at 238 and
// 202 and step 9 at 382 and 58. Each label stands 8 pixels higher than its line. Within a step the
// order is lower line, upper line, plus label, minus label.
TEST(TrendGraph, HeaderZeroLineAndGrid)
{
    ProgramState state = BuiltinState();
    const auto trace = GraphOf(state, 0, 1);
    // Stops the test here on a short trace; the ranges taken below would otherwise run past its
    // end.
    ASSERT_GE(trace.size(), kHeaderLines);
    const std::vector<std::string> header = {
        "fillframe 1 1 637 439 3 0x0000FF",
        "text 500 5 0x7F0000 \"Tested Number:\"",
        "text 94 5 0x7F0000 \"From:\"",
        "text 111 20 0x7F0000 \"To:\"",
        "text 10 5 0x7F007F \"600  Draws\"",
        "text 140 5 0x7F007F \"Monday February  4, 1991\"",
        "text 140 20 0x7F007F \"Friday  September 25, 1992\"",
        "text 610 5 0xFF0000 \" 1\"",
        "line 10 220 610 220 solid 1 0xFF0000",
        "text 624 212 0xFF0000 \"0\"",
        "line 8 238 610 238 dot 1 0x00FFFF",
        "line 8 202 610 202 dot 1 0x00FFFF",
        "text 613 194 0xFF0000 \"+ 1\"",
        "text 616 230 0xFF0000 \"- 1\"",
        "line 8 256 610 256 dot 1 0x00FFFF",
        "line 8 184 610 184 dot 1 0x00FFFF",
        "text 613 176 0xFF0000 \"+ 2\"",
        "text 616 248 0xFF0000 \"- 2\"",
    };
    // 18 entries are the 10 fixed lines and the first two grid steps of 4 lines each.
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 18), header);
    const std::vector<std::string> lastStep = {
        "line 8 382 610 382 dot 1 0x00FFFF",
        "line 8 58 610 58 dot 1 0x00FFFF",
        "text 613 50 0xFF0000 \"+ 9\"",
        "text 616 374 0xFF0000 \"- 9\"",
    };
    EXPECT_EQ(std::vector<std::string>(trace.begin() + kHeaderLines - 4, trace.begin() + kHeaderLines), lastStep);
}

TEST(TrendGraph, WorkedExamplesOnTheBuiltInHistory)
{
    // An empty firstPoints or lastY means that the case does not check that value.
    struct Case {
        int start;
        int number;
        const char* fromText;
        const char* drawsText;
        const char* toText;
        std::vector<Point> firstPoints;
        int lastX;
        std::optional<int> lastY; // where the example names it
        std::size_t segments;
    };
    // The built-in history has draws 0 to 2214, and a graph shows at most 600 of them. From 1616
    // there are 2215 - 1616 = 599 left; from 1614 there are 601, so the graph ends at draw 2213, a
    // day before the last one. The spacing in the texts counts: "To:" has two spaces after the
    // weekday, "From:" one, and a single draw reads "1 Draw".
    const Case cases[] = {
        {0, 1, "Monday February  4, 1991", "600  Draws", "Friday  September 25, 1992",
            {{8, 221}, {9, 222}, {10, 216}, {11, 217}, {12, 212}, {13, 213}}, 607, 206, 600},
        {2000, 1, "Saturday July 27, 1996", "215  Draws", "Wednesday  February 26, 1997", {}, 222, 265, 215},
        {2214, 3, "Wednesday February 26, 1997", "1 Draw", "Wednesday  February 26, 1997", {{8, 214}}, 8, 214, 1},
        // Over the "To:" text at the 600th draw.
        {900, 35, "Friday July 23, 1993", "600  Draws", "Tuesday  March 14, 1995", {}, 607, 21, 600},
        // Fewer than 600 draws left, exactly 600 and one more.
        {1616, 1, "Sunday July  9, 1995", "599  Draws", "Wednesday  February 26, 1997", {}, 606, {}, 599},
        {1615, 1, "Saturday July  8, 1995", "600  Draws", "Wednesday  February 26, 1997", {}, 607, {}, 600},
        {1614, 1, "Friday July  7, 1995", "600  Draws", "Tuesday  February 25, 1997", {}, 607, {}, 600},
        // A blank record never holds the tested number.
        {1625, 3, "Tuesday July 18, 1995", "590  Draws", "Wednesday  February 26, 1997", {{8, 221}}, 597, {}, 590},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since GraphOf changes the state it is given.
        ProgramState state = BuiltinState();
        const auto trace = GraphOf(state, c.start, c.number);
        ASSERT_GE(trace.size(), kHeaderLines) << c.start;
        EXPECT_EQ(trace[4], std::string("text 10 5 0x7F007F \"") + c.drawsText + "\"") << c.start;
        EXPECT_EQ(trace[5], std::string("text 140 5 0x7F007F \"") + c.fromText + "\"") << c.start;
        EXPECT_EQ(trace[6], std::string("text 140 20 0x7F007F \"") + c.toText + "\"") << c.start;
        const auto points = TrendPoints(trace);
        // Must stop the test on a mismatch: std::equal reads as many points as firstPoints holds,
        // and back() needs at least one.
        ASSERT_EQ(points.size(), c.segments) << c.start;
        EXPECT_TRUE(std::equal(c.firstPoints.begin(), c.firstPoints.end(), points.begin())) << c.start;
        EXPECT_EQ(points.back().first, c.lastX) << c.start;
        if (c.lastY) {
            EXPECT_EQ(points.back().second, *c.lastY) << c.start;
        }
    }
}

// The grid ends at y 58 and 382, yet these two lines run on to 21 and 393. Since y grows
// downwards, the smallest y is the highest point of the line.
TEST(TrendGraph, TheLineIsNotClamped)
{
    ProgramState state = BuiltinState();
    auto points = TrendPoints(GraphOf(state, 900, 35));
    EXPECT_EQ(
        std::min_element(points.begin(), points.end(), [](Point a, Point b) { return a.second < b.second; })->second,
        21);
    points = TrendPoints(GraphOf(state, 1300, 33));
    EXPECT_EQ(
        std::max_element(points.begin(), points.end(), [](Point a, Point b) { return a.second < b.second; })->second,
        393);
}

// ---- The figures, as values ----

TEST(TrendFigures, WorkedExamplesOnTheBuiltInHistory)
{
    // A drawn or lastY of -1 is not checked. Unlike points, left is not capped at 600: from draw 0
    // it is 2215 with 600 points. The first lastY follows from the counts: 220 - 102 * 5.5 + 498 *
    // 1.1 = 206.8, shown as 206.
    const struct {
        int start;
        int number;
        int left;
        int lastShownDraw;
        const char* drawsText;
        const char* fromText;
        const char* toText;
        std::size_t points;
        int drawn;
        int lastY;
    } cases[] = {
        {0, 1, 2215, 599, "600  Draws", "Monday February  4, 1991", "Friday  September 25, 1992", 600, 102, 206},
        {2000, 1, 215, 2214, "215  Draws", "Saturday July 27, 1996", "Wednesday  February 26, 1997", 215, -1, 265},
        {2214, 3, 1, 2214, "1 Draw", "Wednesday February 26, 1997", "Wednesday  February 26, 1997", 1, 1, 214},
        {1615, 1, 600, 2214, "600  Draws", "Saturday July  8, 1995", "Wednesday  February 26, 1997", 600, -1, -1},
    };
    const ProgramState state = BuiltinState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // 2215 is the number of draws, so the last index is 2214.
        const TrendFigures f = TrendOf(state.history, c.number, c.start, 2215);
        EXPECT_EQ(f.left, c.left);
        EXPECT_EQ(f.lastShownDraw, c.lastShownDraw);
        EXPECT_EQ(f.drawsText, c.drawsText);
        EXPECT_EQ(f.fromText, c.fromText);
        EXPECT_EQ(f.toText, c.toText);
        // Guards front() and back() below, which need a point to read.
        ASSERT_EQ(f.points.size(), c.points);
        EXPECT_EQ(f.points.front().draw, c.start);
        EXPECT_EQ(f.points.back().draw, c.lastShownDraw);
        if (c.drawn >= 0) {
            EXPECT_EQ(
                std::count_if(f.points.begin(), f.points.end(), [](const TrendPoint& p) { return p.drawn; }), c.drawn);
        }
        if (c.lastY >= 0) {
            EXPECT_EQ(f.points.back().y, c.lastY);
        }
    }
}

// One hit makes up for five misses (5 * 1.1 = 5.5), so a number drawn once in six draws keeps its
// line level.
TEST(TrendFigures, EachDrawMovesTheLineUpOrDown)
{
    // The first points of number 1 from the first draw: y 221, 222, 216, 217, 212, 213.
    const TrendFigures f = TrendOf(BuiltinState().history, 1, 0, 2215);
    const std::vector<int> ys = {221, 222, 216, 217, 212, 213};
    for (std::size_t i = 0; i < ys.size(); ++i) {
        SCOPED_TRACE(i);
        const TrendPoint& point = f.points[i];
        EXPECT_EQ(point.draw, static_cast<int>(i));
        // Up 5.5 for a draw that holds the number, down 1.1 for one that does not.
        const double before = i == 0 ? 220.0 : f.points[i - 1].trendY;
        // The step is added to the unrounded trendY of the point before, not to its whole pixel y;
        // otherwise the lost fractions would add up along the line.
        EXPECT_DOUBLE_EQ(point.trendY, before + (point.drawn ? -5.5 : 1.1));
        EXPECT_EQ(point.y, ys[i]);
        // The pixel is cut off, not rounded: the third point is 222.2 - 5.5 = 216.7 and is drawn
        // at 216.
        EXPECT_EQ(point.y, static_cast<int>(point.trendY));
    }
}

} // namespace
} // namespace lumostake
