// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TicketCheck.h"

#include "ViewTestSupport.h"
#include "data/DrawCalendar.h"
#include "drawing/TextFormat.h"
#include "support/HandMadeHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinState;
using testing::HasLine;
using testing::LinesStarting;
using testing::MakeHistory;
using testing::RecordPaint;
using testing::StubServices;
using testing::TextLine;
using testing::TicketHistory;

// Tests the window that checks one ticket against the draw history, first through its free
// functions and then through the view itself. The early tests call the hit test of the grid, the
// toggling of a number and the gathering of figures directly, with no window. The later ones build
// a TicketWindow, record what its view paints as lines of text and compare those lines, or click
// and press buttons and read the changed ticket and the repaint requests. Selections are kept in
// ascending order with zeros for the empty places in front. The expected positions, counts and
// odds are worked out in the tests.
constexpr WindowKind kKind = kTicketCheckKind;
// The window's "Clear Ticket" and "Random Ticket".
constexpr int kClearTicketButton = 1030;
constexpr int kRandomTicketButton = 1031;
using Lines = std::vector<std::string>;

// A full selection, used both as the ticket that leaves no room for a seventh number and as the
// one whose matches in TicketHistory are known draw by draw.
constexpr TicketSelection kOneToSix{1, 2, 3, 4, 5, 6};

// A point inside the cell of number n, the given offset from its top-left
// corner.
int CellX(int n, int dx = 20)
{
    // Numbers run along the rows from 1, so n - 1 gives the column by remainder. For 17 that is
    // column 4, and x is 4 * 44 + 10 + 20 = 206.
    return 44 * ((n - 1) % 6) + 10 + dx;
}
int CellY(int n, int dy = 18)
{
    // The integer division gives the row. For 17 that is row 2, and y is 2 * 36 + 90 + 18 = 180.
    return 36 * ((n - 1) / 6) + 90 + dy;
}

// A ticket check window on a history and a ticket, and what it asks of the
// program.
struct TicketWindow {
    // The whole state is filled before the view is made, so the view meets the given history and
    // ticket from the start. Without a history argument the built-in one is used.
    explicit TicketWindow(const TicketSelection& ticket, DrawHistory history = testing::BuiltinHistory())
        : state(BuiltinState())
    {
        state.history = std::move(history);
        // The recent draws are derived from the history, so they are built again after the history
        // is replaced; otherwise the two would describe different draws.
        BuildRecentDraws(state.history, state.recentDraws);
        state.activeKind = kKind;
        // The ticket is kept in the program state under the window's kind, not in the window. The
        // click test reads it back through the same call.
        state.Kept<TicketSelection>(kKind) = ticket;
        view = MakeTicketCheck({state, services, kKind});
    }

    ProgramState state;
    StubServices services;
    // Declared last, so it is destroyed before the state and the services it was made with.
    std::unique_ptr<View> view;
};

// A point in the plot area and the number expected there, 0 for a point outside the grid.
struct PointRow {
    int x;
    int y;
    int number;
};

TEST(TicketCheck, EveryPointOfTheGridBelongsToOneNumber)
{
    // Six columns of 44 and six rows of 36 from (10, 90) cover x 10 to 273 and y 90 to 305, both
    // ends included. The rows take points on these edges and one step beyond them. The last column
    // starts at 10 + 5 * 44 = 230, so 229 still belongs to 35.
    const PointRow rows[] = {
        {10, 90, 1},
        {53, 125, 1},
        {54, 90, 2},
        {10, 126, 7},
        {273, 90, 6},
        {CellX(17), CellY(17), 17},
        {273, 305, 36},
        {230, 305, 36},
        {229, 305, 35},
        {9, 100, 0},
        {274, 100, 0},
        {100, 89, 0},
        {100, 306, 0},
        {0, 0, 0},
        {637, 439, 0},
    };
    for (const PointRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        EXPECT_EQ(TicketNumberAt(row.x, row.y), row.number);
    }
    // The first and the last point of every cell, 43 and 35 being the cell's width and height less
    // one. Together they show that neighbouring cells neither overlap nor leave a gap.
    for (int n = 1; n <= 36; ++n) {
        EXPECT_EQ(TicketNumberAt(CellX(n, 0), CellY(n, 0)), n);
        EXPECT_EQ(TicketNumberAt(CellX(n, 43), CellY(n, 35)), n);
    }
}

