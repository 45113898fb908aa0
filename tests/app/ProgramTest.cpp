// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "app/ImportPreview.h"
#include "data/HistoryCsv.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "support/Kinds.h"
#include "support/TempDir.h"
#include "views/Catalogue.h"
#include "views/DataEntry.h"
#include "views/DrawDateSelector.h"
#include "views/Patterns.h"
#include "views/SkippingHabitTable.h"
#include "views/StrategyCheck.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace lumostake::embedded {
// The CSV copy of the built-in history, resources/history.csv.
std::span<const std::uint8_t> HistoryCsvFile();
} // namespace lumostake::embedded

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::FakeHost;
using testing::FakeStore;
using testing::Kind;

using Calls = std::vector<std::string>;

// "grey K ID" or "enable K ID" for each of the items first..last.
Calls ItemCalls(const char* what, int kind, int first, int last)
{
    Calls calls;
    for (int id = first; id <= last; ++id) {
        calls.push_back(std::string(what) + " " + std::to_string(kind) + " " + std::to_string(id));
    }
    return calls;
}

Calls Joined(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The main window's About, help, history and "Tools" items, greyed or enabled.
Calls MainItems(const char* what)
{
    return Joined({ItemCalls(what, 0, 12, 12), ItemCalls(what, 0, 109, 118), ItemCalls(what, 0, 1201, 1202),
        ItemCalls(what, 0, 1211, 1212), ItemCalls(what, 0, 1215, 1217)});
}

// The "Go Back" and "Go Forward" items of a date window.
Calls JumpItems(const char* what, int kind)
{
    return Joined({ItemCalls(what, kind, 301, 304), ItemCalls(what, kind, 401, 404)});
}

// A whole paint of window kind, erased first, with the internal routine that
// the paints of the date windows, the patterns, the skipping table and the
// data entry end with.
Calls WholePaint(int kind)
{
    const std::string k = std::to_string(kind);
    const int endsWith = kind == 5 || kind == 7 || kind == 8 ? 11115
        : kind == 6                                          ? 11116
        : kind == 9                                          ? 11117
        : kind == 13                                         ? 11118
                                                             : 0;
    if (endsWith == 0) {
        return {"paint " + k, "end " + k};
    }
    return {"paint " + k, "internal " + k + " " + std::to_string(endsWith) + " in paint", "end " + k, "end " + k};
}

// A paint of the plot area without erasing.
Calls PlotRepaint(int kind)
{
    const std::string k = std::to_string(kind);
    return {"paint " + k + " clip 3 3 637 394", "end " + k};
}

// Internal routine n on a drawing context of its own.
Calls Routine(int kind, int n)
{
    const std::string k = std::to_string(kind);
    return {"internal " + k + " " + std::to_string(n), "end " + k};
}

// A press, a menu choice or a click, as a user gives it to a window.
struct Event {
    enum class Type { Press, Menu, Click };
    Type type = Type::Press;
    // The window it goes to.
    int window = 0;
    int id = 0;
    int x = 0;
    int y = 0;
};

Event Press(int kind, int id)
{
    return {Event::Type::Press, kind, id};
}
Event Menu(int kind, int id)
{
    return {Event::Type::Menu, kind, id};
}
Event Click(int kind, int x, int y)
{
    return {Event::Type::Click, kind, 0, x, y};
}

// The click on number n of the data entry's grid.
Event EntryClick(int n)
{
    return Click(13, 41 * ((n - 1) / 7) + 79, 39 * ((n - 1) % 7) + 158);
}

// The program started on a fake host.
struct Session {
    explicit Session(DrawHistory history = BuiltinHistory())
        : program(host, store, clock, AllWindows(), std::move(history))
    {
        program.ObserveSaves(host);
        program.Start();
    }

    bool Give(const Event& event)
    {
        switch (event.type) {
        case Event::Type::Press:
            return program.PressButton(Kind(event.window), event.id);
        case Event::Type::Menu:
            return program.ChooseMenuItem(Kind(event.window), event.id);
        case Event::Type::Click:
            return program.Click(Kind(event.window), event.x, event.y);
        }
        return false;
    }

    FakeHost host;
    FakeStore store;
    FixedClock clock{TimeOfDay{12, 34, 56, 78}};
    Program program;
};

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(DrawHistory history = BuiltinHistory())
        : session_(std::move(history))
    {
        host_.TakeCalls();
    }

    void GiveAll(const std::vector<Event>& events)
    {
        for (const Event& event : events) {
            ASSERT_TRUE(session_.Give(event)) << event.window << " " << event.id;
        }
    }
    const ProgramState& state() const { return program_.state(); }

    Session session_;
    FakeHost& host_ = session_.host;
    FakeStore& store_ = session_.store;
    Program& program_ = session_.program;
};

TEST(Program, StartShowsTheMainWindowWithTheStartingValues)
{
    const Session session;
    EXPECT_EQ(session.host.calls(), (Calls{"open 0", "paint 0", "end 0"}));
    const ProgramState& s = session.program.state();
    EXPECT_EQ(s.activeKind, WindowKind::Main);
    EXPECT_EQ(s.testedNumber, 1);
    EXPECT_EQ(s.periodChoice, 0);
    EXPECT_EQ(s.drawCount(), 2215);
    EXPECT_TRUE(s.recentDraws.Row(183).IsBlank());
    EXPECT_EQ(s.recentDraws.Row(182), s.history.HistoryDraw(2214));
    const std::set<int> set(s.randomSet.begin(), s.randomSet.end());
    EXPECT_EQ(set.size(), 6U);
    EXPECT_GE(*set.begin(), 1);
    EXPECT_LE(*set.rbegin(), 36);
    EXPECT_FALSE(session.program.Ended());
}

struct CommandCase {
    const char* name;
    // What the user did before, from the main window at start-up.
    std::vector<Event> before;
    Event event;
    // The command reached the program: its window, button or enabled item exists.
    bool reached;
    Calls calls;
    int activeKind;
};

