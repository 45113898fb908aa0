// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FrequencyAnalyzer.h"
#include "ViewTestSupport.h"
#include "drawing/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::RecordPaint;
using testing::StubServices;

// Checks the frequency analyzer from two sides: the drawing calls it makes when painted, compared
// as text lines, and the figures behind them, compared as values. The fixture keeps one program
// state and a view made on it; a paint stores the period in that state and then records the view,
// so a test can change the state between two paints. Small helpers turn numbers, counts and
// heights into expected trace lines, which mostly have to match in order as well as in content.
// Tests that need special counts overwrite rows of the recent draws first.
struct FrequencyWindow {
    explicit FrequencyWindow(ProgramState initial = BuiltinState())
        : state(std::move(initial))
    {
    }

    std::vector<std::string> Paint(int period)
    {
        // The period reaches the view through the state, since the view already exists and
        // painting takes no argument. It must be stored before the recording, or the trace would
        // show the earlier choice.
        state.periodChoice = static_cast<std::int16_t>(period);
        return RecordPaint(*view);
    }

    ProgramState state;
    StubServices services;
    // Has to stay below state and services: members are initialised in declaration order and this
    // initializer uses both. Destruction runs in reverse, so the view goes first.
    std::unique_ptr<View> view = MakeFrequencyAnalyzer({state, services, kFrequencyAnalyzerKind});
};

// Gives the position of the first equal line, or lines.size() when there is none, so a result
// equal to the size means "absent" and is no valid index.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// A tick ends at x 39, just left of the value axis. It starts at 35 beside a labelled value and at
// 37 otherwise.
std::string Tick(int x, int y)
{
    return "line " + std::to_string(x) + " " + std::to_string(y) + " 39 " + std::to_string(y) + " solid 1 0x7F007F";
}

// Bars stand 16 pixels apart, from x 60 for number 1 to x 620 for number 36, and rise from y 355
// to top. A top of 356 is the stub of a number at the lowest count.
std::string Bar(int number, int top)
{
    const std::string x = std::to_string(16 * number + 44);
    return "line " + x + " 355 " + x + " " + std::to_string(top) + " solid 3 0x7F007F";
}

// y is the top of the text, 8 pixels above the tick it belongs to. The value is padded to three
// characters, so 22 becomes " 22".
std::string ValueText(int y, int value)
{
    return "text 8 " + std::to_string(y) + " 0x7F0000 \"" + RightAligned(value, 3) + "\"";
}

// The lines from the first tick to the end: ticks, the baseline value and the bars.
std::vector<std::string> AfterTitle(const std::vector<std::string>& lines)
{
    // The 76 skipped lines are the frame, the base line, 72 label characters (36 numbers, two
    // each), the value axis and the title. The trace must hold at least that many.
    return {lines.begin() + 76, lines.end()};
}

