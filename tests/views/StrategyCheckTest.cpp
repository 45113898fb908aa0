// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StrategyCheck.h"

#include "ViewTestSupport.h"
#include "drawing/TextFormat.h"
#include "support/HandMadeHistory.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Block;
using testing::BuiltinHistory;
using testing::BuiltinState;
using testing::HasLine;
using testing::LinesStarting;
using testing::MakeHistory;
using testing::RecordPaint;
using testing::StrategyHistory;
using testing::StubServices;
using testing::TextLine;

using Lines = std::vector<std::string>;

constexpr TicketSelection kOneToSix{1, 2, 3, 4, 5, 6};

// The paint of the strategy check on a history, with the ticket the ticket
// check keeps (none for an empty one).
Lines PaintOf(DrawHistory history, const TicketSelection& ticket = {})
{
    ProgramState state = BuiltinState();
    state.history = std::move(history);
    state.activeKind = kStrategyCheckKind;
    if (ticket != TicketSelection{}) {
        state.Kept<TicketSelection>(kTicketCheckKind) = ticket;
    }
    StubServices services;
    const std::unique_ptr<View> view = MakeStrategyCheck({state, services, kStrategyCheckKind});
    return RecordPaint(*view);
}

// The lines of the chart in one colour, from x 41 on (the table's samples
// stand further left, its rule is dark blue).
Lines ChartLinesIn(const Lines& trace, const std::string& color)
{
    Lines chart;
    for (const std::string& line : LinesStarting(trace, "line ")) {
        const testing::Segment segment = testing::ParseSegment(line);
        if (segment.x1 >= 41 && segment.pen == "solid 1 " + color) {
            chart.push_back(line);
        }
    }
    return chart;
}

// The hand-made history of the figures' tests: days played 182, 183 and 185
// (184 is blank), the matches of each rule on them known by hand:
//   hot 2 2 2, cold 1 0 2, overdue 3 4 1, gap 3 6 1, repeat 0 0 1, and the
//   ticket 1..6 1 0 1;
// so the running excess of hot is 1 2 3, of cold 0 -1 0, of overdue 2 5 5,
// of gap 2 7 7, of repeat -1 -2 -2, of the ticket 0 -1 -1. The largest, 7,
// is wider than the band on the last day, 2 sqrt(15/7) = 2.93: 67 / 7
// pixels a match. The four records 182..185 take 146 columns each: the days
// stand at x 44, 190 and 482.
TEST(StrategyCheck, TheChartOfAHandMadeHistory)
{
    const StrategyChart c = ChartOfStrategies(StrategyHistory(), DrawRecord{kOneToSix});
    EXPECT_DOUBLE_EQ(c.scale, 67.0 / 7.0);
    EXPECT_EQ(c.axisX, 40);
    EXPECT_EQ(c.left, 44);
    EXPECT_EQ(c.columns, 584);
    // A mark at every match, written at every second.
    EXPECT_EQ(c.axis.labelStep, 2);
    ASSERT_EQ(c.axis.marks.size(), 15U);
    EXPECT_EQ(c.axis.marks.front(), (AxisMark{-7, -67, false}));
    EXPECT_EQ(c.axis.marks[1], (AxisMark{-6, -57, true}));
    EXPECT_TRUE(c.years.empty());

    // y = 304 - trunc(e x 67 / 7): 1 -> 295, 2 -> 285, 3 -> 276, 5 -> 257,
    // 7 -> 237, -1 -> 313, -2 -> 323. Each column's vertical line reaches
    // from the excess the line came with (0 before the first day) over the
    // column's own; sloped lines cross the columns without days.
    ASSERT_EQ(c.lines.size(), 6U);
    EXPECT_EQ(c.lines[0],
        (std::vector<ChartLine>{{44, 295, 44, 305}, {44, 295, 190, 285}, {190, 285, 190, 286}, {190, 285, 482, 276},
            {482, 276, 482, 277}}));
    EXPECT_EQ(c.lines[1],
        (std::vector<ChartLine>{{44, 304, 44, 305}, {44, 304, 190, 313}, {190, 313, 190, 314}, {190, 313, 482, 304},
            {482, 304, 482, 305}}));
    EXPECT_EQ(c.lines[3],
        (std::vector<ChartLine>{{44, 285, 44, 305}, {44, 285, 190, 237}, {190, 237, 190, 238}, {190, 237, 482, 237},
            {482, 237, 482, 238}}));
    EXPECT_EQ(c.lines[4],
        (std::vector<ChartLine>{{44, 304, 44, 314}, {44, 313, 190, 323}, {190, 323, 190, 324}, {190, 323, 482, 323},
            {482, 323, 482, 324}}));

    // The band after 1, 2 and 3 days: trunc(2 sqrt(5d/7) x 67/7) = 16, 22, 28
    // pixels, a dot in every third column, above and below: column 435 is
    // dot 145, its points 290 and 291.
    ASSERT_EQ(c.band.size(), 2U * 195);
    EXPECT_EQ(c.band[0], (ClientPoint{44, 288}));
    EXPECT_EQ(c.band[1], (ClientPoint{44, 320}));
    EXPECT_EQ(c.band[290], (ClientPoint{479, 282}));
    EXPECT_EQ(c.band[292], (ClientPoint{482, 276}));
    EXPECT_EQ(c.band[293], (ClientPoint{482, 332}));

    // What the lines need of the daily matches is in them.
    for (const RuleRecord& record : c.figures.rules) {
        EXPECT_TRUE(record.dailyMatches.empty());
    }
}

