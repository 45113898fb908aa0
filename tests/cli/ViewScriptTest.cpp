// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ViewScript.h"

#include "Requests.h"
#include "app/Program.h"
#include "data/Clock.h"
#include "headless/EventRunner.h"
#include "headless/HeadlessHost.h"
#include "headless/Script.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "views/Catalogue.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

using testing::BuiltinHistory;
using testing::Request;
using testing::TicketRequest;

// The program after the script that opens the request's view, and whether
// every event of it reached the program.
struct Reached {
    ProgramState state;
    bool allReached = true;
};

// Takes a request the whole way round: the script is written as text, parsed back and run event by
// event on a program of its own, so nothing carries over from one request to the next.
Reached RunScriptOf(const ViewRequest& request)
{
    const DrawHistory history = BuiltinHistory();
    std::string problem;
    // EXPECT_TRUE does not stop the run when the result is empty, so value_or(0) below is what
    // keeps an empty optional from being read.
    const std::optional<int> selected = SelectedDrawOf(request, history, problem);
    EXPECT_TRUE(selected) << problem;
    const Script script = ReadScriptText(ScriptOfView(request, selected.value_or(0), history.drawCount()));
    EXPECT_FALSE(script.error);
    FixedClock clock(TimeOfDay{});
    HeadlessHost host(false);
    testing::FakeStore store;
    Program program(host, store, clock, AllWindows(), history);
    program.Start();
    Reached reached;
    for (const ScriptEvent& event : script.events) {
        std::string& trace = host.trace();
        // Emptied before each event, so that the test at position 0 below looks at this event's
        // output and not at the first event's.
        trace.clear();
        EXPECT_TRUE(RunEvent(event, program, trace));
        // rfind with position 0 matches only at the very start, so the word further on in the
        // trace does not count. The old value is kept in the &&, so one ignored event is
        // remembered to the end.
        reached.allReached = reached.allReached && trace.rfind("ignored", 0) != 0;
    }
    // Copied out because the program, host and store are gone once this function returns.
    reached.state = program.state();
    return reached;
}

