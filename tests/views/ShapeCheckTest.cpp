// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ShapeCheck.h"

#include "ViewTestSupport.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"
#include "support/HandMadeHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::BuiltinState;
using testing::EveryNumberSixTimes;
using testing::HasLine;
using testing::LinesStarting;
using testing::MakeHistory;
using testing::ParseSegment;
using testing::RecordPaint;
using testing::Segment;
using testing::StubServices;
using testing::TextLine;

constexpr WindowKind kKind = kShapeCheckKind;
using Lines = std::vector<std::string>;

constexpr const char* kPurple = "0x7F007F";
constexpr const char* kDarkBlue = "0x7F0000";
constexpr const char* kRed = "0x0000FF";

// Each chart's place: the centre of its first bin, the step between bins,
// the base line its bars stand on and the height of its tallest bar.
struct Place {
    int firstX;
    int step;
    int baseY;
    int reach;
};
constexpr Place kPlaces[] = {{50, 60, 152, 74}, {35, 40, 282, 50}, {245, 40, 282, 50}, {480, 80, 282, 50}};

Lines PaintOf(DrawHistory history, int period)
{
    ProgramState state = BuiltinState();
    state.history = std::move(history);
    state.activeKind = kKind;
    state.periodChoice = static_cast<std::int16_t>(period);
    StubServices services;
    const std::unique_ptr<View> view = MakeShapeCheck({state, services, kKind});
    return RecordPaint(*view);
}

// The purple one-pixel columns of the bars, by x and the base line they
// stand on: the top they reach.
std::map<std::pair<int, int>, int> BarColumns(const Lines& trace)
{
    std::map<std::pair<int, int>, int> columns;
    for (const std::string& line : LinesStarting(trace, "line ")) {
        const Segment s = ParseSegment(line);
        if (s.pen == std::string("solid 1 ") + kPurple) {
            EXPECT_EQ(s.x1, s.x2) << line;
            EXPECT_TRUE(s.y1 == kPlaces[0].baseY || s.y1 == kPlaces[1].baseY) << line;
            EXPECT_TRUE(columns.emplace(std::pair(s.x1, s.y1), s.y2).second) << line;
        }
    }
    return columns;
}

// What the trace must hold for each bin of a chart: its bar of seven columns
// up to its height (none for a height of 0), its mark, its count and its
// values, centred on the bin.
void ExpectCharts(const Lines& trace, const ShapeChart& c)
{
    const std::map<std::pair<int, int>, int> columns = BarColumns(trace);
    std::size_t barColumns = 0;
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = c.figures.tests[t];
        const Place& place = kPlaces[t];
        SCOPED_TRACE(std::string(ShapeMeasureName(test.measure)));
        for (std::size_t b = 0; b < test.bins.size(); ++b) {
            SCOPED_TRACE("bin " + std::to_string(b));
            const int x = place.firstX + place.step * static_cast<int>(b);
            const int height = c.panels[t].barHeights[b];
            for (int dx = -3; dx <= 3; ++dx) {
                const auto column = columns.find(std::pair(x + dx, place.baseY));
                if (height == 0) {
                    EXPECT_EQ(column, columns.end());
                } else {
                    ASSERT_NE(column, columns.end());
                    EXPECT_EQ(column->second, place.baseY - height);
                    ++barColumns;
                }
            }
            const int y = place.baseY - c.panels[t].markHeights[b];
            EXPECT_TRUE(HasLine(trace,
                "line " + std::to_string(x - 8) + " " + std::to_string(y) + " " + std::to_string(x + 8) + " "
                    + std::to_string(y) + " solid 3 0x007F00"));
            const std::string count = std::to_string(test.bins[b].observed);
            const int countTop = t == 0 ? 60 : 214;
            EXPECT_TRUE(HasLine(trace, TextLine(x - 7 * static_cast<int>(count.size()) / 2, countTop, kPurple, count)));
            const std::string values = ShapeBinText(test.bins[b]);
            const int width = 7 * static_cast<int>(values.size()) - 3 * (values.find('-') != std::string::npos);
            EXPECT_TRUE(HasLine(trace, TextLine(x - width / 2, place.baseY + 6, "0x00007F", values)));
        }
    }
    EXPECT_EQ(columns.size(), barColumns);
}

std::vector<int> Observed(const ShapeTest& test)
{
    std::vector<int> observed;
    for (const ShapeCount& bin : test.bins) {
        observed.push_back(bin.observed);
    }
    return observed;
}

std::vector<int> Heights(const ShapeChart& c, std::size_t t)
{
    return c.panels[t].barHeights;
}