TEST(FrequencyAnalyzer, OpensWithFrameAxesLabelsAndTitle)
{
    FrequencyWindow window;
    const auto lines = window.Paint(1);
    ASSERT_GT(lines.size(), 76u);
    EXPECT_EQ(lines[0], "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_EQ(lines[1], "line 38 357 630 357 solid 3 0x007F00");
    // Each label is written downwards, one character a call.
    EXPECT_EQ(lines[2], "text 56 363 0x00FFFF \" \"");
    EXPECT_EQ(lines[3], "text 56 376 0x00FFFF \"1\"");
    // Number n takes trace entries 2n and 2n + 1, so 10 is found at 20 and 21. Its x is 16n + 40:
    // 200 here, 4 pixels left of its bar.
    EXPECT_EQ(lines[20], "text 200 363 0x00FFFF \"1\"");
    EXPECT_EQ(lines[21], "text 200 376 0x00FFFF \"0\"");
    EXPECT_EQ(lines[72], "text 616 363 0x00FFFF \"3\"");
    EXPECT_EQ(lines[73], "text 616 376 0x00FFFF \"6\"");
    EXPECT_EQ(lines[74], "line 40 5 40 356 solid 3 0x007F00");
    EXPECT_EQ(lines[75], "text 425 5 0x00007F \"Past 6 Months - 182 Draws\"");
}

TEST(FrequencyAnalyzer, SixMonthsTicksRunFrom23To44WithTheEvenValuesLabelled)
{
    FrequencyWindow window;
    const auto lines = AfterTitle(window.Paint(1));
    std::vector<std::string> expected;
    for (int value = 23; value <= 44; ++value) {
        // k is the distance from the lowest count, 22, and each step is 15 pixels. Value 24 gives
        // k = 2: label at y 317, then a long tick at y 325. The label comes before its tick in the
        // trace.
        const int k = value - 22;
        if (value % 2 == 0) {
            expected.push_back(ValueText(347 - 15 * k, value));
            expected.push_back(Tick(35, 355 - 15 * k));
        } else {
            expected.push_back(Tick(37, 355 - 15 * k));
        }
    }
    // The lowest count is written after all ticks, at y 350 and not at the 347 that k = 0 would
    // give, and it gets no tick.
    expected.push_back("text 8 350 0x7F0000 \" 22\"");
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    // Literal lines pin the helpers themselves; without them a mistake in Tick or ValueText could
    // hide behind a matching mistake in the drawing.
    EXPECT_EQ(expected[0], "line 37 340 39 340 solid 1 0x7F007F");
    EXPECT_EQ(expected[2], "line 35 325 39 325 solid 1 0x7F007F");
    EXPECT_EQ(expected.back(), "text 8 350 0x7F0000 \" 22\"");
}

TEST(FrequencyAnalyzer, SixMonthsBarsStandAtTheirCountsFromRightToLeft)
{
    // Entry 0 is a filler so that a number is its own index.
    constexpr std::array<int, 37> kCounts = {0, 26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22,
        24, 29, 26, 33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    FrequencyWindow window;
    const auto lines = window.Paint(1);
    // The baseline value is the last line before the bars. If it is missing, first becomes size +
    // 1 and the assertion below stops the test before the range is built.
    const std::size_t first = IndexOf(lines, "text 8 350 0x7F0000 \" 22\"") + 1;
    ASSERT_LT(first, lines.size());
    std::vector<std::string> expected;
    for (int i = 36; i >= 1; --i) {
        const int x = 16 * i + 44;
        // A count of 44 gives 355 - 22 * 15 = 25. The lowest count would give 355, a line without
        // length, so it is expected as a stub down to 356.
        const int top
            = kCounts[static_cast<std::size_t>(i)] == 22 ? 356 : 355 - (kCounts[static_cast<std::size_t>(i)] - 22) * 15;
        expected.push_back("line " + std::to_string(x) + " 355 " + std::to_string(x) + " " + std::to_string(top)
            + " solid 3 0x7F007F");
        // The dotted guide line runs from the value axis to the top of the bar just drawn; a stub
        // has none.
        if (kCounts[static_cast<std::size_t>(i)] != 22) {
            expected.push_back("line 41 " + std::to_string(top) + " " + std::to_string(x) + " " + std::to_string(top)
                + " dot 1 0xFF00FF");
        }
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(first), lines.end()), expected);
    // Number 4 is the highest, 15 and 18 the lowest.
    EXPECT_NE(IndexOf(lines, "line 108 355 108 25 solid 3 0x7F007F"), lines.size());
    // The line right after the stub of 18 is already the bar of 17 (count 32, top 355 - 10 * 15 =
    // 205), which shows that no guide line came between. The same holds for 15 and 14 below.
    EXPECT_EQ(
        lines[IndexOf(lines, "line 332 355 332 356 solid 3 0x7F007F") + 1], "line 316 355 316 205 solid 3 0x7F007F");
    EXPECT_EQ(
        lines[IndexOf(lines, "line 284 355 284 356 solid 3 0x7F007F") + 1], "line 268 355 268 265 solid 3 0x7F007F");
}

// In the table that uses this, barScale is the pixels per count: 331 divided by highest - lowest,
// rounded down. For 8 to 21 that is 331 / 13 = 25.
struct PeriodCase {
    int period;
    const char* title;
    int lowest;
    int highest;
    int barScale;
};

TEST(FrequencyAnalyzer, ShorterPeriodsScaleTheirRange)
{
    const PeriodCase cases[] = {
        {2, "Past 3 Months - 91 Draws", 8, 21, 25},
        {3, "Past 6 Weeks - 42 Draws", 2, 12, 33},
        {4, "Past 3 Weeks - 21 Draws", 0, 7, 47},
        {5, "Past Week - 7 Draws", 0, 4, 82},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.period);
        FrequencyWindow window;
        const auto lines = window.Paint(c.period);
        EXPECT_EQ(lines[75], std::string("text 425 5 0x00007F \"") + c.title + "\"");
        // labelStep 1: every tick is labelled, and the ticks end at the highest count.
        std::vector<std::string> expected;
        for (int k = 1; k <= c.highest - c.lowest; ++k) {
            expected.push_back(ValueText(347 - k * c.barScale, c.lowest + k));
            expected.push_back(Tick(35, 355 - k * c.barScale));
        }
        expected.push_back(ValueText(350, c.lowest));
        const auto after = AfterTitle(lines);
        ASSERT_GE(after.size(), expected.size());
        EXPECT_EQ(
            std::vector<std::string>(after.begin(), after.begin() + static_cast<long>(expected.size())), expected);
        // The top for the highest count, for example 355 - 13 * 25 = 30 for three months. The
        // search below accepts any number at that height, because the table doesn't say which
        // number leads.
        const int top = 355 - (c.highest - c.lowest) * c.barScale;
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const std::string& line) {
            for (int i = 1; i <= 36; ++i) {
                if (line == Bar(i, top)) {
                    return true;
                }
            }
            return false;
        }));
    }
}