TEST(ScriptOfView, TheWayAUserTakes)
{
    // The draw views start from different ends: draw 2214 of the frequency chart and draw 0 of the
    // trend need no moves before press 1023, while draw 2213 of the trend needs two.
    const struct {
        ViewRequest request;
        int selected = 0;
        const char* script = nullptr;
    } cases[] = {
        {Request("frequency"), 0, "press 1000\n"},
        {Request("frequency", 1, 3), 0, "press 1000\npress 1019\n"},
        {Request("regression", 2), 0, "press 1001\nmenu 602\n"},
        {Request("conjunction", 20, 5), 0, "press 1002\npress 1021\nclick 361 200\n"},
        {Request("overdue"), 0, "press 1003\n"},
        {Request("frequency-chart"), 2214, "press 1004\npress 1023\n"},
        {Request("frequency-chart"), 2000, "press 1004\npress 1028\nmenu 404\nmenu 404\npress 1023\n"},
        {Request("frequency-chart"), 2205, "press 1004\npress 1026\npress 1024\npress 1023\n"},
        {Request("patterns", 36), 0, "press 1005\nclick 320 349\n"},
        {Request("skipping", 20, 6), 0, "press 1008\nmenu 106\nmenu 620\n"},
        {Request("trend"), 0, "press 1007\npress 1023\n"},
        {Request("trend", 7), 1615,
            "press 1007\nmenu 404\nmenu 403\nmenu 401\npress 1027\npress 1025\npress 1025\n"
            "press 1025\npress 1025\npress 1025\npress 1025\npress 1025\npress 1023\nmenu 607\n"},
        {Request("trend", 1), 2213, "press 1007\npress 1029\npress 1024\npress 1023\n"},
        {Request("random"), 0, "press 1009\n"},
        {Request("ticket"), 0, "menu 1211\n"},
        // The middle of each number's cell of the grid.
        {TicketRequest({{1, 2, 8, 10, 25, 36}}), 0,
            "menu 1211\nclick 31 107\nclick 75 107\nclick 75 143\nclick 163 143\nclick 31 251\nclick 251 287\n"},
        {Request("chance"), 0, "menu 1212\n"},
        {Request("chance", 1, 4), 0, "menu 1212\npress 1020\n"},
        {Request("chance", 1, 6), 0, "menu 1212\nmenu 106\n"},
        {Request("strategy"), 0, "menu 1215\n"},
        // The ticket clicked in the ticket check, which keeps it, before the
        // strategy check opens.
        {TicketRequest({{1, 2, 8, 10, 25, 36}}, "strategy"), 0,
            "menu 1211\nclick 31 107\nclick 75 107\nclick 75 143\nclick 163 143\nclick 31 251\nclick 251 287\n"
            "press 1013\nmenu 1215\n"},
        {Request("shapes"), 0, "menu 1216\n"},
        {Request("shapes", 1, 5), 0, "menu 1216\npress 1021\n"},
        {Request("shapes", 1, 6), 0, "menu 1216\nmenu 106\n"},
        {Request("pairs"), 0, "menu 1217\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // With 2215 draws the highest index is 2214. The whole text is compared, so the order of
        // the events and the newline after the last one count too.
        EXPECT_EQ(ScriptOfView(c.request, c.selected, 2215), c.script);
    }
}

// Run through the program, each script reaches its view with the choices it
// was asked for, every event reaching the program.
TEST(ScriptOfView, ReachesTheViewWithItsChoices)
{
    std::vector<ViewRequest> requests;
    for (const ViewName* window : ViewNames()) {
        const ToolEntry& view = window->tool;
        requests.push_back(Request(view.name.data()));
        if (view.number != NumberSetting::None) {
            for (int number : {2, 17, 36}) {
                requests.push_back(Request(view.name.data(), number));
            }
        }
        for (int period = 2; period <= HighestPeriod(*window); ++period) {
            requests.push_back(Request(view.name.data(), 1, period));
        }
        if (view.number != NumberSetting::None && HighestPeriod(*window) > 0) {
            requests.push_back(Request(view.name.data(), 36, HighestPeriod(*window)));
        }
        if (view.ticket) {
            // The clicks in the table above put number n in row (n - 1) / 6 and column (n - 1) %
            // 6: 10 is in row 1, column 3, at x 31 + 3 * 44 = 163 and y 107 + 36 = 143. These
            // tickets cover the first row, the last row, the diagonal and the ends of rows.
            for (const DrawRecord& ticket : {DrawRecord{{1, 2, 3, 4, 5, 6}}, DrawRecord{{31, 32, 33, 34, 35, 36}},
                     DrawRecord{{1, 8, 15, 22, 29, 36}}, DrawRecord{{6, 7, 12, 13, 30, 31}}}) {
                requests.push_back(TicketRequest(ticket, view.name.data()));
            }
        }
        if (view.date != DateSetting::None) {
            // Draws 0 and 2214 are the two ends of the history. Neighbours such as 7, 8, 9 and 99,
            // 100, 101 make a move that is off by one show up.
            for (long day : {0L, 1L, 7L, 8L, 9L, 99L, 100L, 101L, 1107L, 1615L, 2000L, 2205L, 2206L, 2213L, 2214L}) {
                requests.push_back(Request(view.name.data(), view.number != NumberSetting::None ? 5 : 1, 1, day));
            }
        }
    }
    for (const ViewRequest& request : requests) {
        // Day -1 in the message means that none was asked for, as 0 is a valid draw.
        SCOPED_TRACE(std::string(request.view->tool.name) + " number " + std::to_string(request.number) + " period "
            + std::to_string(request.period) + " day " + std::to_string(request.day.value_or(-1)));
        const Reached reached = RunScriptOf(request);
        EXPECT_TRUE(reached.allReached);
        EXPECT_EQ(reached.state.activeKind, request.view->kind);
        if (request.view->tool.number != NumberSetting::None) {
            EXPECT_EQ(reached.state.testedNumber, request.number);
        }
        if (HighestPeriod(*request.view) > 0) {
            EXPECT_EQ(reached.state.periodChoice, request.period);
        }
        if (request.ticket) {
            // Looked up under the ticket check's kind for every view, since that is where the
            // ticket is clicked in. When nothing was kept, the empty selection fails the
            // comparison instead of a null pointer being read.
            EXPECT_EQ(reached.state.FindKept<TicketSelection>(kTicketCheckKind) != nullptr
                    ? *reached.state.FindKept<TicketSelection>(kTicketCheckKind)
                    : TicketSelection{},
                request.ticket->numbers);
        }
        if (request.view->tool.date != DateSetting::None) {
            // Without a day the view must stand where it opens: at the newest draw for an end
            // date, at draw 0 for the other date settings.
            const long expected = request.day.value_or(request.view->tool.date == DateSetting::EndDate ? 2214 : 0);
            EXPECT_EQ(reached.state.selectedDraw, expected);
        }
    }
}

} // namespace
} // namespace lumostake
