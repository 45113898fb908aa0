// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaySupport.h"
#include "process/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace lumostake::testing {
namespace {

using Lines = std::vector<std::string>;

// Joins the blocks into one flat list in the order given, so that an expected trace reads like the
// run it describes. The tests compare position by position, so the order of the blocks matters; an
// empty block adds nothing.
Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The lines that grey or enable the main window's menu, 18 in all: item 12, the ten from 109 to
// 118, then seven from 1201 on. 1213 and 1214 are left out on purpose: they are help items that a
// script reaches after it has opened 1211 or 1212. The order is the one the tool writes, and the
// callers match it exactly.
Lines MainMenuItems(const std::string& verb)
{
    Lines lines = {verb + " 0 12"};
    for (int id = 109; id <= 118; ++id) {
        lines.push_back(verb + " 0 " + std::to_string(id));
    }
    lines.push_back(verb + " 0 1201");
    lines.push_back(verb + " 0 1202");
    lines.push_back(verb + " 0 1211");
    lines.push_back(verb + " 0 1212");
    lines.push_back(verb + " 0 1215");
    lines.push_back(verb + " 0 1216");
    lines.push_back(verb + " 0 1217");
    return lines;
}

// The eight lines for the items 301 to 304 and 401 to 404 in the menu of the window kind.
// JumpItems("grey", 5) runs from "grey 5 301" to "grey 5 404".
Lines JumpItems(const std::string& verb, int kind)
{
    Lines lines;
    for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) {
        lines.push_back(verb + " " + std::to_string(kind) + " " + std::to_string(id));
    }
    return lines;
}

// What the main window writes when it is uncovered again. The start-up test expects a bitmap line
// between paint and end; it is missing here because this list is compared with what EventLines
// returns, not with the raw output.
const Lines kMainPaint = {"erase 0", "paint 0", "end 0"};

// Compares the raw output from its first line to its last, so an extra or missing line anywhere
// fails. Row 183 is the slot for a new draw and therefore reads as six zeros, while row 182 is
// already filled.
TEST(Replay, StartUpPaintsTheMainWindowAndPreparesTheState)
{
    const ReplayResult result = Replay("state\nrow 183\nrow 1\nrow 182\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // The state line is built from two adjacent literals that the compiler joins. A comma between
    // them would make two expected lines and break the comparison.
    const Lines expected = {
        "open 0 \"Tarvellia 'Lumostake!' Lottery Analyzer\"",
        "erase 0",
        "paint 0",
        "bitmap BITMAP_1 215 40",
        "end 0",
        ("state activeKind=0 testedNumber=1 periodChoice=0 drawCount=2215 selectedDraw=0 selectionBound=0 "
         "newDrawIndex=0 clickX=0 clickY=0 randomSet=1,2,31,8,10,25"),
        "row 183 0 0 0 0 0 0",
        "row 1 4 8 9 18 27 30",
        "row 182 3 8 24 25 29 34",
    };
    EXPECT_EQ(result.lines, expected);
}

// The same state line under another clock has another set: 1,2,31,8,10,25 at 00:00:00.00, and
// 17,10,22,21,18,8 here. That is why Replay passes a fixed clock by default; a test that checks a
// random set must keep the clock it was written for.
TEST(Replay, TheClockSeedsTheFirstRandomSet)
{
    const ReplayResult result = Replay("state\n", "--clock 10:30:15.25");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("randomSet=17,10,22,21,18,8"), std::string::npos) << result.out;
}

struct FirstLevel {
    // The launcher: a button or a "Tools" item of the main window.
    const char* event;
    // The number the window carries in the open, erase, paint and close lines, and in activeKind
    // while it is the active one. 0 is the main window.
    int kind;
    const char* caption;
};

