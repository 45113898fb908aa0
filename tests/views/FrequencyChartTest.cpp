// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FrequencyChart.h"
#include "ViewTestSupport.h"
#include "views/DrawDateSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::ParseSegment;
using testing::RecordInternal;
using testing::RecordPaint;
using testing::Segment;
using testing::StubServices;

// The chart as the kind 5 window opens it: the draw picked there with
// command (1028 "First Entered Draw" or 1029 "Last Entered Draw") and shown,
// then "View Chart".
std::vector<std::string> ChartOf(ProgramState& state, int command)
{
    StubServices services;
    state.activeKind = kSelectChartDateKind;
    auto selector = MakeDrawDateSelector({state, services, kSelectChartDateKind});
    selector->Command(command);
    // Both windows share one state, and showing the draw is what leaves the pick in
    // state.selectedDraw for the chart. The chart must therefore be made and painted after this
    // step.
    RecordInternal(*selector, command::kShowSelectedDraw);
    state.activeKind = kFrequencyChartKind;
    auto chart = MakeFrequencyChart({state, services, kFrequencyChartKind});
    return RecordPaint(*chart);
}

// The built-in history with the draws from index 0 on replaced.
ProgramState StateWithFirstDraws(const std::vector<DrawRecord>& draws)
{
    ProgramState state = BuiltinState();
    // The bytes are copied out, patched and handed to a new DrawHistory. Draws beyond the replaced
    // ones stay as built in, so a caller has to select a draw within its own list to keep them out
    // of the counts.
    std::vector<std::uint8_t> bytes(state.history.Bytes().begin(), state.history.Bytes().end());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // A record is 6 bytes and draw index 0 sits at record kFirstHistoryRecord, so the index is
        // shifted by that constant before it is turned into a byte offset.
        std::copy(draws[i].numbers.begin(), draws[i].numbers.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>((DrawHistory::kFirstHistoryRecord + i) * 6));
    }
    state.history = DrawHistory(std::move(bytes));
    return state;
}

// The bar of number n stands at x = 16n + 44 on y 355. A top of 356 stands for a count equal to
// the lowest one.
std::string Bar(int n, int top)
{
    return "line " + std::to_string(16 * n + 44) + " 355 " + std::to_string(16 * n + 44) + " " + std::to_string(top)
        + " solid 3 0x7F007F";
}

// Drawn at the height of the bar's top, from just right of the value axis to the bar itself.
std::string Guide(int n, int top)
{
    return "line 41 " + std::to_string(top) + " " + std::to_string(16 * n + 44) + " " + std::to_string(top)
        + " dot 1 0xFF00FF";
}

// The bars from 36 down to 1: full height (y 24) with a guide line for the
// numbers in tall, a one-pixel stub for the others.
std::vector<std::string> Bars(const std::vector<int>& tall)
{
    std::vector<std::string> lines;
    // The order matters because traces are compared line by line: the chart draws number 36 first,
    // and each guide line directly follows its own bar.
    for (int n = 36; n >= 1; --n) {
        if (std::find(tall.begin(), tall.end(), n) != tall.end()) {
            lines.push_back(Bar(n, 24));
            lines.push_back(Guide(n, 24));
        } else {
            lines.push_back(Bar(n, 356));
        }
    }
    return lines;
}

// Everything after the value axis line (index 79 of the trace).
std::vector<std::string> AfterAxis(const std::vector<std::string>& trace)
{
    // The 80 skipped lines are the frame, the base line, 72 label characters, five texts and the
    // value axis. Callers need a trace of at least that length.
    return {trace.begin() + 80, trace.end()};
}