TEST(FrequencyAnalyzer, NumbersNotDrawnInTheWeekGetStubsWithoutGuideLines)
{
    FrequencyWindow window;
    const auto lines = window.Paint(5);
    int stubs = 0;
    for (int i = 1; i <= 36; ++i) {
        const std::size_t at = IndexOf(lines, Bar(i, 356));
        if (at < lines.size()) {
            ++stubs;
            // A guide line would follow its bar directly, so only the next line matters. Number 1
            // is drawn last, and its bar may have no next line.
            if (at + 1 < lines.size()) {
                EXPECT_FALSE(lines[at + 1].ends_with("dot 1 0xFF00FF")) << lines[at];
            }
        }
    }
    EXPECT_EQ(stubs, 11);
    EXPECT_NE(IndexOf(lines, "text 8 350 0x7F0000 \"  0\""), lines.size());
}

// Rows 141..182 hold the six sets {1..6}, {7..12}, ... in turn, so every
// number is drawn exactly 7 times in the 42-draw period.
ProgramState EqualCountsState()
{
    ProgramState state = BuiltinState();
    for (int r = 141; r <= 182; ++r) {
        // Row 141 takes set 0, row 146 set 5 and row 147 set 0 again; 42 rows give each of the six
        // sets 7 turns. Earlier rows keep their built-in draws, which the 42-draw period doesn't
        // reach.
        const int set = (r - 141) % 6;
        for (int j = 0; j < 6; ++j) {
            state.recentDraws.Row(r).numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(6 * set + j + 1);
        }
    }
    return state;
}

TEST(FrequencyAnalyzer, EqualCountsScaleAsARangeOfOne)
{
    FrequencyWindow window(EqualCountsState());
    const auto after = AfterTitle(window.Paint(3));
    // The range is 0 but is scaled as 1, so the single tick is for 8, one above the shared count,
    // 331 pixels up at y 24. With every count equal to the lowest, all 36 bars are stubs.
    std::vector<std::string> expected = {ValueText(16, 8), Tick(35, 24), ValueText(350, 7)};
    for (int i = 36; i >= 1; --i) {
        expected.push_back(Bar(i, 356));
    }
    EXPECT_EQ(after, expected);
}