// Runs the tool anew for each launcher, so no window inherits state from the one before. The first
// state line splits the trace: what comes before it belongs to opening, what comes after it to
// closing.
TEST(Replay, EveryLauncherOpensItsKindAndExitReturnsToTheMainWindow)
{
    // Kinds 11 to 13 are not in the table because a launcher does not open them directly; they are
    // reached through a date window in the next test.
    const FirstLevel kinds[] = {
        {"press 1000", 1, "Frequency Analyzer"},
        {"press 1001", 2, "Regression Analyzer"},
        {"press 1002", 3, "Conjunction Analyzer"},
        {"press 1003", 4, "'OVERDUE' Chart"},
        {"press 1004", 5, "Frequency Chart - Select Date"},
        {"press 1005", 6, "Patterns"},
        {"press 1006", 7, "Enter New or Change Old Data - Select Date"},
        {"press 1007", 8, "Archives - Trend Graph Select Date"},
        {"press 1008", 9, "Skipping Habit Table"},
        {"press 1009", 10, "Random Numbers Generator"},
        {"menu 1211", 14, "Ticket Check"},
        {"menu 1212", 15, "Chance Check"},
        {"menu 1215", 16, "Strategy Check"},
        {"menu 1216", 17, "Shape Check"},
        {"menu 1217", 18, "Pair Check"},
    };
    for (const FirstLevel& k : kinds) {
        const std::string kind = std::to_string(k.kind);
        const ReplayResult result = Replay(std::string(k.event) + "\nstate\npress 1013\nstate\n");
        ASSERT_EQ(result.status, 0) << result.err;
        const Lines events = EventLines(AfterStartUp(result.lines));
        // Only the beginning of the trace is compared. Whatever the window writes between its
        // paint line and the state line is left open, since it may differ from window to window.
        const Lines opened = Concat(
            {MainMenuItems("grey"), {"open " + kind + " \"" + k.caption + "\"", "erase " + kind, "paint " + kind}});
        // std::equal with three iterators reads as many events as opened has lines, so a shorter
        // trace must stop the test here.
        ASSERT_GE(events.size(), opened.size());
        EXPECT_TRUE(std::equal(opened.begin(), opened.end(), events.begin())) << k.caption;
        // rfind with position 0 can match only at the start of the line, which makes it a test for
        // a prefix.
        const auto stateLine
            = std::find_if(events.begin(), events.end(), [](const std::string& l) { return l.rfind("state", 0) == 0; });
        ASSERT_NE(stateLine, events.end());
        // The space after the kind matters: without it, kind 1 would also accept activeKind=10 or
        // activeKind=18.
        EXPECT_EQ(stateLine->rfind("state activeKind=" + kind + " ", 0), 0U) << *stateLine;
        const Lines closed = Concat({MainMenuItems("enable"), {"close " + kind}, kMainPaint});
        const auto afterState = stateLine + 1;
        // closed has 22 lines: 18 menu items, the close line and three of the main window's
        // repaint. The one more is the final state line, so at least 23 must follow the first
        // state line.
        ASSERT_GE(static_cast<std::size_t>(events.end() - afterState), closed.size() + 1);
        EXPECT_TRUE(std::equal(closed.begin(), closed.end(), afterState)) << k.caption;
        // "state activeKind=0 " is 19 characters long, the space included.
        EXPECT_EQ(events.back().substr(0, 19), "state activeKind=0 ");
    }
}