struct RowTexts {
    const char* name;
    const char* matches;
    const char* z;
    const char* p;
    bool better;
    const char* threeOrMore;
    std::vector<const char*> next;
};

// The window's texts, right-aligned on their columns: the matches on x 358,
// z on 404, the adjusted p on 470, the days of 3 or more on 516, the next
// ticket's numbers on 542 + 18j; digits are 7 pixels, a point and a minus 4,
// a plus and "<" 8.
TEST(StrategyCheck, TheWindowOnAHandMadeHistory)
{
    const Lines trace = PaintOf(StrategyHistory(), kOneToSix);
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_TRUE(HasLine(trace,
        TextLine(8, 5, "0x00007F", "3 Draws Checked from August  5, 1991 to August  8, 1991, 1 Day not Recorded")));
    EXPECT_TRUE(HasLine(trace, TextLine(24, 24, "0x7F0000", "Each Rule picks 6 Numbers a Day")));
    EXPECT_TRUE(HasLine(trace, TextLine(307, 40, "0x7F0000", "Matches")));

    // z = (S - 3) / sqrt(15/7); Holm over six rules: gap 6 x 8.7e-7, overdue
    // 5 x 3.2e-4, hot 4 x 0.020 = 0.081, the others 1.
    const RowTexts rows[] = {
        {"Hot numbers (most drawn in the last 182)", "6", "+2.05", "0.08", false, "0",
            {"28", "29", "30", "31", "33", "36"}},
        {"Cold numbers (least drawn in the last 182)", "3", "0.00", "1.00", false, "0",
            {"4", "5", "6", "9", "10", "11"}},
        {"Overdue numbers (highest 'OVERDUE' score)", "8", "+3.42", "0.002", true, "2",
            {"14", "15", "16", "21", "23", "24"}},
        {"Longest gaps (longest since last drawn)", "10", "+4.78", "< 0.001", true, "2",
            {"14", "15", "16", "21", "23", "24"}},
        {"Last draw again (the latest draw's numbers)", "1", "-1.37", "1.00", false, "0",
            {"3", "8", "22", "29", "33", "36"}},
        {"Your ticket (the same six every day)", "2", "-0.68", "1.00", false, "0", {"1", "2", "3", "4", "5", "6"}},
    };
    const auto width = [](const std::string& text) { return FigureTextWidth(text); };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const RowTexts& row = rows[r];
        SCOPED_TRACE(row.name);
        const int y = 59 + 17 * static_cast<int>(r);
        EXPECT_TRUE(HasLine(trace, TextLine(24, y, "0x7F0000", row.name)));
        EXPECT_TRUE(HasLine(trace, TextLine(358 - width(row.matches), y, "0xFF0000", row.matches)));
        EXPECT_TRUE(HasLine(trace, TextLine(404 - width(row.z), y, "0xFF0000", row.z)));
        EXPECT_TRUE(HasLine(trace, TextLine(470 - width(row.p), y, row.better ? "0x0000FF" : "0xFF0000", row.p)));
        EXPECT_TRUE(HasLine(trace, TextLine(516 - width(row.threeOrMore), y, "0xFF0000", row.threeOrMore)));
        for (std::size_t j = 0; j < row.next.size(); ++j) {
            EXPECT_TRUE(HasLine(
                trace, TextLine(542 + 18 * static_cast<int>(j) - width(row.next[j]), y, "0x7F007F", row.next[j])))
                << row.next[j];
        }
    }
    // The sample of each rule's colour before its name.
    EXPECT_TRUE(HasLine(trace, "line 8 67 20 67 solid 3 0x0000FF"));
    EXPECT_TRUE(HasLine(trace, "line 8 152 20 152 solid 3 0x000000"));
    // What chance gives: a match a day, 3 x 87,906 / 1,947,792 days of 3 or more.
    EXPECT_TRUE(HasLine(trace, TextLine(24, 161, "0x007F00", "By Chance")));
    EXPECT_TRUE(HasLine(trace, TextLine(351, 161, "0x007F00", "3")));
    EXPECT_TRUE(HasLine(trace, TextLine(498, 161, "0x007F00", "0.1")));

    // Two rules did better: too long for one line, the table says which.
    EXPECT_TRUE(HasLine(trace,
        TextLine(8, 181, "0x0000FF", "Verdict: 2 rules did better than chance: those whose adjusted p is red above.")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(8, 197, "0x7F0000", "Every ticket matches 1 number a day on average, whatever rule picked it.")));

    // The axis, its written values right-aligned 6 pixels left of it, and
    // each rule's line in its colour.
    EXPECT_TRUE(HasLine(trace, "line 40 235 40 374 solid 3 0x007F00"));
    EXPECT_TRUE(HasLine(trace, TextLine(19, 239, "0x7F0000", "+6")));
    EXPECT_TRUE(HasLine(trace, TextLine(27, 296, "0x7F0000", "0")));
    EXPECT_TRUE(HasLine(trace, TextLine(23, 353, "0x7F0000", "-6")));
    EXPECT_TRUE(HasLine(trace, "line 41 304 628 304 solid 1 0x7F7F7F"));
    EXPECT_EQ(ChartLinesIn(trace, "0x0000FF"),
        (Lines{"line 44 295 44 305 solid 1 0x0000FF", "line 44 295 190 285 solid 1 0x0000FF",
            "line 190 285 190 286 solid 1 0x0000FF", "line 190 285 482 276 solid 1 0x0000FF",
            "line 482 276 482 277 solid 1 0x0000FF"}));
    EXPECT_EQ(ChartLinesIn(trace, "0x000000").size(), 5U);
}