TEST(FrequencyAnalyzer, TicksContinueAboveTheHighestCount)
{
    // Numbers 1..6 in 63 draws, 7..30 in 24, 31..36 in 23: a range of 40,
    // barScale 8, labelStep 3 and 41 ticks, the last one for 64.
    ProgramState state = BuiltinState();
    for (int r = 1; r <= 182; ++r) {
        // Set 0 fills rows 1 to 39. The other 143 rows cycle through the six sets, 23 full rounds
        // and 5 more, so set 0 reaches 39 + 24 = 63 and set 5 stays at 23.
        const int set = r <= 39 ? 0 : (r - 40) % 6;
        for (int j = 0; j < 6; ++j) {
            state.recentDraws.Row(r).numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(6 * set + j + 1);
        }
    }
    FrequencyWindow window(std::move(state));
    const auto after = AfterTitle(window.Paint(1));
    const std::size_t lowestAt = IndexOf(after, ValueText(350, 23));
    ASSERT_LT(lowestAt, after.size());
    // Only ticks start with "line " in this stretch; the labels between them start with "text" and
    // are left out.
    const long ticks = std::count_if(after.begin(), after.begin() + static_cast<long>(lowestAt),
        [](const std::string& line) { return line.starts_with("line "); });
    EXPECT_EQ(ticks, 41);
    EXPECT_EQ(after[0], ValueText(339, 24));
    EXPECT_EQ(after[1], Tick(35, 347));
    // The 41st tick is at 355 - 41 * 8 = 27. It is short because 64 is no multiple of the label
    // step 3, while 24 above is one.
    EXPECT_EQ(after[lowestAt - 1], Tick(37, 27));
    EXPECT_NE(IndexOf(after, Bar(1, 35)), after.size());
}

TEST(FrequencyAnalyzer, TheDrawBeingEnteredIsNotCounted)
{
    FrequencyWindow window;
    const auto before = window.Paint(5);
    // Written into the state the view already uses, so the second paint would differ if the entry
    // row were counted. In the seven-draw period six extra numbers would show clearly.
    window.state.recentDraws.Row(RecentDraws::kEntryRow).numbers = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(window.Paint(5), before);
}

// ---- The figures, as values ----