TEST(FrequencyChart, TheFirstDrawAlone)
{
    ProgramState state = BuiltinState();
    const auto trace = ChartOf(state, 1028);
    // Checks the selector's part first: if another draw had been picked, every count and date
    // below would differ for a reason outside the chart.
    ASSERT_EQ(state.selectedDraw, 0);
    ASSERT_GE(trace.size(), 80u);

    EXPECT_EQ(trace[0], "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_EQ(trace[1], "line 38 357 630 357 solid 3 0x007F00");
    // Each label as two characters stacked, a blank above a one-digit number.
    EXPECT_EQ(trace[2], "text 56 363 0x00FFFF \" \"");
    EXPECT_EQ(trace[3], "text 56 376 0x00FFFF \"1\"");
    EXPECT_EQ(trace[20], "text 200 363 0x00FFFF \"1\"");
    EXPECT_EQ(trace[21], "text 200 376 0x00FFFF \"0\"");
    EXPECT_EQ(trace[72], "text 616 363 0x00FFFF \"3\"");
    EXPECT_EQ(trace[73], "text 616 376 0x00FFFF \"6\"");
    const std::vector<std::string> texts = {
        "text 50 5 0x7F0000 \"Number of Times Numbers Drawn\"",
        "text 5 395 0x7F0000 \"From:\"",
        "text 22 415 0x7F0000 \"To:\"",
        "text 51 395 0xFF0000 \"Monday February 4, 1991\"",
        "text 51 415 0xFF0000 \"Monday February  4, 1991      (1 Draw)\"",
        "line 40 5 40 356 solid 3 0x007F00",
    };
    // The two dates are formatted differently. "From" has a single space before the day, while
    // "To" pads the day to two characters and the whole date to 30, so that the draw count starts
    // in a fixed column.
    EXPECT_EQ(std::vector<std::string>(trace.begin() + 74, trace.begin() + 80), texts);

    // barScale 331: one pass of the axis loop, value 1 at 331 pixels.
    std::vector<std::string> expected = {
        "text 3 16 0x7F007F \"   1\"",
        "line 35 24 39 24 solid 1 0x7F007F",
        "text 3 355 0x7F007F \"   0\"",
    };
    // These six are the numbers of draw 0. With counts of only 0 and 1 they reach the full 331
    // pixels, y 24, and the other thirty are stubs.
    const auto bars = Bars({2, 3, 8, 10, 26, 29});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(AfterAxis(trace), expected);
}

TEST(FrequencyChart, TheWholeBuiltInHistory)
{
    ProgramState state = BuiltinState();
    const auto trace = ChartOf(state, 1029);
    ASSERT_EQ(state.selectedDraw, 2214);
    EXPECT_EQ(trace.at(78), "text 51 415 0xFF0000 \"Wednesday February 26, 1997   (2215 Draws)\"");

    // highestCount 409, lowestCount 324, barScale 331/85, labelStep 5.
    const auto rest = AfterAxis(trace);
    std::vector<std::string> labels;
    int ticks = 0;
    int longTicks = 0;
    std::size_t i = 0;
    // Sorts the axis part into labels and ticks and stops at the baseline value. That line also
    // starts with "text 3 ", so the loop condition has to catch it before the label test does.
    for (; i < rest.size() && !rest[i].starts_with("text 3 355 "); ++i) {
        if (rest[i].starts_with("text 3 ")) {
            labels.push_back(rest[i]);
            continue;
        }
        const Segment tick = ParseSegment(rest[i]);
        EXPECT_TRUE(tick.x1 == 35 || tick.x1 == 37) << rest[i];
        EXPECT_EQ(tick.x2, 39) << rest[i];
        EXPECT_EQ(tick.y1, tick.y2) << rest[i];
        EXPECT_EQ(tick.pen, "solid 1 0x7F007F") << rest[i];
        ++ticks;
        if (tick.x1 == 35) {
            ++longTicks;
            // Right after its label, 8 pixels below the label's top.
            ASSERT_GT(i, 0u);
            // The label is drawn just before its long tick. For 325 the tick is at y 352 and the
            // label's top at 344.
            EXPECT_TRUE(rest[i - 1].starts_with("text 3 " + std::to_string(tick.y1 - 8) + " ")) << rest[i - 1];
        }
    }
    // One tick for each value from 325 to 410, one more than the highest count of 409. Every fifth
    // is labelled, which makes 18.
    EXPECT_EQ(ticks, 86);
    EXPECT_EQ(longTicks, 18);
    ASSERT_EQ(labels.size(), 18u);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_TRUE(labels[k].ends_with("\" " + std::to_string(325 + 5 * k) + "\"")) << labels[k];
    }
    EXPECT_EQ(labels[0], "text 3 344 0x7F007F \" 325\""); // 3 pixels above the base line
    EXPECT_EQ(labels[1], "text 3 324 0x7F007F \" 330\""); // 23
    EXPECT_EQ(labels[2], "text 3 305 0x7F007F \" 335\""); // 42
    EXPECT_EQ(labels[17], "text 3 13 0x7F007F \" 410\""); // 334
    ASSERT_LT(i, rest.size());
    EXPECT_EQ(rest[i], "text 3 355 0x7F007F \" 324\"");

    const std::vector<std::string> bars(rest.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest.end());
    // Finds a number's bar by its x and its start at y 355. Guide lines start at x 41, so they
    // can't be taken for a bar. The result is bars.end() when there is none, hence the assertions
    // before each use.
    auto at = [&](int n) {
        return std::find_if(bars.begin(), bars.end(),
            [&](const std::string& line) { return line.starts_with("line " + std::to_string(16 * n + 44) + " 355 "); });
    };
    ASSERT_NE(at(4), bars.end());
    EXPECT_EQ(*at(4), Bar(4, 24));
    EXPECT_EQ(*(at(4) + 1), Guide(4, 24));
    // Both numbers share the lowest count, 324, so each is a stub and the next line must not be a
    // guide line.
    for (int n : {3, 19}) {
        ASSERT_NE(at(n), bars.end());
        EXPECT_EQ(*at(n), Bar(n, 356));
        EXPECT_FALSE(at(n) + 1 != bars.end() && (at(n) + 1)->starts_with("line 41 ")) << n;
    }
    // 36 bars and a guide line for each of the 34 numbers above the lowest.
    EXPECT_EQ(bars.size(), 36u + 34u);
    EXPECT_TRUE(bars.front().starts_with("line 620 355 620 ")) << bars.front(); // number 36 first
}