// Covers the windows opened from a date window. Here the date window's menu is greyed and
// restored, and it is the date window, not the main one, that repaints after the close.
TEST(Replay, SecondLevelWindowsGreyAndRestoreTheirDateWindowsMenu)
{
    struct SecondLevel {
        int launcher;
        int dateKind;
        int kind;
        // The date window's own help item, greyed while the second window is open.
        int helpItem;
        const char* caption;
        // Whether the date window's menu also has the items of JumpItems, which are then greyed
        // and enabled along with the help item.
        bool jumps;
    };
    const SecondLevel cases[] = {
        {1004, 5, 11, 1131, "Frequency Chart", true},
        {1007, 8, 12, 1161, "Trend Graph", true},
        {1006, 7, 13, 1151, "Enter New Data", false},
    };
    for (const SecondLevel& c : cases) {
        const std::string date = std::to_string(c.dateKind);
        const std::string kind = std::to_string(c.kind);
        // Leaves three state lines: in the date window, in the window that press 1023 opens, and
        // back in the date window after press 1012. First-level windows are left with 1013
        // instead.
        const ReplayResult result
            = Replay("press " + std::to_string(c.launcher) + "\nstate\npress 1023\nstate\npress 1012\nstate\n");
        ASSERT_EQ(result.status, 0) << result.err;
        Lines events = EventLines(AfterStartUp(result.lines));
        const auto firstState
            = std::find_if(events.begin(), events.end(), [](const std::string& l) { return l.rfind("state", 0) == 0; });
        ASSERT_NE(firstState, events.end());
        // Drops everything up to the first state line, so that the opening of the second window
        // starts at rest.begin().
        Lines rest(firstState + 1, events.end());
        Lines open = {"grey " + date + " " + std::to_string(c.helpItem)};
        if (c.jumps) {
            open = Concat({open, JumpItems("grey", c.dateKind)});
        }
        open = Concat({open, {"open " + kind + " \"" + c.caption + "\"", "erase " + kind, "paint " + kind}});
        ASSERT_GE(rest.size(), open.size());
        EXPECT_TRUE(std::equal(open.begin(), open.end(), rest.begin())) << c.caption;
        const auto secondState
            = std::find_if(rest.begin(), rest.end(), [](const std::string& l) { return l.rfind("state", 0) == 0; });
        ASSERT_NE(secondState, rest.end());
        // 20 characters here because the kinds 11 to 13 have two digits; the check of the date
        // kind below takes 19 because 5, 7 and 8 have one. A new case with another width needs
        // other lengths.
        EXPECT_EQ(secondState->substr(0, 20), "state activeKind=" + kind + " ");
        // The order is not simply the same as on opening: the help item is greyed before the jump
        // items, but enabled after them.
        Lines close = c.jumps ? JumpItems("enable", c.dateKind) : Lines{};
        close = Concat({close,
            {"enable " + date + " " + std::to_string(c.helpItem), "close " + kind, "erase " + date, "paint " + date}});
        // This distance counts the second state line itself, so the one more leaves just enough
        // lines after it for the comparison.
        ASSERT_GE(static_cast<std::size_t>(rest.end() - secondState), close.size() + 1);
        EXPECT_TRUE(std::equal(close.begin(), close.end(), secondState + 1)) << c.caption;
        EXPECT_EQ(rest.back().substr(0, 19), "state activeKind=" + date + " ");
    }
}

// "@0" sends the event to the main window although window 1 lies above it. Once press 1013 has
// closed that window, the same press 1010 ends the program.
TEST(Replay, LaunchersAndExitProgramDoNothingWhileAWindowIsOpen)
{
    const ReplayResult result
        = Replay("press 1000\npress 1001 @0\npress 1010 @0\nstate\npress 1013\npress 1010\nstate\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines events = EventLines(AfterStartUp(result.lines));
    const auto firstState
        = std::find_if(events.begin(), events.end(), [](const std::string& l) { return l.rfind("state", 0) == 0; });
    ASSERT_NE(firstState, events.end());
    // The last line of window 1's opening still stands directly before the state line, so the two
    // presses wrote nothing, not even an "ignored" line.
    EXPECT_EQ(*(firstState - 1), "end 1");
    EXPECT_EQ(firstState->substr(0, 19), "state activeKind=1 ");
    const Lines tail = {"close 0", "exit 0"};
    // The last three events are close 0, exit 0 and the state line, which is still answered after
    // the program has ended.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), events.end() - 3));
    EXPECT_EQ(events.back().substr(0, 19), "state activeKind=0 ");
}

// With the data entry window open, the main window's button 1000 is its
// "Frequency Analyses" launcher, which does nothing while a window is open:
// it writes nothing and stores nothing. Only the entry window's own button
// 1000 saves.
TEST(Replay, TheMainWindowsLauncherNeverSavesAnEntry)
{
    // The same steps as SaveNewDrawScript up to the last number, but without its final press, so
    // that the entry is complete and still unsaved when the launcher is pressed.
    std::string entry = "press 1006\npress 1025\npress 1023\n";
    for (int n : {1, 9, 17, 25, 33, 36}) {
        entry += ClickOn(n);
    }
    const ReplayResult result = Replay(entry + "state\npress 1000 @0\nstate\npress 1000\nstate\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // Positions are kept rather than the lines, because the test must know what stands between two
    // state lines.
    std::vector<std::size_t> states;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        if (result.lines[i].starts_with("state ")) {
            states.push_back(i);
        }
    }
    ASSERT_EQ(states.size(), 3u);
    // Neighbouring positions mean that the press wrote no line; the equal text below means that it
    // changed nothing the state line shows.
    EXPECT_EQ(states[1], states[0] + 1) << "press 1000 @0 wrote " << result.lines[states[0] + 1];
    EXPECT_EQ(result.lines[states[1]], result.lines[states[0]]);
    EXPECT_EQ(result.lines[states[1]].substr(0, 20), "state activeKind=13 ");
    // Takes the three lines after the second state line. The draw is saved at 2215, one past 2214,
    // the last index of the built-in history, so it is added and replaces nothing.
    const Lines saved(result.lines.begin() + static_cast<std::ptrdiff_t>(states[1]) + 1,
        result.lines.begin() + static_cast<std::ptrdiff_t>(states[1]) + 4);
    EXPECT_EQ(saved, (Lines{"saved 2215 1 9 17 25 33 36", "enable 7 1151", "close 13"}));
    EXPECT_EQ(result.lines[states[2]].substr(0, 19), "state activeKind=7 ");
}

// An event that finds no target is reported as "ignored" and the run goes on with status 0, unlike
// a line that cannot be read. Item 109 of the main window counts as such, being grey while window
// 1 is open.
TEST(Replay, EventsWithoutASourceAreIgnored)
{
    const ReplayResult result = Replay(
        "press 1000\npress 1015\nmenu 601\nmenu 109 @0\npress 1000 @2\nclick 5 5 @4\npress 1013 @3\nuncover 12\n"
        "click 5 5 @0\nclick 5 5\npress 1013\nstate\n");
    ASSERT_EQ(result.status, 0) << result.err;
    Lines events = EventLines(AfterStartUp(result.lines));
    const Lines ignored = {"ignored press 1015", "ignored menu 601", "ignored menu 109 @0", "ignored press 1000 @2",
        "ignored click 5 5 @4", "ignored press 1013 @3", "ignored uncover 12"};
    // The comparison is exact and in script order, so it also shows that the two clicks on the
    // open windows 0 and 1 and the last press 1013 are not reported as ignored.
    Lines found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
        [](const std::string& l) { return l.rfind("ignored", 0) == 0; });
    EXPECT_EQ(found, ignored);
}