struct ToggleRow {
    const char* name;
    TicketSelection before;
    int number;
    TicketSelection after;
};

TEST(TicketCheck, AClickChoosesOrDropsANumber)
{
    // The zeros stay in front whether a number comes or goes. Dropping 17 from a full ticket moves
    // 1, 3 and 8 one place to the right and leaves a zero in the first place. A number that finds
    // no room gives the selection back unchanged.
    const ToggleRow rows[] = {
        {"the first number", {}, 17, {0, 0, 0, 0, 0, 17}},
        {"a lower number goes before", {0, 0, 0, 0, 0, 17}, 3, {0, 0, 0, 0, 3, 17}},
        {"the sixth number", {0, 3, 8, 17, 25, 34}, 1, {1, 3, 8, 17, 25, 34}},
        {"a chosen number leaves", {1, 3, 8, 17, 25, 34}, 17, {0, 1, 3, 8, 25, 34}},
        {"a seventh number is not taken", kOneToSix, 36, kOneToSix},
        {"the last number leaves", {0, 0, 0, 0, 0, 36}, 36, {}},
    };
    for (const ToggleRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The new selection is the return value; the row is const and keeps its own.
        EXPECT_EQ(ToggleTicketNumber(row.before, row.number), row.after);
    }
}

TEST(TicketCheck, FiguresWaitForSixNumbers)
{
    const DrawHistory history = testing::BuiltinHistory();
    // Two zeros, so four numbers are chosen. The number of draws is known without a full ticket,
    // but the check and the list of latest draws stay empty.
    const TicketCheckFigures partial = FiguresOfTicketCheck(history, {0, 0, 3, 8, 24, 25});
    EXPECT_EQ(partial.chosen, 4);
    // The built-in history has seven blank records.
    EXPECT_EQ(partial.draws, 2208);
    EXPECT_FALSE(partial.check.has_value());
    EXPECT_TRUE(partial.latest.empty());

    const TicketCheckFigures newest = FiguresOfTicketCheck(history, {3, 8, 24, 25, 29, 34});
    // Stops the test here if there is no check, because the lines below look inside the optional.
    ASSERT_TRUE(newest.check.has_value());
    EXPECT_EQ(newest.chosen, 6);
    EXPECT_EQ(newest.draws, 2208);
    // The same ticket checked without the window's function, to show that the figures are passed
    // on unaltered.
    const TicketFigures direct = CheckTicket(history, DrawRecord{{3, 8, 24, 25, 29, 34}});
    EXPECT_EQ(newest.check->hits.size(), direct.hits.size());
    EXPECT_EQ(newest.check->whole, (std::vector<int>{2214}));
    for (std::size_t k = 0; k <= 6; ++k) {
        EXPECT_EQ(newest.check->byMatches[k].observed, direct.byMatches[k].observed) << k;
    }
    // front() needs at least one element, so an empty list ends the test before the next line.
    ASSERT_FALSE(newest.latest.empty());
    EXPECT_EQ(newest.latest.front().index, 2214);
}