// Without a full ticket in the ticket check the window has five rules, and
// says where a ticket comes from in the place of the sixth.
TEST(StrategyCheck, WithoutAFullTicketTheRowIsLeftOut)
{
    for (const TicketSelection& ticket : {TicketSelection{}, TicketSelection{0, 1, 2, 3, 4, 5}}) {
        const Lines trace = PaintOf(StrategyHistory(), ticket);
        EXPECT_TRUE(
            HasLine(trace, TextLine(24, 144, "0x7F7F7F", "Your ticket: choose six numbers in the Ticket Check")));
        EXPECT_FALSE(HasLine(trace, TextLine(24, 144, "0x7F0000", "Your ticket (the same six every day)")));
        EXPECT_TRUE(HasLine(trace, TextLine(24, 127, "0x7F0000", "Last draw again (the latest draw's numbers)")));
        EXPECT_TRUE(ChartLinesIn(trace, "0x000000").empty());
        EXPECT_EQ(ChartLinesIn(trace, "0x007FFF").size(), 5U);
    }
}

// Blocks 0 and 1 in turn: the hot numbers tie at 1..12 and pick 1..6, which
// match 6 on every other day; every other rule picks numbers that are never
// drawn or the block of the day before. The hot excess reaches 437, so the
// axis writes +400, wider than its room left of x 40: the axis moves right.
TEST(StrategyCheck, OneRuleDidBetterAndTheAxisMakesRoomForItsValues)
{
    const DrawHistory history = MakeHistory(400, [](int i) { return Block(i % 2); });
    const StrategyChart c = ChartOfStrategies(history, std::nullopt);
    EXPECT_DOUBLE_EQ(c.scale, 67.0 / 437.0);
    EXPECT_EQ(c.axis.labelStep, 200);
    EXPECT_EQ(c.axisX, 43);
    EXPECT_EQ(c.left, 47);
    EXPECT_EQ(c.columns, 581);
    const Lines trace = PaintOf(history);
    EXPECT_TRUE(HasLine(
        trace, TextLine(8, 181, "0x0000FF", "Verdict: Hot numbers did better than chance (adjusted p < 0.001).")));
    EXPECT_TRUE(HasLine(trace, TextLine(8, 235, "0x7F0000", "+400")));
    EXPECT_TRUE(HasLine(trace, "line 43 235 43 374 solid 3 0x007F00"));

    // Block 0 every day for the whole calendar: the hot numbers and the last
    // draw match six a day, an excess of 5 x 32,581; the values of the axis,
    // up to +150000, start at x 8.
    const StrategyChart wide = ChartOfStrategies(MakeHistory(32763, [](int) { return Block(0); }), std::nullopt);
    EXPECT_EQ(wide.axis.labelStep, 50000);
    EXPECT_EQ(wide.axisX, 64);
    EXPECT_EQ(wide.left, 68);
    EXPECT_EQ(wide.columns, 560);
    EXPECT_EQ(wide.years.size(), 89U);
}