// The numbers run in a ring from 1 to 36: press 1015 at 1 gives 36, and a full round of 36 steps
// ends where it began.
TEST(Replay, NumberDownAtOneGivesThirtySixAndThirtySixPressesReturn)
{
    std::string script = "press 1001\npress 1015\nstate\n";
    for (int i = 0; i < 36; ++i) {
        script += "press 1016\n";
    }
    script += "state\n";
    const ReplayResult result = Replay(script);
    ASSERT_EQ(result.status, 0) << result.err;
    Lines states;
    std::copy_if(result.lines.begin(), result.lines.end(), std::back_inserter(states),
        [](const std::string& l) { return l.rfind("state", 0) == 0; });
    ASSERT_EQ(states.size(), 2U);
    EXPECT_NE(states[0].find("testedNumber=36 "), std::string::npos);
    EXPECT_NE(states[1].find("testedNumber=36 "), std::string::npos);
    // A change of number repaints the clipped plot area, not the whole window.
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "paint 2 clip 3 3 637 394"), result.lines.end());
}

// Item 106 sets the period to 6, and opening the next view sets it to 1. Press 1013 has to come
// between them, since a launcher does nothing while a window is open.
TEST(Replay, WholeHistoryPeriodLastsUntilAViewOpens)
{
    const ReplayResult result = Replay("press 1008\nmenu 106\nstate\npress 1013\npress 1000\nstate\n");
    ASSERT_EQ(result.status, 0) << result.err;
    Lines states;
    std::copy_if(result.lines.begin(), result.lines.end(), std::back_inserter(states),
        [](const std::string& l) { return l.rfind("state", 0) == 0; });
    ASSERT_EQ(states.size(), 2U);
    EXPECT_NE(states[0].find("periodChoice=6 "), std::string::npos);
    EXPECT_NE(states[1].find("periodChoice=1 "), std::string::npos);
    // The skipping table redraws through its internal command, not a repaint.
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "internal 9 11117"), result.lines.end());
}