TEST(TicketCheck, TheNewestDrawsWithFourOrMoreMatchesNewestFirst)
{
    // Of the nine draws, index 0 has six matches, 1 has five, 3 has four and 9 has six. The draws
    // with three matches, at 4 and 8, are left out.
    const TicketCheckFigures f = FiguresOfTicketCheck(TicketHistory(), kOneToSix);
    EXPECT_EQ(f.draws, 9);
    EXPECT_EQ(f.shownMatchDraws, 4);
    std::vector<int> indices;
    for (const TicketHit& hit : f.latest) {
        indices.push_back(hit.index);
    }
    EXPECT_EQ(indices, (std::vector<int>{9, 3, 1, 0}));

    // Sixteen of them: the six newest are listed.
    const TicketCheckFigures many = FiguresOfTicketCheck(
        MakeHistory(20,
            [](int i) {
                // Indices 0, 5, 10 and 15 share nothing with the ticket, and the others share 1,
                // 2, 3 and 4. That makes 20 - 4 = 16 draws with four matches.
                return i % 5 == 0 ? DrawRecord{{10, 11, 12, 13, 14, 15}} : DrawRecord{{1, 2, 3, 4, 7, 8}};
            }),
        kOneToSix);
    // The count covers all the draws that qualify, not just the listed ones.
    EXPECT_EQ(many.shownMatchDraws, 16);
    ASSERT_EQ(many.latest.size(), kListedHits);
    EXPECT_EQ(many.latest.front().index, 19);
    // Counting back from 19 the list takes 19, 18, 17, 16, 14 and 13, since 15 is one of the draws
    // without a match.
    EXPECT_EQ(many.latest.back().index, 13);
}

TEST(TicketCheck, AnEmptyTicketShowsTheGridAndAsksForSixNumbers)
{
    TicketWindow window({});
    const Lines trace = RecordPaint(*window.view);
    ASSERT_FALSE(trace.empty());
    // The background has to be the first thing painted, or it would cover what came before it.
    EXPECT_EQ(trace.front(), "fillframe 1 1 637 439 3 0x0000FF");
    EXPECT_TRUE(HasLine(trace, TextLine(12, 6, "0x7F0000", "Your Ticket:")));
    EXPECT_TRUE(HasLine(trace, TextLine(12, 66, "0x0000FF", "Click 6 Numbers of Your Ticket")));
    // One for the background and six for the places of the ticket. The places are 44 apart, so the
    // last starts at 12 + 5 * 44 = 232.
    EXPECT_EQ(LinesStarting(trace, "fillframe ").size(), 7U);
    EXPECT_TRUE(HasLine(trace, "fillframe 12 26 50 60 3 0x0000FF"));
    EXPECT_TRUE(HasLine(trace, "fillframe 232 26 270 60 3 0x0000FF"));
    // The grid: every number in its box, none of them framed in red.
    for (int n = 1; n <= 36; ++n) {
        // The corner of the cell, from which the box and the figure are measured. Number 1 has its
        // corner at (10, 90), its box from (12, 92) to (50, 124) and its figure at (24, 100).
        const int x = 44 * ((n - 1) % 6) + 10;
        const int y = 36 * ((n - 1) / 6) + 90;
        EXPECT_TRUE(HasLine(trace,
            "frame " + std::to_string(x + 2) + " " + std::to_string(y + 2) + " " + std::to_string(x + 40) + " "
                + std::to_string(y + 34) + " 3 0x7F0000"))
            << n;
        // Numbers below ten get a leading space, so each text is two characters wide.
        EXPECT_TRUE(HasLine(trace, TextLine(x + 14, y + 10, "0x7F0000", (n < 10 ? " " : "") + std::to_string(n)))) << n;
    }
    // The count rules out further frames, such as the red ones of chosen numbers.
    EXPECT_TRUE(LinesStarting(trace, "frame ").size() == 36U);
    // What was looked at, the table's headings and its row numbers, and no
    // figure yet.
    EXPECT_TRUE(HasLine(trace, TextLine(290, 6, "0x00007F", "2208 Draws Checked, 7 Days not Recorded")));
    EXPECT_TRUE(HasLine(trace, TextLine(290, 24, "0x7F0000", "from Monday February  4, 1991")));
    EXPECT_TRUE(HasLine(trace, TextLine(290, 40, "0x7F0000", "to Wednesday February 26, 1997")));
    EXPECT_TRUE(HasLine(trace, TextLine(415, 64, "0x7F0000", "By Chance")));
    EXPECT_TRUE(HasLine(trace, TextLine(508, 64, "0x7F0000", "Latest Draw")));
    for (int k = 0; k <= 6; ++k) {
        // The row for six matches is on top at y 84 and each lower count is 17 further down, so
        // the row for 0 stands at 186.
        EXPECT_TRUE(HasLine(trace, TextLine(310, 84 + 17 * (6 - k), "0x7F0000", std::to_string(k)))) << k;
    }
    // Every ticket's odds, whatever it is.
    EXPECT_EQ(LinesStarting(trace, "text 290 3"),
        (Lines{
            TextLine(290, 340, "0x7F0000", "Every ticket has the same chance in each draw:"),
            TextLine(290, 356, "0x7F0000", "6 of 6 in 1 in 1,947,792, 5 of 6 in 1 in 10,821,"),
            TextLine(290, 372, "0x7F0000", "4 of 6 in 1 in 298.5, 3 of 6 in 1 in 24.0."),
        }));
    // With no numbers chosen there are no observed counts at x 350, no part on whole draws at y
    // 314 and no heading of the list at y 212.
    EXPECT_TRUE(LinesStarting(trace, "text 350 ").empty());
    EXPECT_TRUE(LinesStarting(trace, "text 12 314 ").empty());
    EXPECT_TRUE(LinesStarting(trace, "text 290 212 ").empty());
}