// Each command of the shared table, where it applies and where it is
// ignored: what the program asks of the host and which window the user then
// works in.
TEST(Program, TheCommandTable)
{
    const Calls noCalls;
    const std::vector<CommandCase> cases = {
        {"a launcher opens its window", {}, Press(0, 1001), true,
            Joined({MainItems("grey"), {"open 2"}, WholePaint(2)}), 2},
        {"the launcher of the data entry's date window", {}, Press(0, 1006), true,
            Joined({MainItems("grey"), {"open 7"}, WholePaint(7)}), 7},
        {"a launcher while a window is open", {Press(0, 1001)}, Press(0, 1002), true, noCalls, 2},
        {"Exit Program while a window is open", {Press(0, 1001)}, Press(0, 1010), true, noCalls, 2},
        {"the main window's first launcher while a complete entry is open",
            {Press(0, 1006), Press(7, 1025), Press(7, 1023), EntryClick(1), EntryClick(2), EntryClick(3), EntryClick(4),
                EntryClick(5), EntryClick(6)},
            Press(0, 1000), true, noCalls, 13},
        {"Exit Program", {}, Press(0, 1010), true, {"close 0", "quit 0"}, 0},
        {"Exit back to the main window", {Press(0, 1001)}, Press(2, 1013), true,
            Joined({MainItems("enable"), {"close 2"}, WholePaint(0)}), 0},
        {"Exit of a date window under its second-level window", {Press(0, 1004), Press(5, 1023)}, Press(5, 1013), true,
            noCalls, 11},
        {"View Chart", {Press(0, 1004)}, Press(5, 1023), true,
            Joined({{"grey 5 1131"}, JumpItems("grey", 5), {"open 11"}, WholePaint(11)}), 11},
        {"View Graph", {Press(0, 1007)}, Press(8, 1023), true,
            Joined({{"grey 8 1161"}, JumpItems("grey", 8), {"open 12"}, WholePaint(12)}), 12},
        {"Enter/Change Data", {Press(0, 1006)}, Press(7, 1023), true,
            Joined({{"grey 7 1151", "open 13"}, WholePaint(13)}), 13},
        {"View Chart under its own chart", {Press(0, 1004), Press(5, 1023)}, Press(5, 1023), true, noCalls, 11},
        {"Exit of the frequency chart", {Press(0, 1004), Press(5, 1023)}, Press(11, 1012), true,
            Joined({JumpItems("enable", 5), {"enable 5 1131", "close 11"}, WholePaint(5)}), 5},
        {"Exit of the trend graph", {Press(0, 1007), Press(8, 1023)}, Press(12, 1012), true,
            Joined({JumpItems("enable", 8), {"enable 8 1161", "close 12"}, WholePaint(8)}), 8},
        {"Exit without Saving", {Press(0, 1006), Press(7, 1023)}, Press(13, 1012), true,
            Joined({{"enable 7 1151", "close 13"}, WholePaint(7)}), 7},
        {"Number UP repaints the regression chart", {Press(0, 1001)}, Press(2, 1016), true, PlotRepaint(2), 2},
        {"Number DN redraws the skipping table", {Press(0, 1008)}, Press(9, 1015), true, Routine(9, 11117), 9},
        {"a number item redraws the skipping table", {Press(0, 1008)}, Menu(9, 617), true, Routine(9, 11117), 9},
        {"a number item repaints the trend graph", {Press(0, 1007), Press(8, 1023)}, Menu(12, 617), true,
            PlotRepaint(12), 12},
        {"a period item redraws the skipping table", {Press(0, 1008)}, Menu(9, 106), true, Routine(9, 11117), 9},
        {"a period button repaints the chart", {Press(0, 1000)}, Press(1, 1019), true, PlotRepaint(1), 1},
        {"a date navigation button redraws the selected draw", {Press(0, 1004)}, Press(5, 1024), true,
            Routine(5, 11115), 5},
        {"a date navigation item", {Press(0, 1007)}, Menu(8, 402), true, Routine(8, 11115), 8},
        {"a new random set", {Press(0, 1009)}, Press(10, 1022), true, PlotRepaint(10), 10},
        {"the About item", {}, Menu(0, 12), true, {"dialog About"}, 0},
        {"a help item of the main window", {}, Menu(0, 116), true, {"dialog DIALOG_8"}, 0},
        {"the help item of a view", {Press(0, 1001)}, Menu(2, 110), true, {"dialog DIALOG_2"}, 2},
        {"the help item of a second-level window", {Press(0, 1006), Press(7, 1023)}, Menu(13, 1152), true,
            {"dialog DIALOG_7b"}, 13},
        {"Import Draws... asks for a file", {}, Menu(0, 1201), true, {"choose ImportDraws"}, 0},
        {"Export History... asks where to write it", {}, Menu(0, 1202), true, {"save-as ExportHistory"}, 0},
        {"a grey item", {Press(0, 1001)}, Menu(0, 12), false, noCalls, 2},
        {"Import Draws... while a window is open", {Press(0, 1006)}, Menu(0, 1201), false, noCalls, 7},
        {"Export History... while a window is open", {Press(0, 1001)}, Menu(0, 1202), false, noCalls, 2},
        {"the grey help item of a date window", {Press(0, 1004), Press(5, 1023)}, Menu(5, 1131), false, noCalls, 11},
        {"an item the menu does not have", {Press(0, 1001)}, Menu(2, 101), false, noCalls, 2},
        {"a button the window does not have", {Press(0, 1001)}, Press(2, 1017), false, noCalls, 2},
        {"a window that is not open", {}, Press(3, 1013), false, noCalls, 0},
        {"a click where the window takes none", {Press(0, 1001)}, Click(2, 100, 100), true, noCalls, 2},
        {"a click on a row of the patterns", {Press(0, 1005)}, Click(6, 300, 120), true, Routine(6, 11116), 6},
        {"a click on the data entry's grid", {Press(0, 1006), Press(7, 1023)}, EntryClick(5), true, Routine(13, 11118),
            13},
        {"a click on a window that is not open", {}, Click(3, 100, 100), false, noCalls, 0},
        {"the Tools item of the ticket check", {}, Menu(0, 1211), true,
            Joined({MainItems("grey"), {"open 14"}, WholePaint(14)}), 14},
        {"the Tools item of the chance check", {}, Menu(0, 1212), true,
            Joined({MainItems("grey"), {"open 15"}, WholePaint(15)}), 15},
        {"a Tools item while a window is open", {Press(0, 1001)}, Menu(0, 1212), false, noCalls, 2},
        {"a launcher while the ticket check is open", {Menu(0, 1211)}, Press(0, 1001), true, noCalls, 14},
        {"Exit of the ticket check", {Menu(0, 1211)}, Press(14, 1013), true,
            Joined({MainItems("enable"), {"close 14"}, WholePaint(0)}), 0},
        {"Exit of the chance check", {Menu(0, 1212)}, Press(15, 1013), true,
            Joined({MainItems("enable"), {"close 15"}, WholePaint(0)}), 0},
        {"a click on the ticket's grid", {Menu(0, 1211)}, Click(14, 30, 100), true, PlotRepaint(14), 14},
        {"a click beside the ticket's grid", {Menu(0, 1211)}, Click(14, 400, 100), true, noCalls, 14},
        {"Clear Ticket on an empty ticket", {Menu(0, 1211)}, Press(14, 1030), true, noCalls, 14},
        {"Clear Ticket", {Menu(0, 1211), Click(14, 30, 100)}, Press(14, 1030), true, PlotRepaint(14), 14},
        {"Random Ticket", {Menu(0, 1211)}, Press(14, 1031), true, PlotRepaint(14), 14},
        {"the help item of the ticket check", {Menu(0, 1211)}, Menu(14, 1213), true, {"dialog DIALOG_14"}, 14},
        {"a period button of the chance check", {Menu(0, 1212)}, Press(15, 1019), true, PlotRepaint(15), 15},
        {"the whole history in the chance check", {Menu(0, 1212)}, Menu(15, 106), true, PlotRepaint(15), 15},
        {"a period item the chance check does not have", {Menu(0, 1212)}, Menu(15, 101), false, noCalls, 15},
        {"the help item of the chance check", {Menu(0, 1212)}, Menu(15, 1214), true, {"dialog DIALOG_15"}, 15},
        {"a click on the chance check", {Menu(0, 1212)}, Click(15, 100, 100), true, noCalls, 15},
        {"the Tools item of the strategy check", {}, Menu(0, 1215), true,
            Joined({MainItems("grey"), {"open 16"}, WholePaint(16)}), 16},
        {"the Tools item of the strategy check while a window is open", {Menu(0, 1212)}, Menu(0, 1215), false, noCalls,
            15},
        {"Exit of the strategy check", {Menu(0, 1215)}, Press(16, 1013), true,
            Joined({MainItems("enable"), {"close 16"}, WholePaint(0)}), 0},
        {"the help item of the strategy check", {Menu(0, 1215)}, Menu(16, 1218), true, {"dialog DIALOG_16"}, 16},
        {"a click on the strategy check", {Menu(0, 1215)}, Click(16, 100, 100), true, noCalls, 16},
        {"the Tools item of the shape check", {}, Menu(0, 1216), true,
            Joined({MainItems("grey"), {"open 17"}, WholePaint(17)}), 17},
        {"Exit of the shape check", {Menu(0, 1216)}, Press(17, 1013), true,
            Joined({MainItems("enable"), {"close 17"}, WholePaint(0)}), 0},
        {"a period button of the shape check", {Menu(0, 1216)}, Press(17, 1021), true, PlotRepaint(17), 17},
        {"the whole history in the shape check", {Menu(0, 1216)}, Menu(17, 106), true, PlotRepaint(17), 17},
        {"a period item the shape check does not have", {Menu(0, 1216)}, Menu(17, 103), false, noCalls, 17},
        {"the help item of the shape check", {Menu(0, 1216)}, Menu(17, 1219), true, {"dialog DIALOG_17"}, 17},
        {"a click on the shape check", {Menu(0, 1216)}, Click(17, 100, 100), true, noCalls, 17},
        {"the Tools item of the pair check", {}, Menu(0, 1217), true,
            Joined({MainItems("grey"), {"open 18"}, WholePaint(18)}), 18},
        {"Exit of the pair check", {Menu(0, 1217)}, Press(18, 1013), true,
            Joined({MainItems("enable"), {"close 18"}, WholePaint(0)}), 0},
        {"a period button the pair check does not have", {Menu(0, 1217)}, Press(18, 1017), false, noCalls, 18},
        {"a period item the pair check does not have", {Menu(0, 1217)}, Menu(18, 106), false, noCalls, 18},
        {"the help item of the pair check", {Menu(0, 1217)}, Menu(18, 1220), true, {"dialog DIALOG_18"}, 18},
        {"a click on the pair check", {Menu(0, 1217)}, Click(18, 100, 100), true, noCalls, 18},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        for (const Event& event : c.before) {
            ASSERT_TRUE(session.Give(event));
        }
        session.host.TakeCalls();
        EXPECT_EQ(session.Give(c.event), c.reached);
        EXPECT_EQ(session.host.TakeCalls(), c.calls);
        EXPECT_EQ(session.program.state().activeKind, Kind(c.activeKind));
    }
}