TEST(Replay, EveryHelpCommandOpensItsOwnDialog)
{
    struct Help {
        // The help command comes last; the commands before it open the window whose help is
        // wanted.
        const char* script;
        const char* dialog;
    };
    // Some items appear twice, such as 109: once from the main window, and once from the open
    // window's own menu while the main window's item is grey. Both must lead to the same dialog.
    const Help cases[] = {
        {"menu 12\n", "dialog About \"About \""},
        {"menu 109\n", "dialog DIALOG_1 \"Frequency Analyses Help\""},
        {"menu 110\n", "dialog DIALOG_2 \"Regression Analyses Help\""},
        {"menu 111\n", "dialog DIALOG_3 \"Conjunction Analyses Help\""},
        {"menu 112\n", "dialog DIALOG_4 \"'OVERDUE' Chart Analyses Help\""},
        {"menu 113\n", "dialog DIALOG_5 \"Frequency Chart Help\""},
        {"menu 114\n", "dialog DIALOG_6 \"'PATTERNS' Analyses Help\""},
        {"menu 115\n", "dialog DIALOG_7 \"Enter New or Change Old Data Help\""},
        {"menu 116\n", "dialog DIALOG_8 \"Archives and Trend Graph Help\""},
        {"menu 117\n", "dialog DIALOG_9 \"Skipping Habit Table Help\""},
        {"menu 118\n", "dialog DIALOG_0 \"Random Number Generator Help\""},
        {"press 1000\nmenu 109\n", "dialog DIALOG_1 \"Frequency Analyses Help\""},
        {"press 1005\nmenu 114\n", "dialog DIALOG_6 \"'PATTERNS' Analyses Help\""},
        {"press 1009\nmenu 118\n", "dialog DIALOG_0 \"Random Number Generator Help\""},
        {"press 1004\nmenu 1131\n", "dialog DIALOG_5a \"Frequency Chart - Select Date Help\""},
        {"press 1004\npress 1023\nmenu 1132\n", "dialog DIALOG_5b \"Frequency Chart Help\""},
        {"press 1006\nmenu 1151\n", "dialog DIALOG_7a \"Enter New or Change Old Data - Select Date Help\""},
        {"press 1006\npress 1023\nmenu 1152\n", "dialog DIALOG_7b \"Enter New or Change Old Data Help\""},
        {"press 1007\nmenu 1161\n", "dialog DIALOG_8a \"Archives and Trend Graph - Select Date Help\""},
        {"press 1007\npress 1023\nmenu 1162\n", "dialog DIALOG_8b \"Trend Graph Help\""},
        {"menu 1211\nmenu 1213\n", "dialog DIALOG_14 \"Ticket Check Help\""},
        {"menu 1212\nmenu 1214\n", "dialog DIALOG_15 \"Chance Check Help\""},
        {"menu 1215\nmenu 1218\n", "dialog DIALOG_16 \"Strategy Check Help\""},
        {"menu 1216\nmenu 1219\n", "dialog DIALOG_17 \"Shape Check Help\""},
        {"menu 1217\nmenu 1220\n", "dialog DIALOG_18 \"Pair Check Help\""},
    };
    for (const Help& c : cases) {
        const ReplayResult result = Replay(c.script);
        ASSERT_EQ(result.status, 0) << result.err;
        // back() on an empty vector is undefined, so an empty output must end the test first.
        ASSERT_FALSE(result.lines.empty());
        EXPECT_EQ(result.lines.back(), c.dialog) << c.script;
    }
}

// The replay has no one to choose a file: "Import Draws..." and "Export
// History..." write their file dialog and close it at once, so nothing is
// read, written or changed; while a window is open the items are grey.
TEST(Replay, HistoryItemsWriteTheirFileDialogAndChangeNothing)
{
    // The store is named here because Replay removes the one it picks itself, and this test has to
    // look for the file after the run.
    const std::string history = ::testing::TempDir() + "replay-history-items-" + std::to_string(getpid());
    // A file left by an earlier process with the same id would otherwise pass for one that this
    // run wrote.
    std::remove(history.c_str());
    const ReplayResult result
        = Replay("menu 1201\nmenu 1202\nstate\npress 1003\nmenu 1201 @0\nmenu 1202 @0\npress 1013\nmenu 1202\n",
            "--clock 00:00:00.00 --history " + history);
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines events = EventLines(AfterStartUp(result.lines));
    // Both items are refused while window 4 is open, and 1202 works again once the closing has
    // enabled the menu. drawCount stays 2215 although the named store does not exist.
    const Lines expected = Concat({{"dialog ImportDraws \"Import Draws\"", "dialog ExportHistory \"Export History\"",
                                       ("state activeKind=0 testedNumber=1 periodChoice=0 drawCount=2215 "
                                        "selectedDraw=0 selectionBound=0 newDrawIndex=0 clickX=0 clickY=0 "
                                        "randomSet=1,2,31,8,10,25")},
        MainMenuItems("grey"), {"open 4 \"'OVERDUE' Chart\"", "erase 4", "paint 4", "end 4"},
        {"ignored menu 1201 @0", "ignored menu 1202 @0"}, MainMenuItems("enable"), {"close 4"}, kMainPaint,
        {"dialog ExportHistory \"Export History\""}});
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(std::ifstream(history).good()) << "a store was written";
}