// A ticket and the one message line the window should paint for it.
struct MessageRow {
    TicketSelection ticket;
    std::string line;
};

TEST(TicketCheck, TheMessageCountsTheNumbersStillToClick)
{
    // One missing number takes the singular, and a full ticket changes both the words and the
    // colour. The wording for an empty ticket is tested with the empty window above.
    const MessageRow rows[] = {
        {{0, 0, 0, 0, 0, 9}, TextLine(12, 66, "0x0000FF", "Click 5 More Numbers")},
        {{0, 2, 3, 4, 5, 9}, TextLine(12, 66, "0x0000FF", "Click 1 More Number")},
        {{1, 2, 3, 4, 5, 9}, TextLine(12, 66, "0xFF0000", "Ticket is COMPLETE and Checked")},
    };
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.line);
        TicketWindow window(row.ticket);
        const Lines trace = RecordPaint(*window.view);
        // Compares the whole list, so a second message painted at the same spot would fail as
        // well.
        EXPECT_EQ(LinesStarting(trace, "text 12 66 "), Lines{row.line});
        // The chosen numbers in their places and framed in red on the grid.
        Lines places;
        Lines framed;
        for (std::size_t i = 0; i < 6; ++i) {
            // A zero is an empty place and gets neither text nor frame. The index i still counts
            // it, so the numbers of a partial ticket stand in the places on the right.
            if (const int n = row.ticket[i]; n != 0) {
                places.push_back(
                    TextLine(44 * static_cast<int>(i) + 24, 35, "0xFF0000", (n < 10 ? " " : "") + std::to_string(n)));
                // The red frame lies inside the cell's ordinary box. For 9, in column 2 and row 1,
                // the corner is (98, 126) and the frame runs from (104, 132) to (134, 156).
                const int x = 44 * ((n - 1) % 6) + 10;
                const int y = 36 * ((n - 1) / 6) + 90;
                framed.push_back("frame " + std::to_string(x + 6) + " " + std::to_string(y + 6) + " "
                    + std::to_string(x + 36) + " " + std::to_string(y + 30) + " 3 0x0000FF");
            }
        }
        Lines shownPlaces;
        for (const std::string& line : LinesStarting(trace, "text ")) {
            // The y position stands directly before the colour in a line, so this picks the texts
            // at y 35 and not a text that reads 35.
            if (line.find(" 35 0xFF0000 ") != std::string::npos) {
                shownPlaces.push_back(line);
            }
        }
        EXPECT_EQ(shownPlaces, places);
        // The red frames come on top of the 36 boxes and do not replace them.
        EXPECT_EQ(LinesStarting(trace, "frame ").size(), 36 + framed.size());
        for (const std::string& frame : framed) {
            EXPECT_TRUE(HasLine(trace, frame)) << frame;
        }
    }
}