// The shared selections: what each command sets, and that they survive from
// one window to the next.
TEST_F(ProgramTest, TheSharedSelections)
{
    GiveAll({Press(0, 1001), Press(2, 1015)});
    EXPECT_EQ(state().testedNumber, 36);
    GiveAll({Press(2, 1016)});
    EXPECT_EQ(state().testedNumber, 1);
    for (int i = 0; i < 36; ++i) {
        GiveAll({Press(2, 1016)});
    }
    EXPECT_EQ(state().testedNumber, 1);
    GiveAll({Menu(2, 623), Press(2, 1013), Press(0, 1008)});
    EXPECT_EQ(state().testedNumber, 23);
    EXPECT_EQ(state().periodChoice, 1);
    GiveAll({Menu(9, 106)});
    EXPECT_EQ(state().periodChoice, 6);
    GiveAll({Press(9, 1013), Press(0, 1002), Press(3, 1021)});
    EXPECT_EQ(state().periodChoice, 5);
    // Every window of kinds 1, 2, 3, 4, 6 and 9 starts again at period 1.
    for (int kind : {1, 2, 3, 4, 6, 9}) {
        GiveAll({Press(KindNumber(state().activeKind), 1013), Press(0, 999 + kind)});
        EXPECT_EQ(state().periodChoice, 1) << kind;
        program_.state().periodChoice = 4;
    }
    // The others leave it as it is.
    for (int kind : {5, 7, 8, 10}) {
        GiveAll({Press(KindNumber(state().activeKind), 1013), Press(0, 999 + kind)});
        EXPECT_EQ(state().periodChoice, 4) << kind;
    }
    GiveAll({Press(10, 1013), Menu(0, 1211)});
    EXPECT_EQ(state().periodChoice, 4);
    // The chance check starts at period 1 too; its buttons and its menu set it.
    GiveAll({Press(14, 1013), Menu(0, 1212)});
    EXPECT_EQ(state().periodChoice, 1);
    for (int period = 1; period <= 5; ++period) {
        GiveAll({Press(15, 1016 + period)});
        EXPECT_EQ(state().periodChoice, period);
    }
    GiveAll({Menu(15, 106)});
    EXPECT_EQ(state().periodChoice, 6);
    // So does the shape check; the pair check, of the whole history, leaves
    // it as it is.
    GiveAll({Press(15, 1013), Menu(0, 1216)});
    EXPECT_EQ(state().periodChoice, 1);
    for (int period = 1; period <= 5; ++period) {
        GiveAll({Press(17, 1016 + period)});
        EXPECT_EQ(state().periodChoice, period);
    }
    GiveAll({Menu(17, 106), Press(17, 1013), Menu(0, 1217)});
    EXPECT_EQ(state().periodChoice, 6);
    EXPECT_EQ(state().testedNumber, 23);
}