// The windows of "Tools" through a script: clicks on the ticket's grid and
// its buttons repaint the ticket check, a click beside the grid does
// nothing; the chance check's period button and its one "Time Period" item
// repaint it; a click on the strategy check does nothing; each is left by
// its "Exit".
TEST(Replay, TheToolsWindowsAnswerTheirScriptEvents)
{
    // The first two clicks are 44 apart, one column of the ticket's grid, and so hit the boxes of
    // 1 and 2. Together with press 1031 they account for the three repaints expected of window 14;
    // the click at 400 200 adds none.
    const ReplayResult result = Replay("menu 1211\nclick 30 108\nclick 74 108\nclick 400 200\npress 1031\nstate\n"
                                       "press 1013 @14\nmenu 1212 @0\npress 1021\nmenu 106\nmenu 101\nstate\n"
                                       "press 1013\nmenu 1215\nclick 100 100\npress 1013\n",
        "--clock 00:00:00.00");
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines plotPaint14 = {"paint 14 clip 3 3 637 394", "end 14"};
    const Lines plotPaint15 = {"paint 15 clip 3 3 637 394", "end 15"};
    const std::string values = " testedNumber=1 periodChoice=";
    // Both state lines share this tail, so neither the clicks on the grid nor press 1031 may show
    // up in clickX, clickY or randomSet.
    const std::string rest
        = " drawCount=2215 selectedDraw=0 selectionBound=0 newDrawIndex=0 clickX=0 clickY=0 randomSet=1,2,31,8,10,25";
    const Lines expected = Concat({MainMenuItems("grey"),
        {"open 14 \"Ticket Check\"", "erase 14", "paint 14", "end 14"}, plotPaint14, plotPaint14, plotPaint14,
        {"state activeKind=14" + values + "0" + rest}, MainMenuItems("enable"), {"close 14"}, kMainPaint,
        MainMenuItems("grey"), {"open 15 \"Chance Check\"", "erase 15", "paint 15", "end 15"}, plotPaint15, plotPaint15,
        {"ignored menu 101", "state activeKind=15" + values + "6" + rest}, MainMenuItems("enable"), {"close 15"},
        kMainPaint, MainMenuItems("grey"), {"open 16 \"Strategy Check\"", "erase 16", "paint 16", "end 16"},
        MainMenuItems("enable"), {"close 16"}, kMainPaint});
    EXPECT_EQ(EventLines(AfterStartUp(result.lines)), expected);
}

// The window the user ends in is the picture: the ticket check with the
// ticket that "Random Ticket" made, each chosen number framed in red.
TEST(Replay, TheTicketCheckIsThePictureOfAScriptThatEndsInIt)
{
    TempDir dir;
    const std::string png = dir.File("ticket.png");
    const ReplayResult result = Replay("menu 1211\npress 1031\n", "--clock 00:00:00.00 --png " + png);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::optional<PngPixels> image = ReadPng(ReadWhole(png));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 638);
    ASSERT_EQ(image->height, 440);
    // The ticket 1 2 8 10 25 31: the left side of the red frame inside the
    // box of each, none around 3; the boxes themselves in dark blue.
    const auto frameLeft = [](int n) { return 44 * ((n - 1) % 6) + 16; };
    // The grid has six numbers to a row, and the integer division gives the row. Number 8 is in
    // column 1 and row 1, so its frame starts at 44 + 16 = 60 and 36 + 108 = 144.
    const auto frameTop = [](int n) { return 36 * ((n - 1) / 6) + 108; };
    // These are the numbers of the start-up randomSet at the same clock, in ascending order.
    for (int n : {1, 2, 8, 10, 25, 31}) {
        EXPECT_EQ(image->At(frameLeft(n), frameTop(n)), 0xFF0000u) << n;
    }
    // Four pixels further left lies the edge of the box. Finding it blue shows that the grey point
    // is really inside a box, not somewhere beside the grid.
    for (int n : {3, 9, 36}) {
        EXPECT_EQ(image->At(frameLeft(n), frameTop(n)), 0xC0C0C0u) << n;
        EXPECT_EQ(image->At(frameLeft(n) - 4, frameTop(n)), 0x00007Fu) << n;
    }
}