// Blocks 1..6 .. 31..36 six times each: each chart's fullest bin reaches its
// top, the others in proportion; every test unusual, in red.
TEST(ShapeCheck, TheSixBlocksSixTimes)
{
    const ShapeChart c = ChartOfShapes(EveryNumberSixTimes(), 1);
    EXPECT_EQ(Heights(c, 0), (std::vector<int>{74, 0, 0, 37, 0, 0, 37, 0, 0, 74}));
    EXPECT_EQ(Heights(c, 1), (std::vector<int>{0, 0, 50, 0, 0}));
    EXPECT_EQ(Heights(c, 2), (std::vector<int>{50, 0, 0, 0, 50}));
    EXPECT_EQ(Heights(c, 3), (std::vector<int>{0, 50}));
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        const ShapeTest& test = c.figures.tests[t];
        double largest = 0;
        for (const ShapeCount& bin : test.bins) {
            largest = std::max(largest, static_cast<double>(bin.observed));
        }
        for (std::size_t b = 0; b < test.bins.size(); ++b) {
            EXPECT_EQ(c.panels[t].markHeights[b],
                static_cast<int>(std::trunc(test.bins[b].expected * kPlaces[t].reach / largest)))
                << t << " " << b;
        }
        EXPECT_TRUE(c.panels[t].unusual) << t;
    }

    const Lines trace = PaintOf(EveryNumberSixTimes(), 1);
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    ExpectCharts(trace, c);
    EXPECT_TRUE(HasLine(trace, TextLine(10, 6, "0x00007F", "Past 6 Months - 36 Draws")));
    EXPECT_TRUE(HasLine(trace, TextLine(396, 6, kDarkBlue, "Each p adjusted for the 4 tests (Holm)")));
    EXPECT_TRUE(
        HasLine(trace, TextLine(10, 22, kDarkBlue, "from " + DrawDateText(0, " ") + " to " + DrawDateText(35, " "))));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 42, kDarkBlue, "Sum of the six numbers")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 196, kDarkBlue, "Odd numbers among the six")));
    EXPECT_TRUE(HasLine(trace, TextLine(220, 196, kDarkBlue, "Numbers 1 to 18 among the six")));
    EXPECT_TRUE(HasLine(trace, TextLine(430, 196, kDarkBlue, "Pairs of consecutive numbers")));
    EXPECT_TRUE(HasLine(trace, TextLine(296, 42, kPurple, "Bars: draws of the period")));
    EXPECT_TRUE(HasLine(trace, TextLine(466, 42, "0x007F00", "Marks: what chance gives")));
    // Two consecutive pairs in every draw: X^2 = 36 s / (1 - s), s the share
    // of no pair, C(31,6) / C(36,6) = 0.378: 21.88.
    EXPECT_TRUE(HasLine(trace, TextLine(430, 304, kRed, "X^2 = 21.88, 1 DF, p < 0.001")));
    EXPECT_TRUE(HasLine(trace, TextLine(430, 320, kRed, "adjusted p < 0.001")));
    const ShapeTest& sum = c.figures.tests[0];
    EXPECT_TRUE(HasLine(trace,
        TextLine(
            10, 174, kRed, "X^2 = " + FixedDecimal(*sum.statistic, 2, 0) + ", 9 DF, p < 0.001, adjusted p < 0.001")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 342, kRed,
            "Verdict: unusual at the 5 % level in sum, odd, low and consecutive (smallest adjusted p < 0.001)")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(10, 360, kDarkBlue, "Every single ticket has the same chance, 1 in 1,947,792, whatever its shape:")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 376, kDarkBlue, "a shape is common only because many tickets have it.")));
}

// The built-in history: every test consistent with chance, in dark blue, the
// verdict in blue; the days not recorded named in the span.
TEST(ShapeCheck, TheBuiltInHistorySinceTheFirstDraw)
{
    const ShapeChart c = ChartOfShapes(BuiltinHistory(), 6);
    const Lines trace = PaintOf(BuiltinHistory(), 6);
    ExpectCharts(trace, c);
    for (std::size_t t = 0; t < kShapeMeasures.size(); ++t) {
        EXPECT_FALSE(c.panels[t].unusual) << t;
        // The fullest bin, or the bin chance fills most, reaches the top.
        const std::vector<int>& bars = c.panels[t].barHeights;
        const std::vector<int>& marks = c.panels[t].markHeights;
        EXPECT_EQ(std::max(*std::max_element(bars.begin(), bars.end()), *std::max_element(marks.begin(), marks.end())),
            kPlaces[t].reach)
            << t;
    }
    EXPECT_TRUE(HasLine(trace, TextLine(10, 6, "0x00007F", "Since February 4, 1991 - 2208 Draws")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(
            10, 22, kDarkBlue, "from Monday February  4, 1991 to Wednesday February 26, 1997, 7 Days not Recorded")));
    // The figures worked out apart with the shape figures' tests.
    EXPECT_TRUE(HasLine(trace, TextLine(10, 174, kDarkBlue, "X^2 = 9.45, 9 DF, p = 0.40, adjusted p = 0.79")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 304, kDarkBlue, "X^2 = 6.17, 4 DF, p = 0.19")));
    EXPECT_TRUE(HasLine(trace, TextLine(10, 320, kDarkBlue, "adjusted p = 0.56")));
    EXPECT_TRUE(HasLine(trace, TextLine(220, 304, kDarkBlue, "X^2 = 7.99, 4 DF, p = 0.09")));
    EXPECT_TRUE(HasLine(trace, TextLine(220, 320, kDarkBlue, "adjusted p = 0.37")));
    EXPECT_TRUE(HasLine(trace, TextLine(430, 304, kDarkBlue, "X^2 = 0.04, 1 DF, p = 0.85")));
    EXPECT_TRUE(HasLine(trace, TextLine(430, 320, kDarkBlue, "adjusted p = 0.85")));
    EXPECT_TRUE(
        HasLine(trace, TextLine(10, 342, "0xFF0000", "Verdict: consistent with chance (smallest adjusted p = 0.37)")));
}