// The ticket check keeps its ticket: it is there again when the window opens
// anew, and only the window's own clicks and buttons change it.
TEST_F(ProgramTest, TheTicketSurvivesFromOneOpeningToTheNext)
{
    const auto cell = [](int n) { return Click(14, 44 * ((n - 1) % 6) + 30, 36 * ((n - 1) / 6) + 108); };
    const auto ticket = [this] {
        const TicketSelection* kept = state().FindKept<TicketSelection>(kTicketCheckKind);
        return kept != nullptr ? *kept : TicketSelection{};
    };
    GiveAll({Menu(0, 1211), cell(36), cell(2), cell(17), Press(14, 1013), Press(0, 1009), Press(10, 1022),
        Press(10, 1013), Menu(0, 1211)});
    EXPECT_EQ(ticket(), (TicketSelection{0, 0, 0, 2, 17, 36}));
    GiveAll({cell(17), cell(5), cell(6), cell(7), cell(8)});
    EXPECT_EQ(ticket(), (TicketSelection{2, 5, 6, 7, 8, 36}));
    // Full: another number is not taken.
    GiveAll({cell(9)});
    EXPECT_EQ(ticket(), (TicketSelection{2, 5, 6, 7, 8, 36}));
    GiveAll({Press(14, 1030)});
    EXPECT_EQ(ticket(), TicketSelection{});
}

// The program-wide values as they were when the program made a view.
struct MadeView {
    WindowKind kind = WindowKind::Main;
    int periodChoice = 0;
    int clickX = 0;
    int clickY = 0;
};

std::vector<MadeView>& MadeViews()
{
    static std::vector<MadeView> made;
    return made;
}

std::unique_ptr<View> MakeAndNoteView(ViewEnv env)
{
    MadeViews().push_back({env.kind, env.state.periodChoice, env.state.clickX, env.state.clickY});
    return AllWindows().Of(env.kind).makeView(env);
}

// The program's windows, each view noted as it is made.
Catalogue NotingCatalogue()
{
    std::vector<WindowDescription> windows(AllWindows().Windows().begin(), AllWindows().Windows().end());
    for (WindowDescription& window : windows) {
        window.makeView = &MakeAndNoteView;
    }
    return Catalogue(std::move(windows));
}

// The values a window sets when it opens stand before its view is made:
// periodChoice 1 in the windows that read it, the patterns' pending click
// cleared, the data entry's click position at 0, 0; the others keep theirs.
TEST(Program, OpeningValuesStandBeforeTheViewIsMade)
{
    struct Opening {
        int kind;
        int periodChoice;
        int clickX;
        int clickY;
    };
    const Opening openings[] = {
        {1, 1, 7, 7},
        {2, 1, 7, 7},
        {3, 1, 7, 7},
        {4, 1, 7, 7},
        {5, 7, 7, 7},
        {6, 1, 7, -1},
        {7, 7, 7, 7},
        {8, 7, 7, 7},
        {9, 1, 7, 7},
        {10, 7, 7, 7},
        {11, 7, 7, 7},
        {12, 7, 7, 7},
        {13, 7, 0, 0},
        {14, 7, 7, 7},
        {15, 1, 7, 7},
        {16, 7, 7, 7},
    };
    // A launcher button, or an item of the "Tools" menu.
    const auto launch = [](Program& program, int launcher) {
        return program.PressButton(WindowKind::Main, launcher) || program.ChooseMenuItem(WindowKind::Main, launcher);
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE("kind " + std::to_string(opening.kind));
        FakeHost host;
        FakeStore store;
        FixedClock clock{TimeOfDay{}};
        const Catalogue catalogue = NotingCatalogue();
        Program program(host, store, clock, catalogue, BuiltinHistory());
        program.Start();
        const WindowDescription& entry = catalogue.Of(Kind(opening.kind));
        const WindowKind first = entry.parent == WindowKind::Main ? entry.kind : entry.parent.value();
        ASSERT_TRUE(launch(program, catalogue.Of(first).launcher->command));
        program.state().periodChoice = 7;
        program.state().clickX = 7;
        program.state().clickY = 7;
        MadeViews().clear();
        if (first != entry.kind) {
            ASSERT_TRUE(program.PressButton(first, 1023));
        } else {
            ASSERT_TRUE(program.PressButton(first, 1013));
            program.state().periodChoice = 7;
            program.state().clickX = 7;
            program.state().clickY = 7;
            ASSERT_TRUE(launch(program, entry.launcher->command));
        }
        ASSERT_EQ(MadeViews().size(), 1U);
        const MadeView& made = MadeViews()[0];
        EXPECT_EQ(made.kind, entry.kind);
        EXPECT_EQ(made.periodChoice, opening.periodChoice);
        EXPECT_EQ(made.clickX, opening.clickX);
        EXPECT_EQ(made.clickY, opening.clickY);
    }
}