TEST(FrequencyChart, BlankRecordsAddToNoBar)
{
    // Draw 1 blank: two draws are counted, the bars are those of draw 0.
    ProgramState state = StateWithFirstDraws({DrawRecord{{2, 3, 8, 10, 26, 29}}, DrawRecord{}});
    StubServices services;
    // Sets the selection directly instead of going through the selector. The index is inclusive,
    // so 1 means the draws 0 and 1.
    state.selectedDraw = 1;
    auto chart = MakeFrequencyChart({state, services, kFrequencyChartKind});
    const auto trace = RecordPaint(*chart);
    ASSERT_GE(trace.size(), 80u);
    EXPECT_EQ(trace[78], "text 51 415 0xFF0000 \"Tuesday February  5, 1991     (2 Draws)\"");
    std::vector<std::string> expected = {
        "text 3 16 0x7F007F \"   1\"",
        "line 35 24 39 24 solid 1 0x7F007F",
        "text 3 355 0x7F007F \"   0\"",
    };
    const auto bars = Bars({2, 3, 8, 10, 26, 29});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(AfterAxis(trace), expected);
}

TEST(FrequencyChart, EqualCountsAreScaledAsARangeOfOne)
{
    // Six draws holding every number once: all 36 counts are 1.
    std::vector<DrawRecord> draws;
    // first takes the values 1, 7, 13, 19, 25 and 31, so the six draws cover 1 to 36 without
    // overlap.
    for (std::uint8_t first = 1; first <= 31; first += 6) {
        draws.push_back(DrawRecord{{first, static_cast<std::uint8_t>(first + 1), static_cast<std::uint8_t>(first + 2),
            static_cast<std::uint8_t>(first + 3), static_cast<std::uint8_t>(first + 4),
            static_cast<std::uint8_t>(first + 5)}});
    }
    ProgramState state = StateWithFirstDraws(draws);
    StubServices services;
    // Index 5 is the last of the six replaced draws. A higher one would bring in built-in draws
    // and make the counts unequal.
    state.selectedDraw = 5;
    auto chart = MakeFrequencyChart({state, services, kFrequencyChartKind});
    const auto trace = RecordPaint(*chart);
    std::vector<std::string> expected = {
        "text 3 16 0x7F007F \"   2\"",
        "line 35 24 39 24 solid 1 0x7F007F",
        "text 3 355 0x7F007F \"   1\"",
    };
    // No number stands above the lowest count, so there are 36 stubs and no guide line. The axis
    // still gets one tick, for 2, since a range of 0 is scaled as 1.
    const auto bars = Bars({});
    expected.insert(expected.end(), bars.begin(), bars.end());
    EXPECT_EQ(AfterAxis(trace), expected);
}