// The windows close from the top down: the entry window, its date window, then the main one. After
// that a press is ignored, but state and draw are still answered.
TEST(Replay, CloseMainDestroysTheWindowsAboveFirstAndLaterEventsAreIgnored)
{
    const ReplayResult result = Replay("press 1006\npress 1023\nclose-main\npress 1012\nstate\ndraw 0\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines tail = {"close 13", "close 7", "close 0", "exit 0", "ignored press 1012"};
    const Lines events = EventLines(result.lines);
    ASSERT_GE(events.size(), tail.size() + 2);
    // Seven from the end: the five lines of tail, then the answers to state and draw.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), events.end() - 7));
    EXPECT_EQ(result.lines.back(), "draw 0 2 3 8 10 26 29");
}

// Several lines lie just past a limit: 65536 is one above the largest 16-bit value, a picture of
// 638 by 440 ends at 637 and 439, and rows run from 1 to 183. The others have a missing, surplus
// or unknown word.
TEST(Replay, UnreadableLinesStopTheToolWithStatusTwo)
{
    const char* const bad[] = {
        "jump 3\n",
        "press\n",
        "press 1000 2\n",
        "press 65536\n",
        "click 638 0\n",
        "click 0 440\n",
        "menu 12 @19\n",
        "row 0\n",
        "row 184\n",
        "state now\n",
        "press 1000 # launch\n",
        "press -1\n",
    };
    for (const char* line : bad) {
        // The comment and the blank line count too, which puts the faulty line third. The empty
        // output shows that not even the start-up lines are printed.
        const ReplayResult result = Replay(std::string("# a comment\n\n") + line);
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_NE(result.err.find("line 3"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << line;
    }
    // With 2215 draws the indices end at 2214, so the first line is accepted and the message names
    // the second.
    const ReplayResult late = Replay("draw 2214\ndraw 2215\n");
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("line 2"), std::string::npos) << late.err;
}

TEST(Replay, OutputFilesAreWrittenWholeOrNotAtAll)
{
    TempDir dir;
    const std::string png = dir.File("view.png");
    const std::string trace = dir.File("trace.txt");
    // The first line is valid, so this also catches a tool that creates its files before it has
    // read the whole script.
    ReplayResult bad = Replay("press 1000\nbogus\n", "--png " + png + " --trace " + trace);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(access(png.c_str(), F_OK), 0);
    EXPECT_NE(access(trace.c_str(), F_OK), 0);
    ReplayResult unwritable = Replay("state\n", "--png " + dir.File("missing/view.png"));
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_FALSE(unwritable.err.empty());

    std::string script;
    // Ten windows in one run; each is closed again because the next launcher would otherwise do
    // nothing.
    for (int button = 1000; button <= 1009; ++button) {
        script += "press " + std::to_string(button) + "\npress 1013\n";
    }
    ReplayResult good = Replay(script, "--png " + png + " --trace " + trace);
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(good.out.empty());
    const std::string image = ReadWhole(png);
    // Guards substr below, which throws when its start lies beyond the end of an empty file. It
    // starts at 1 because a PNG begins with one other byte before the three letters.
    ASSERT_GT(image.size(), 24U);
    EXPECT_EQ(image.substr(1, 3), "PNG");
    // Window 10 is the last one the script opens, so the trace must reach that far.
    EXPECT_NE(ReadWhole(trace).find("open 10 \"Random Numbers Generator\""), std::string::npos);
}

} // namespace
} // namespace lumostake::testing