// The hand-made history where every count is known: k = 6 at indices 0 and
// 9, 5 at 1, 4 at 3, 3 at 4 and 8, 2 at 5, 1 at 6, 0 at 7; two blanks.
TEST(TicketCheck, ATicketAgainstAHistoryWhoseCountsAreKnown)
{
    TicketWindow window(kOneToSix, TicketHistory());
    const Lines trace = RecordPaint(*window.view);
    // Eleven records in all, at indices 0 to 10, with the blanks at 2 and 10. The dates shown run
    // to the last record, February 14, although it is blank.
    EXPECT_TRUE(HasLine(trace, TextLine(290, 6, "0x00007F", "9 Draws Checked, 2 Days not Recorded")));
    EXPECT_TRUE(HasLine(trace, TextLine(290, 40, "0x7F0000", "to Thursday February 14, 1991")));

    // Each of these arrays starts with six matches, so k is found at 6 - k.
    const int observed[] = {2, 1, 1, 2, 1, 1, 1}; // k = 6 down to 0
    const char* latest[] = {"February 13, 1991", "February  5, 1991", "February  7, 1991", "February 12, 1991"};
    // 9 draws x P(k) and sqrt(9 P(k) (1 - P(k))), P(k) = C(6, k) C(30, 6 - k) / 1,947,792 for 1, 180, 6525,
    // 81200, 411075, 855036 and 593775 ways.
    const char* byChance[] = {"0.00", "0.00", "0.03", "0.38", "1.90", "3.95", "2.74"};
    // For k = 3 the expected count is 9 * 81200 / 1,947,792 = 0.375, shown as 0.38, and its spread
    // is sqrt(0.375 * 0.958) = 0.60.
    const char* spread[] = {"+/- 0.00", "+/- 0.03", "+/- 0.17", "+/- 0.60", "+/- 1.22", "+/- 1.49", "+/- 1.38"};
    for (int k = 6; k >= 0; --k) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const int y = 84 + 17 * (6 - k);
        EXPECT_TRUE(HasLine(trace, TextLine(350, y, "0xFF0000", RightAligned(observed[6 - k], 5))));
        // What chance gives, right-aligned on x 446, and its spread.
        EXPECT_TRUE(HasLine(trace, TextLine(446 - FigureWidth(byChance[6 - k]), y, "0x007F00", byChance[6 - k])));
        EXPECT_TRUE(HasLine(trace, TextLine(452, y, "0x007F00", spread[6 - k])));
        // The space after y ends the prefix, so that it matches the whole coordinate and not just
        // its first digits.
        const Lines dates = LinesStarting(trace, "text 508 " + std::to_string(y) + " ");
        // A latest draw is shown for three or more matches alone. The array of dates has four
        // entries, so a smaller k would also read past its end.
        if (k >= 3) {
            EXPECT_EQ(dates, Lines{TextLine(508, y, "0x7F007F", latest[6 - k])});
        } else {
            EXPECT_TRUE(dates.empty());
        }
    }

    // The draws with four or more matches, newest first, the matched numbers
    // in red.
    EXPECT_TRUE(HasLine(trace, TextLine(290, 212, "0x7F0000", "Draws with 4 or More Matches: 4, Latest:")));
    // The draws at indices 9, 3, 1 and 0. The index counts days from February 4, 1991, so index 9
    // is February 13.
    const char* dates[] = {"Wednesday February 13, 1991", "Thursday February  7, 1991", "Tuesday February  5, 1991",
        "Monday February  4, 1991"};
    for (int h = 0; h < 4; ++h) {
        EXPECT_TRUE(HasLine(trace, TextLine(290, 230 + 17 * h, "0x7F0000", dates[h]))) << h;
    }
    // The third line stands at 230 + 2 * 17 = 264 and is the draw at index 1. It has five of the
    // ticket's numbers, and its 7 is grey because it is not on the ticket.
    const Lines third = {
        TextLine(494, 264, "0x0000FF", " 1"),
        TextLine(516, 264, "0x0000FF", " 2"),
        TextLine(538, 264, "0x0000FF", " 3"),
        TextLine(560, 264, "0x0000FF", " 4"),
        TextLine(582, 264, "0x0000FF", " 5"),
        TextLine(604, 264, "0x7F7F7F", " 7"),
    };
    Lines shown;
    for (const std::string& line : LinesStarting(trace, "text ")) {
        // Takes the numbers on that line and leaves out the date, which starts at x 290.
        if (line.find(" 264 ") != std::string::npos && line.find("text 290 ") == std::string::npos) {
            shown.push_back(line);
        }
    }
    EXPECT_EQ(shown, third);
    // A fifth draw would stand at 230 + 4 * 17 = 298, but only four qualify.
    EXPECT_TRUE(LinesStarting(trace, "text 290 298 ").empty());

    // Drawn as a whole twice, newest first, and what that says of the next draw.
    EXPECT_EQ(LinesStarting(trace, "text 12 3"),
        (Lines{
            TextLine(12, 314, "0x7F0000", "Drawn as a Whole:"),
            TextLine(12, 330, "0x0000FF", "Wednesday February 13, 1991"),
            TextLine(12, 346, "0x0000FF", "Monday February  4, 1991"),
            TextLine(12, 362, "0x7F0000", "A past draw is as likely to come again"),
            TextLine(12, 378, "0x7F0000", "as any other ticket."),
        }));
    // The count shares the line at y 314 with the heading but is a text of its own at x 130, so
    // the prefix above does not find it.
    EXPECT_TRUE(HasLine(trace, TextLine(130, 314, "0x0000FF", "2 Times")));
}