TEST(FrequencyFigures, TheSixMonthsOfTheBuiltInHistory)
{
    const ProgramState state = BuiltinState();
    const FrequencyFigures f = CountFrequencies(state.recentDraws, 1);
    const std::array<int, 36> counts = {26, 35, 28, 44, 28, 25, 31, 32, 25, 28, 32, 25, 32, 28, 22, 30, 32, 22, 24, 29,
        26, 33, 29, 37, 35, 31, 29, 30, 35, 41, 35, 29, 31, 23, 31, 39};
    EXPECT_EQ(f.counts, counts);
    EXPECT_EQ(f.firstRow, 1);
    EXPECT_EQ(f.highestCount, 44);
    EXPECT_EQ(f.lowestCount, 22);
    EXPECT_EQ(f.barScale, 15);
    EXPECT_EQ(f.labelStep, 2);
    // 22 marks for the values 23 to 44 at y 340 up to 25, the even ones labelled.
    ASSERT_EQ(f.axis.size(), 22u);
    // A mark holds the value, its height in pixels above y 355 and whether it is labelled: 23 is
    // 15 pixels up, at y 340, without a label.
    EXPECT_EQ(f.axis.front(), (AxisMark{23, 15, false}));
    EXPECT_EQ(f.axis[1], (AxisMark{24, 30, true}));
    EXPECT_EQ(f.axis.back(), (AxisMark{44, 330, true}));
    // Number 4 reaches y 25; 15 and 18 are stubs without guide lines.
    EXPECT_EQ(f.bars.heights[3], 330);
    EXPECT_TRUE(f.bars.guided[3]);
    for (int n : {15, 18}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f.bars.heights[static_cast<std::size_t>(n - 1)], 0);
        EXPECT_FALSE(f.bars.guided[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_EQ(f.bars.omitted, 0);
}

TEST(FrequencyFigures, EveryPeriodOfTheBuiltInHistory)
{
    const struct {
        int period;
        int firstRow;
        int highest;
        int lowest;
        int barScale;
        int labelStep;
        int marks;
        int notDrawn;
    } cases[] = {
        {1, 1, 44, 22, 15, 2, 22, 0},
        {2, 92, 21, 8, 25, 1, 13, 0},
        {3, 141, 12, 2, 33, 1, 10, 0},
        {4, 162, 7, 0, 47, 1, 7, 4},
        {5, 176, 4, 0, 82, 1, 4, 11},
    };
    const ProgramState state = BuiltinState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const FrequencyFigures f = CountFrequencies(state.recentDraws, c.period);
        EXPECT_EQ(f.firstRow, c.firstRow);
        EXPECT_EQ(f.highestCount, c.highest);
        EXPECT_EQ(f.lowestCount, c.lowest);
        EXPECT_EQ(f.barScale, c.barScale);
        EXPECT_EQ(f.labelStep, c.labelStep);
        EXPECT_EQ(f.axis.size(), static_cast<std::size_t>(c.marks));
        // Six numbers a draw.
        int total = 0;
        for (int count : f.counts) {
            total += count;
        }
        // The period ends at row 182, so it covers 183 - firstRow draws: from row 176 that is 7
        // draws and 42 numbers. A lost or doubly counted number would break this sum.
        EXPECT_EQ(total, 6 * (183 - c.firstRow));
        EXPECT_EQ(std::count(f.counts.begin(), f.counts.end(), 0), c.notDrawn);
    }
}

TEST(FrequencyFigures, EqualCountsAndAWideRange)
{
    // Every number 7 times in the 42 draws: scaled as a range of 1.
    const FrequencyFigures equal = CountFrequencies(EqualCountsState().recentDraws, 3);
    EXPECT_EQ(equal.highestCount, 7);
    EXPECT_EQ(equal.lowestCount, 7);
    EXPECT_EQ(equal.barScale, 331);
    EXPECT_EQ(equal.labelStep, 1);
    EXPECT_EQ(equal.axis, (std::vector<AxisMark>{{8, 331, true}}));
    EXPECT_EQ(std::count(equal.bars.guided.begin(), equal.bars.guided.end(), true), 0);

    // A range of 40: barScale 8, labelStep 3 and 41 marks, one above the highest count.
    ProgramState state = BuiltinState();
    for (int r = 1; r <= 182; ++r) {
        const int set = r <= 39 ? 0 : (r - 40) % 6;
        for (int j = 0; j < 6; ++j) {
            state.recentDraws.Row(r).numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(6 * set + j + 1);
        }
    }
    const FrequencyFigures wide = CountFrequencies(state.recentDraws, 1);
    EXPECT_EQ(wide.highestCount, 63);
    EXPECT_EQ(wide.lowestCount, 23);
    EXPECT_EQ(wide.barScale, 8);
    EXPECT_EQ(wide.labelStep, 3);
    ASSERT_EQ(wide.axis.size(), 41u);
    // 41 * 8 = 328 pixels, above the highest bar at 40 * 8 = 320.
    EXPECT_EQ(wide.axis.back(), (AxisMark{64, 328, false}));
    EXPECT_EQ(wide.bars.heights[0], 320);
}

TEST(FrequencyFigures, BlankDrawsAndTheDrawBeingEnteredCountForNoNumber)
{
    ProgramState state = BuiltinState();
    const FrequencyFigures before = CountFrequencies(state.recentDraws, 5);
    state.recentDraws.Row(RecentDraws::kEntryRow).numbers = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CountFrequencies(state.recentDraws, 5).counts, before.counts);
    state.recentDraws.Row(182) = DrawRecord{};
    const FrequencyFigures blank = CountFrequencies(state.recentDraws, 5);
    int total = 0;
    for (int count : blank.counts) {
        total += count;
    }
    // Blanking one of the seven draws takes 6 from 42. The total would be 42 again if the period
    // reached back for another draw to replace the blank one, and the entry row, still filled,
    // adds nothing either.
    EXPECT_EQ(total, 36);
}

} // namespace
} // namespace lumostake