// An uncovered window is erased and painted whole at once, the routine its
// paint ends with inside the paint; one that is not open is not there to
// uncover.
TEST_F(ProgramTest, AnUncoveredWindowIsPaintedWholeAtOnce)
{
    GiveAll({Press(0, 1008)});
    host_.TakeCalls();
    EXPECT_TRUE(program_.Uncover(kSkippingHabitTableKind));
    EXPECT_EQ(host_.TakeCalls(), WholePaint(9));
    EXPECT_TRUE(program_.Uncover(WindowKind::Main));
    EXPECT_EQ(host_.TakeCalls(), WholePaint(0));
    EXPECT_FALSE(program_.Uncover(kPatternsKind));
    EXPECT_TRUE(host_.TakeCalls().empty());
}

// Closing the main window takes the windows above it away from the top
// down; the program then ends, once.
TEST_F(ProgramTest, ClosingTheMainWindowTakesTheStackDownFromTheTop)
{
    GiveAll({Press(0, 1006), Press(7, 1023)});
    host_.TakeCalls();
    EXPECT_TRUE(program_.CloseMain());
    EXPECT_EQ(host_.TakeCalls(), (Calls{"close 13", "close 7", "close 0", "quit 0"}));
    EXPECT_TRUE(program_.Ended());
    EXPECT_FALSE(program_.CloseMain());
    EXPECT_FALSE(program_.PressButton(WindowKind::Main, 1001));
    EXPECT_TRUE(host_.TakeCalls().empty());
}

// The greying follows the windows: a window of the second level greys the
// help and jump items of its date window, and its exit enables them again;
// the main window's items come back when its view is left.
TEST_F(ProgramTest, GreyingFollowsTheWindowStack)
{
    GiveAll({Press(0, 1007), Press(8, 1023)});
    for (int id : {1161, 301, 304, 401, 404}) {
        EXPECT_FALSE(program_.ChooseMenuItem(kSelectGraphDateKind, id)) << id;
    }
    EXPECT_FALSE(program_.ChooseMenuItem(WindowKind::Main, 116));
    GiveAll({Press(12, 1012), Menu(8, 301)});
    EXPECT_EQ(state().activeKind, kSelectGraphDateKind);
    GiveAll({Menu(8, 1161), Press(8, 1013), Menu(0, 116), Menu(0, 12)});
    EXPECT_EQ(state().activeKind, WindowKind::Main);
}

// A valid selection in the data entry, six numbers clicked on the empty row
// of a new draw.
class EntryTest : public ProgramTest {
protected:
    explicit EntryTest(DrawHistory history = BuiltinHistory())
        : ProgramTest(std::move(history))
    {
    }
    void EnterNewDraw()
    {
        GiveAll({Press(0, 1006), Press(7, 1025), Press(7, 1023)});
        ASSERT_EQ(state().selectionBound, 183);
        for (int n : {3, 8, 24, 25, 29, 34}) {
            GiveAll({EntryClick(n)});
        }
        host_.TakeCalls();
    }
};

TEST_F(EntryTest, SavingANewDrawStoresItAndReturnsToTheDateWindow)
{
    EnterNewDraw();
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    EXPECT_EQ(host_.TakeCalls(), Joined({{"saved 2215", "enable 7 1151", "close 13"}, WholePaint(7)}));
    ASSERT_EQ(store_.written.size(), 1U);
    EXPECT_EQ(store_.written[0].drawCount(), 2216);
    EXPECT_EQ(state().drawCount(), 2216);
    EXPECT_EQ(state().history.HistoryDraw(2215), (DrawRecord{{3, 8, 24, 25, 29, 34}}));
    EXPECT_EQ(state().recentDraws.Row(182), (DrawRecord{{3, 8, 24, 25, 29, 34}}));
    // The date window shows the saved draw.
    EXPECT_EQ(state().activeKind, kSelectEntryDateKind);
    EXPECT_EQ(state().selectionBound, 182);
    EXPECT_EQ(state().newDrawIndex, 2216);
    EXPECT_EQ(state().selectedDraw, 2215);
}

TEST_F(EntryTest, ACorrectionReplacesTheDrawOfItsRow)
{
    GiveAll({Press(0, 1006), Press(7, 1024), Press(7, 1023)});
    ASSERT_EQ(state().selectionBound, 181);
    const DrawRecord old = state().recentDraws.Row(181);
    // Out with the lowest number, in with the lowest one it lacks.
    int missing = 1;
    while (old.Contains(missing)) {
        ++missing;
    }
    GiveAll({EntryClick(old.numbers[0]), EntryClick(missing)});
    host_.TakeCalls();
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    EXPECT_EQ(host_.TakeCalls(), Joined({{"saved 2213", "enable 7 1151", "close 13"}, WholePaint(7)}));
    EXPECT_EQ(state().drawCount(), 2215);
    EXPECT_TRUE(state().history.HistoryDraw(2213).Contains(missing));
    EXPECT_FALSE(state().history.HistoryDraw(2213).Contains(old.numbers[0]));
    EXPECT_EQ(state().selectionBound, 181);
    EXPECT_EQ(state().selectedDraw, 2213);
}