TEST(TicketCheck, ATicketNeverDrawnAndOneDrawnOftenAsAWhole)
{
    // Index 1 holds 1, 2, 3, 4, 5 and 7, so this ticket comes close there and still has no whole
    // draw.
    TicketWindow never({1, 2, 3, 4, 5, 8}, TicketHistory());
    const Lines trace = RecordPaint(*never.view);
    EXPECT_TRUE(HasLine(trace, TextLine(130, 314, "0x7F7F7F", "Never")));
    // With no dates to list, the closing remark moves up to y 330 directly below the heading.
    EXPECT_EQ(LinesStarting(trace, "text 12 3"),
        (Lines{
            TextLine(12, 314, "0x7F0000", "Drawn as a Whole:"),
            TextLine(12, 330, "0x7F0000", "A past draw is as likely to come again"),
            TextLine(12, 346, "0x7F0000", "as any other ticket."),
        }));

    // Five times: the newest date, then the rest counted.
    TicketWindow often(kOneToSix, MakeHistory(200, [](int i) {
        // The ticket comes at 0, 40, 80, 120 and 160, five times in 200 draws. The newest is 160,
        // which leaves four earlier ones.
        return i % 40 == 0 ? DrawRecord{kOneToSix} : DrawRecord{{7, 8, 9, 10, 11, 12}};
    }));
    const Lines lines = RecordPaint(*often.view);
    EXPECT_TRUE(HasLine(lines, TextLine(130, 314, "0x0000FF", "5 Times")));
    EXPECT_EQ(LinesStarting(lines, "text 12 3"),
        (Lines{
            TextLine(12, 314, "0x7F0000", "Drawn as a Whole:"),
            TextLine(12, 330, "0x0000FF", DrawDateText(160, " ")),
            TextLine(12, 346, "0x0000FF", "and 4 Earlier Times"),
            TextLine(12, 362, "0x7F0000", "A past draw is as likely to come again"),
            TextLine(12, 378, "0x7F0000", "as any other ticket."),
        }));
    // No record is blank here, so the part about days not recorded is absent.
    EXPECT_TRUE(HasLine(lines, TextLine(290, 6, "0x00007F", "200 Draws Checked")));
}