// Draws of six consecutive numbers a .. a + 5, whose sum 6a + 15 falls in
// each bin of the sum in turn: every bin gets 3 or 4 of 36 draws, fewer than
// the 5.80 chance gives 111-120, so the marks set the scale of the chart.
TEST(ShapeCheck, TheMarksSetTheScaleWhereChanceGivesMore)
{
    const DrawHistory history = MakeHistory(36, [](int i) {
        constexpr std::array<int, 10> kFirst = {1, 10, 11, 13, 15, 17, 18, 20, 22, 25};
        DrawRecord draw;
        const int a = kFirst[static_cast<std::size_t>(i % 10)];
        for (int j = 0; j < 6; ++j) {
            draw.numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(a + j);
        }
        return draw;
    });
    const ShapeChart c = ChartOfShapes(history, 6);
    const ShapeTest& sum = c.figures.tests[0];
    double most = 0;
    int fullest = 0;
    for (const ShapeCount& bin : sum.bins) {
        most = std::max(most, bin.expected);
        fullest = std::max(fullest, bin.observed);
    }
    EXPECT_EQ(Observed(sum), (std::vector<int>{4, 4, 4, 4, 4, 4, 3, 3, 3, 3}));
    EXPECT_NEAR(most, 5.80, 0.005);
    ASSERT_GT(most, fullest);
    const std::vector<int>& marks = c.panels[0].markHeights;
    EXPECT_EQ(*std::max_element(marks.begin(), marks.end()), 74);
    for (std::size_t b = 0; b < sum.bins.size(); ++b) {
        EXPECT_EQ(c.panels[0].barHeights[b], static_cast<int>(std::trunc(sum.bins[b].observed * 74 / most))) << b;
    }
    ExpectCharts(PaintOf(history, 6), c);
}

// Below 36 draws the charts stand without their tests, and the verdict says
// the period is too short; a period of blank records alone has no bar.
TEST(ShapeCheck, TooShortPeriods)
{
    const Lines week = PaintOf(BuiltinHistory(), 5);
    ExpectCharts(week, ChartOfShapes(BuiltinHistory(), 5));
    EXPECT_TRUE(HasLine(week, TextLine(10, 6, "0x00007F", "Past Week - 7 Draws")));
    EXPECT_TRUE(
        HasLine(week, TextLine(10, 342, "0x7F7F7F", "Verdict: the period is too short for the tests (n < 36)")));
    for (const std::string& line : LinesStarting(week, "text ")) {
        EXPECT_EQ(line.find("X^2"), std::string::npos) << line;
        EXPECT_EQ(line.find("adjusted"), std::string::npos) << line;
    }
    EXPECT_TRUE(HasLine(week, TextLine(10, 376, kDarkBlue, "a shape is common only because many tickets have it.")));

    const DrawHistory blanks = MakeHistory(200, [](int) { return DrawRecord{}; });
    const ShapeChart none = ChartOfShapes(blanks, 1);
    for (const ShapePanel& panel : none.panels) {
        EXPECT_EQ(std::count(panel.barHeights.begin(), panel.barHeights.end(), 0),
            static_cast<std::ptrdiff_t>(panel.barHeights.size()));
        EXPECT_EQ(panel.markHeights, panel.barHeights);
    }
    const Lines empty = PaintOf(blanks, 1);
    ExpectCharts(empty, none);
    EXPECT_TRUE(BarColumns(empty).empty());
    EXPECT_TRUE(HasLine(empty, TextLine(10, 6, "0x00007F", "Past 6 Months - 0 Draws")));
    EXPECT_TRUE(
        HasLine(empty, TextLine(10, 342, "0x7F7F7F", "Verdict: the period is too short for the tests (n < 36)")));
}

} // namespace
} // namespace lumostake