// A save that the store refuses changes nothing: the history, the recent
// draws and the selection stay, and the entry window stays open.
TEST_F(EntryTest, AFailedSaveRollsBack)
{
    EnterNewDraw();
    const ProgramState before = state();
    store_.writeFailure = "No space left on device";
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    EXPECT_EQ(host_.TakeCalls(), Calls{"save-failed 2215 No space left on device"});
    EXPECT_TRUE(store_.written.empty());
    EXPECT_EQ(state().activeKind, kDataEntryKind);
    EXPECT_TRUE(std::ranges::equal(state().history.Bytes(), before.history.Bytes()));
    for (int row = 1; row <= 183; ++row) {
        EXPECT_EQ(state().recentDraws.Row(row), before.recentDraws.Row(row)) << row;
    }
    EXPECT_EQ(state().selectedDraw, before.selectedDraw);
    EXPECT_EQ(state().selectionBound, before.selectionBound);
    EXPECT_EQ(state().newDrawIndex, before.newDrawIndex);

    // Once the store can be written, the same selection saves.
    store_.writeFailure.reset();
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    EXPECT_EQ(host_.TakeCalls(), Joined({{"saved 2215", "enable 7 1151", "close 13"}, WholePaint(7)}));
}

// The strategy check works out its figures once for a history and a ticket:
// later openings and every paint draw the kept ones, until a saved draw or
// another full ticket of the ticket check makes them out of date.
TEST_F(EntryTest, TheStrategyCheckKeepsItsFiguresUntilTheHistoryOrTheTicketChanges)
{
    // What the window draws when it opens from the main window.
    const auto drawn = [this](const Event& event) {
        host_.drawing.clear();
        host_.keepDrawing = true;
        EXPECT_TRUE(session_.Give(event));
        host_.keepDrawing = false;
        return host_.drawing;
    };
    const auto repainted = [this] {
        host_.drawing.clear();
        host_.keepDrawing = true;
        EXPECT_TRUE(program_.Uncover(kStrategyCheckKind));
        host_.keepDrawing = false;
        return host_.drawing;
    };
    const auto shows = [](const std::string& drawing, const std::string& text) {
        return drawing.find(" \"" + text + "\"") != std::string::npos;
    };
    // A mark on the kept figures: a paint of figures worked out anew has none.
    const auto mark
        = [this] { program_.state().Kept<KeptStrategyCheck>(kStrategyCheckKind).chart->figures.verdict = "as kept"; };
    const std::string first = drawn(Menu(0, 1215));
    EXPECT_TRUE(shows(first, "Verdict: No rule did better than chance.")) << first;
    EXPECT_TRUE(shows(first, "2026 Draws Checked from August  5, 1991 to February 26, 1997, 7 Days not Recorded"));
    EXPECT_TRUE(shows(first, "Your ticket: choose six numbers in the Ticket Check"));

    mark();
    EXPECT_TRUE(shows(repainted(), "Verdict: as kept")) << "a repaint";
    GiveAll({Press(16, 1013)});
    EXPECT_TRUE(shows(drawn(Menu(0, 1215)), "Verdict: as kept")) << "the next opening";

    // A save the store refuses leaves the history as it was.
    GiveAll({Press(16, 1013)});
    EnterNewDraw();
    store_.writeFailure = "No space left on device";
    GiveAll({Press(13, 1000), Press(13, 1012), Press(7, 1013)});
    EXPECT_TRUE(shows(drawn(Menu(0, 1215)), "Verdict: as kept")) << "after a failed save";

    GiveAll({Press(16, 1013)});
    store_.writeFailure.reset();
    EnterNewDraw();
    GiveAll({Press(13, 1000), Press(7, 1013)});
    const std::string saved = drawn(Menu(0, 1215));
    EXPECT_TRUE(shows(saved, "Verdict: No rule did better than chance.")) << "after a saved draw";
    EXPECT_TRUE(shows(saved, "2027 Draws Checked from August  5, 1991 to February 27, 1997, 7 Days not Recorded"));

    // Five numbers are no ticket yet; the sixth is.
    mark();
    const auto cell = [](int n) { return Click(14, 44 * ((n - 1) % 6) + 30, 36 * ((n - 1) / 6) + 108); };
    GiveAll({Press(16, 1013), Menu(0, 1211), cell(3), cell(8), cell(24), cell(25), cell(29), Press(14, 1013)});
    EXPECT_TRUE(shows(drawn(Menu(0, 1215)), "Verdict: as kept")) << "five numbers";
    GiveAll({Press(16, 1013), Menu(0, 1211), cell(34), Press(14, 1013)});
    const std::string ticket = drawn(Menu(0, 1215));
    EXPECT_TRUE(shows(ticket, "Your ticket (the same six every day)")) << "six numbers";
    EXPECT_FALSE(shows(ticket, "Verdict: as kept"));
}

// The history that reaches the calendar's last day.
DrawHistory Full()
{
    DrawHistory history = BuiltinHistory();
    for (int i = history.drawCount(); i <= DrawHistory::kLastDrawIndex; ++i) {
        const auto n = static_cast<std::uint8_t>(i % 31 + 1);
        EXPECT_FALSE(history.AppendDraw(DrawRecord{
            {n, static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2), static_cast<std::uint8_t>(n + 3),
                static_cast<std::uint8_t>(n + 4), static_cast<std::uint8_t>(n + 5)}}));
    }
    return history;
}

class FullEntryTest : public EntryTest {
protected:
    FullEntryTest()
        : EntryTest(Full())
    {
    }
};

// Past the last index the calendar serves no draw is appended: the store is
// not touched and the user is told why.
TEST_F(FullEntryTest, NoDrawPastTheLastIndex)
{
    EnterNewDraw();
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    const Calls calls = host_.TakeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].rfind("save-failed 32763 ", 0), 0U) << calls[0];
    EXPECT_TRUE(store_.written.empty());
    EXPECT_EQ(state().drawCount(), 32763);
    EXPECT_EQ(state().activeKind, kDataEntryKind);
}