// The years of the built-in history, 1992 to 1997, each written under its
// first of January: 2,033 records on 584 columns.
TEST(StrategyCheck, TheYearsOfTheBuiltInHistory)
{
    const StrategyChart c = ChartOfStrategies(BuiltinHistory(), std::nullopt);
    ASSERT_EQ(c.years.size(), 6U);
    // January 1, 1992 is day 331: 44 + 149 x 584 / 2033.
    EXPECT_EQ(c.years[0], (YearMark{86, 1992, true}));
    EXPECT_EQ(c.years[5].year, 1997);
    const Lines trace = PaintOf(BuiltinHistory());
    EXPECT_TRUE(HasLine(trace, "line 86 374 86 378 solid 1 0x007F00"));
    EXPECT_TRUE(HasLine(trace, TextLine(72, 378, "0x7F0000", "1992")));
    EXPECT_TRUE(HasLine(trace, TextLine(8, 181, "0xFF0000", "Verdict: No rule did better than chance.")));
}

// The least history the store holds, 182 records, plays no day: no z or p,
// no chart, the verdict says why; the rules still pick their next tickets.
TEST(StrategyCheck, TooFewDraws)
{
    const Lines trace = PaintOf(MakeHistory(182, [](int i) { return Block(i % 6); }), kOneToSix);
    EXPECT_TRUE(HasLine(trace, TextLine(8, 5, "0x00007F", "0 Draws Checked")));
    EXPECT_TRUE(HasLine(trace,
        TextLine(8, 181, "0x7F7F7F", "Verdict: Too few draws: a rule needs 182 draws before the day it plays.")));
    EXPECT_TRUE(HasLine(
        trace, TextLine(44, 296, "0x7F7F7F", "The chart starts with the first draw that has 182 draws before it.")));
    for (int r = 0; r < 6; ++r) {
        const int y = 59 + 17 * r;
        EXPECT_TRUE(HasLine(trace, TextLine(351, y, "0xFF0000", "0"))) << r;
        EXPECT_TRUE(HasLine(trace, TextLine(400, y, "0xFF0000", "-"))) << r;
        EXPECT_TRUE(HasLine(trace, TextLine(466, y, "0xFF0000", "-"))) << r;
    }
    // Numbers 1..12 drawn 31 times, the others 30: the hot numbers pick 1..6.
    EXPECT_TRUE(HasLine(trace, TextLine(535, 59, "0x7F007F", "1")));
    EXPECT_TRUE(HasLine(trace, TextLine(625, 59, "0x7F007F", "6")));
    EXPECT_TRUE(HasLine(trace, TextLine(351, 161, "0x007F00", "0")));
    EXPECT_TRUE(HasLine(trace, TextLine(498, 161, "0x007F00", "0.0")));
    EXPECT_TRUE(ChartLinesIn(trace, "0x0000FF").empty());
    EXPECT_FALSE(HasLine(trace, "line 40 235 40 374 solid 3 0x007F00"));
}

} // namespace
} // namespace lumostake