// ---- The figures, as values ----

TEST(FrequencyChartFigures, TheFirstDrawAlone)
{
    // The second argument is the index of the last draw counted, so 0 gives one draw and the
    // singular "(1 Draw)".
    const FrequencyChartFigures f = CountThrough(BuiltinState().history, 0);
    std::array<int, 36> counts{};
    for (int n : {2, 3, 8, 10, 26, 29}) {
        // counts is indexed from 0, so number n is entry n - 1; likewise heights[1] below belongs
        // to number 2.
        counts[static_cast<std::size_t>(n - 1)] = 1;
    }
    EXPECT_EQ(f.counts, counts);
    EXPECT_EQ(f.highestCount, 1);
    EXPECT_EQ(f.lowestCount, 0);
    EXPECT_EQ(f.barScale, 331);
    EXPECT_EQ(f.labelStep, 1);
    EXPECT_EQ(f.axis, (std::vector<AxisMark>{{1, 331, true}}));
    EXPECT_EQ(f.bars.heights[1], 331);
    EXPECT_EQ(f.bars.heights[0], 0);
    EXPECT_EQ(f.countText, "Monday February  4, 1991      (1 Draw)");
}

TEST(FrequencyChartFigures, TheWholeBuiltInHistory)
{
    const FrequencyChartFigures f = CountThrough(BuiltinState().history, 2214);
    EXPECT_EQ(f.highestCount, 409);
    EXPECT_EQ(f.counts[3], 409);
    EXPECT_EQ(f.lowestCount, 324);
    EXPECT_EQ(f.counts[2], 324);
    EXPECT_EQ(f.counts[18], 324);
    // The scale here keeps its fraction, about 3.894 pixels per count. Rounded down to 3, the 85
    // steps would reach only 255 pixels instead of 331.
    EXPECT_DOUBLE_EQ(f.barScale, 331.0 / 85);
    EXPECT_EQ(f.labelStep, 5);
    // 86 marks, the values 325 to 410 at 3, 7, 11, ... 334 pixels; every fifth labelled.
    ASSERT_EQ(f.axis.size(), 86u);
    // Each height is the distance from 324 times the scale, cut to whole pixels only at the end: 1
    // step gives 3.89, so 3; 11 steps give 42.8, so 42; 86 steps give 334.9, so 334. Adding up
    // rounded steps would drift away from these values.
    EXPECT_EQ(f.axis.front(), (AxisMark{325, 3, true}));
    EXPECT_EQ(f.axis[1], (AxisMark{326, 7, false}));
    EXPECT_EQ(f.axis[5], (AxisMark{330, 23, true}));
    EXPECT_EQ(f.axis[10], (AxisMark{335, 42, true}));
    EXPECT_EQ(f.axis.back(), (AxisMark{410, 334, true}));
    EXPECT_EQ(f.bars.heights[3], 331);
    EXPECT_EQ(f.bars.heights[2], 0);
    EXPECT_FALSE(f.bars.guided[18]);
    EXPECT_EQ(f.countText, "Wednesday February 26, 1997   (2215 Draws)");
}

TEST(FrequencyChartFigures, BlankRecordsAreCountedAsDrawsButAddToNoNumber)
{
    // From index 1625 on the built-in history holds blanks.
    const DrawHistory history = BuiltinState().history;
    const FrequencyChartFigures before = CountThrough(history, 1624);
    const FrequencyChartFigures blank = CountThrough(history, 1625);
    // The blank at index 1625 leaves all 36 counts as they were, yet the text below says 1626
    // draws: the draw count follows from the index, not from the numbers found.
    EXPECT_EQ(blank.counts, before.counts);
    EXPECT_EQ(blank.countText, "Tuesday July 18, 1995         (1626 Draws)");
}

} // namespace
} // namespace lumostake