// "Import Draws..." and "Export History..." of the main window, on a fake
// host whose user chooses a file and answers the preview.
class HistoryTransferTest : public ProgramTest {
protected:
    // The file the user chooses, with text in it.
    void Choose(const std::string& text)
    {
        std::ofstream(file_, std::ios::binary) << text;
        host_.fileToOpen = file_;
    }
    // The user's answer in the preview: what it does there, then whether it
    // chooses "Import".
    void Answer(std::function<void(ImportPreview&)> act, bool import)
    {
        host_.preview = [this, act = std::move(act), import](ImportPreview& preview) {
            act(preview);
            shown_.push_back(preview.Verdict());
            return import;
        };
    }
    void Import() { ASSERT_TRUE(program_.ChooseMenuItem(WindowKind::Main, 1201)); }

    testing::TempDir dir_;
    std::string file_ = dir_.File("draws.csv");
    // The verdict of every preview the user saw.
    std::vector<std::string> shown_;
};

const std::string kTwoNewDraws = "index,date,weekday,n1,n2,n3,n4,n5,n6\n"
                                 "2215,1997-02-27,Thursday,1,2,3,4,5,6\n"
                                 "2216,1997-02-28,Friday,31,32,33,34,35,36\n";

TEST_F(HistoryTransferTest, AnImportIsOneSaveAndTheProgramHoldsTheNewDraws)
{
    Choose(kTwoNewDraws);
    Answer([](ImportPreview&) {}, true);
    store_.keptBackup = "history.bin.bak";
    Import();
    // The user is told what was stored.
    EXPECT_EQ(host_.TakeCalls(),
        (Calls{"choose ImportDraws", "preview " + file_,
            "imported " + file_
                + ": 2 draws added, the history now ends on 1997-02-28; the history before is kept as "
                  "history.bin.bak"}));
    EXPECT_EQ(shown_, std::vector<std::string>{"No problems: the draws are ready to be imported."});
    ASSERT_EQ(store_.written.size(), 1U);
    EXPECT_EQ(store_.written[0].drawCount(), 2217);
    EXPECT_EQ(ValidateHistory(store_.written[0].Bytes()), std::nullopt);
    EXPECT_TRUE(std::ranges::equal(state().history.Bytes(), store_.written[0].Bytes()));
    EXPECT_EQ(state().drawCount(), 2217);
    EXPECT_EQ(state().recentDraws.Row(181), (DrawRecord{{1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(state().recentDraws.Row(182), (DrawRecord{{31, 32, 33, 34, 35, 36}}));
    EXPECT_TRUE(state().recentDraws.Row(183).IsBlank());
    EXPECT_EQ(state().newDrawIndex, 2217);
    EXPECT_EQ(state().activeKind, WindowKind::Main);

    // The data entry's date window starts on the newest draw, and the next
    // new draw follows the imported ones.
    GiveAll({Press(0, 1006)});
    EXPECT_EQ(state().selectedDraw, 2216);
    EXPECT_EQ(state().newDrawIndex, 2217);
    GiveAll({Press(7, 1025), Press(7, 1023)});
    for (int n : {7, 8, 9, 10, 11, 12}) {
        GiveAll({EntryClick(n)});
    }
    host_.TakeCalls();
    ASSERT_TRUE(program_.PressButton(kDataEntryKind, 1000));
    EXPECT_EQ(host_.TakeCalls().front(), "saved 2217");

    // The export holds every draw.
    GiveAll({Press(7, 1013), Menu(0, 1202)});
    ASSERT_EQ(host_.savedTexts.size(), 1U);
    EXPECT_EQ(host_.savedTexts[0], ExportHistoryCsv(state().history));
    EXPECT_NE(host_.savedTexts[0].find("\n2216,1997-02-28,Friday,31,32,33,34,35,36\n"
                                       "2217,1997-03-01,Saturday,7,8,9,10,11,12\n"),
        std::string::npos);
}

// Each window of the program draws after an import exactly what it draws in
// a program that started on the imported history.
TEST_F(HistoryTransferTest, EveryViewSeesTheImportedDrawsAtOnce)
{
    // The windows of "Tools" opened once before, so that what a window keeps
    // from one opening to the next was worked out from the old history.
    for (int tools : {1211, 1212, 1215, 1216, 1217}) {
        GiveAll({Menu(0, tools)});
        GiveAll({Press(KindNumber(state().activeKind), 1013)});
    }
    Choose(
        "1996-12-01,1,2,3,4,5,6\n1997-02-26,1,8,24,25,29,34\n1997-02-27,1,2,3,4,5,6\n1997-02-28,31,32,33,34,35,36\n");
    Answer([](ImportPreview& preview) { preview.AllowCorrections(true); }, true);
    Import();
    ASSERT_EQ(store_.written.size(), 1U);
    ASSERT_EQ(state().drawCount(), 2217);

    Session fresh(store_.written[0]);
    struct Way {
        Event launcher;
        int second = 0; // 0 for a first-level window
    };
    const Way ways[] = {{Press(0, 1000), 0}, {Press(0, 1001), 0}, {Press(0, 1002), 0}, {Press(0, 1003), 0},
        {Press(0, 1004), 0}, {Press(0, 1005), 0}, {Press(0, 1006), 0}, {Press(0, 1007), 0}, {Press(0, 1008), 0},
        {Press(0, 1009), 0}, {Press(0, 1004), 1023}, {Press(0, 1007), 1023}, {Press(0, 1006), 1023}, {Menu(0, 1211), 0},
        {Menu(0, 1212), 0}, {Menu(0, 1215), 0}, {Menu(0, 1216), 0}, {Menu(0, 1217), 0}};
    for (Session* session : {&session_, &fresh}) {
        session->host.keepDrawing = true;
    }
    for (const Way& way : ways) {
        SCOPED_TRACE(way.launcher.id * 10000 + way.second);
        for (Session* session : {&session_, &fresh}) {
            ASSERT_TRUE(session->Give(way.launcher));
            if (way.second != 0) {
                ASSERT_TRUE(session->Give(Press(KindNumber(session->program.state().activeKind), way.second)));
            }
        }
        ASSERT_EQ(state().activeKind, fresh.program.state().activeKind);
        EXPECT_FALSE(host_.drawing.empty());
        EXPECT_EQ(host_.drawing, fresh.host.drawing);
        for (Session* session : {&session_, &fresh}) {
            while (session->program.state().activeKind != WindowKind::Main) {
                const WindowKind kind = session->program.state().activeKind;
                ASSERT_TRUE(session->Give(
                    Press(KindNumber(kind), AllWindows().LevelOf(kind) == WindowLevel::Second ? 1012 : 1013)));
            }
            session->host.drawing.clear();
        }
    }
}

// Nothing changes unless the user imports a file without problems: a file
// dialog or a preview cancelled, a file with problems (also when the user
// would import it), a file that changes nothing.
TEST_F(HistoryTransferTest, NothingChangesWithoutAnImportOfAGoodFile)
{
    const std::vector<std::uint8_t> before(state().history.Bytes().begin(), state().history.Bytes().end());
    Import();
    EXPECT_EQ(host_.TakeCalls(), Calls{"choose ImportDraws"});

    Choose(kTwoNewDraws);
    Import();
    EXPECT_EQ(host_.TakeCalls(), (Calls{"choose ImportDraws", "preview " + file_}));

    Choose("1997-02-26,1,2,3,4,5,6\n1997-02-27,1,2,3,4,5,6\n");
    Answer([](ImportPreview&) {}, true);
    Import();
    Choose("1997-02-26,3,8,24,25,29,34\n");
    Import();
    EXPECT_EQ(shown_,
        (std::vector<std::string>{"1 problem: nothing can be imported until it is mended in the file.",
            "No problems, and nothing to import: the history holds every draw of the file as it is."}));
    EXPECT_TRUE(store_.written.empty());
    EXPECT_TRUE(std::ranges::equal(state().history.Bytes(), before));
}

// A file that cannot be read, and a store that cannot be written: the user
// is told why, and the program keeps the history it had.
TEST_F(HistoryTransferTest, AFailedImportSaysWhyAndChangesNothing)
{
    host_.fileToOpen = dir_.path();
    Import();
    EXPECT_EQ(host_.TakeCalls(),
        (Calls{"choose ImportDraws",
            "import-failed " + dir_.path() + ": cannot read " + dir_.path() + ": it is a folder"}));

    Choose(kTwoNewDraws);
    Answer([](ImportPreview&) {}, true);
    store_.writeFailure = "cannot write history.bin.new: No space left on device";
    Import();
    EXPECT_EQ(host_.TakeCalls(),
        (Calls{"choose ImportDraws", "preview " + file_,
            "import-failed " + file_ + ": cannot write history.bin.new: No space left on device"}));
    EXPECT_EQ(state().drawCount(), 2215);
    EXPECT_EQ(state().recentDraws.Row(182), (DrawRecord{{3, 8, 24, 25, 29, 34}}));

    store_.writeFailure.reset();
    Import();
    EXPECT_EQ(state().drawCount(), 2217);
}

// An import that runs out of memory (here in the store's write) imports
// nothing, and the user is told so instead of the program ending.
TEST_F(HistoryTransferTest, AnImportOutOfMemoryImportsNothingAndSaysSo)
{
    Choose(kTwoNewDraws);
    Answer([](ImportPreview&) {}, true);
    store_.writer = [](const DrawHistory&) -> std::optional<std::string> { throw std::bad_alloc(); };
    Import();
    EXPECT_EQ(host_.TakeCalls(),
        (Calls{"choose ImportDraws", "preview " + file_,
            "import-failed " + file_ + ": there is not enough memory to import it"}));
    EXPECT_EQ(state().drawCount(), 2215);
    EXPECT_EQ(state().activeKind, WindowKind::Main);
}

TEST_F(HistoryTransferTest, TheExportOfTheBuiltInHistoryIsItsCsv)
{
    GiveAll({Menu(0, 1202)});
    EXPECT_EQ(host_.TakeCalls(), Calls{"save-as ExportHistory"});
    ASSERT_EQ(host_.savedTexts.size(), 1U);
    const std::span<const std::uint8_t> csv = embedded::HistoryCsvFile();
    EXPECT_EQ(host_.savedTexts[0], std::string(csv.begin(), csv.end()));
    EXPECT_EQ(kExportHistoryDialog.suggestedName, "lumostake-history.csv");
}

// In a window whose numbers are chosen by a click (the description's
// clickOn, where a number typed on the keyboard clicks), the click at the
// point of number n chooses n, for every one of 1..36; the other windows take
// no such clicks.
TEST(TypedNumbers, EveryNumberIsAClickThatChoosesIt)
{
    const auto tested = [](const ProgramState& state, int n) { return state.testedNumber == n; };
    struct Case {
        std::vector<Event> opening;
        std::function<bool(const ProgramState&, int)> chosen;
    };
    const std::map<int, Case> cases = {
        {3, {{Press(0, 1002)}, tested}},
        {6, {{Press(0, 1005)}, tested}},
        {13,
            {{Press(0, 1006), Press(7, 1025), Press(7, 1023)},
                [](const ProgramState& state, int n) { return EntryNumberAt(state.clickX, state.clickY) == n; }}},
        {14,
            {{Menu(0, 1211)},
                [](const ProgramState& state, int n) {
                    const TicketSelection* ticket = state.FindKept<TicketSelection>(kTicketCheckKind);
                    return ticket != nullptr && std::find(ticket->begin(), ticket->end(), n) != ticket->end();
                }}},
    };
    for (const WindowDescription& entry : AllWindows().Windows()) {
        const int kind = KindNumber(entry.kind);
        const auto c = cases.find(kind);
        EXPECT_EQ(entry.clickOn != nullptr, c != cases.end()) << kind;
        if (c == cases.end()) {
            continue;
        }
        EXPECT_TRUE(entry.takesClicks) << kind;
        for (int n = 1; n <= game::kHighestNumber; ++n) {
            Session session;
            for (const Event& event : c->second.opening) {
                ASSERT_TRUE(session.Give(event)) << kind;
            }
            const ClientPoint at = entry.clickOn(n);
            ASSERT_TRUE(session.Give(Click(kind, at.x, at.y)));
            EXPECT_TRUE(c->second.chosen(session.program.state(), n)) << kind << ": " << n;
        }
    }
}

} // namespace
} // namespace lumostake