TEST(TicketCheck, NoDrawWithFourMatches)
{
    // No draw of the hand-made history has four of these numbers, so the heading says None and the
    // first line of the list, at y 230, stays empty.
    TicketWindow window({31, 32, 33, 34, 35, 36}, TicketHistory());
    const Lines trace = RecordPaint(*window.view);
    EXPECT_TRUE(HasLine(trace, TextLine(290, 212, "0x7F0000", "Draws with 4 or More Matches: None")));
    EXPECT_TRUE(LinesStarting(trace, "text 290 230 ").empty());
}

// A click on the grid changes the program-wide ticket and asks for a repaint
// of the plot area; a click beside it, or on a seventh number, asks nothing.
TEST(TicketCheck, ClicksAndButtonsChangeTheTicket)
{
    TicketWindow window({});
    window.view->Click(CellX(17), CellY(17));
    EXPECT_EQ(window.state.Kept<TicketSelection>(kKind), (TicketSelection{0, 0, 0, 0, 0, 17}));
    // The stub notes the kind of window for each request. The list keeps growing through the test,
    // so the sizes below are running totals.
    EXPECT_EQ(window.services.repaints, std::vector<WindowKind>{kKind});
    window.view->Click(300, 100);
    // One step above the first cell, at y 89. Neither this click nor the one right of the grid
    // adds a repaint.
    window.view->Click(CellX(1, 0), CellY(1, 0) - 1);
    EXPECT_EQ(window.services.repaints.size(), 1U);
    // Clicked out of order to show that the ticket sorts itself. With 17 these five fill it, and
    // the repaints go from one to six.
    for (int n : {9, 3, 30, 1, 2}) {
        window.view->Click(CellX(n), CellY(n));
    }
    EXPECT_EQ(window.state.Kept<TicketSelection>(kKind), (TicketSelection{1, 2, 3, 9, 17, 30}));
    EXPECT_EQ(window.services.repaints.size(), 6U);
    window.view->Click(CellX(36), CellY(36));
    EXPECT_EQ(window.state.Kept<TicketSelection>(kKind), (TicketSelection{1, 2, 3, 9, 17, 30}));
    EXPECT_EQ(window.services.repaints.size(), 6U);

    window.view->Command(kClearTicketButton);
    EXPECT_EQ(window.state.Kept<TicketSelection>(kKind), TicketSelection{});
    EXPECT_EQ(window.services.repaints.size(), 7U);
    // Clearing an empty ticket changes nothing and so asks for no repaint.
    window.view->Command(kClearTicketButton);
    EXPECT_EQ(window.services.repaints.size(), 7U);

    // The clock at 00:00:00.00 draws the places 1, 2, 31, 8, 10, 25: the new
    // random set, and sorted the ticket.
    window.view->Command(kRandomTicketButton);
    // The random set keeps the order in which the numbers were drawn, with 31 in third place,
    // while the ticket holds the same six in ascending order.
    EXPECT_EQ(window.state.randomSet, (RandomSetPlaces{1, 2, 31, 8, 10, 25}));
    EXPECT_EQ(window.state.Kept<TicketSelection>(kKind), (TicketSelection{1, 2, 8, 10, 25, 31}));
    EXPECT_EQ(window.services.repaints.size(), 8U);
}

} // namespace
} // namespace lumostake
