// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ViewScript.h"

#include "data/Game.h"
#include "resources/Commands.h"
#include "views/Catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace lumostake {

namespace {

using namespace command;

// The date windows' jumps: "Go Back" and "Go Forward" by 1000, 500, 200
// and 100 draws (menu items), 8 draws and 1 draw (buttons); largest first.
struct Jump {
    int draws = 0;
    bool menu = false;
    int back = 0;
    int ahead = 0;
};
constexpr std::array<Jump, 6> kJumps = {{
    {1000, true, kGoBackItems.first + 3, kGoForwardItems.first + 3},
    {500, true, kGoBackItems.first + 2, kGoForwardItems.first + 2},
    {200, true, kGoBackItems.first + 1, kGoForwardItems.first + 1},
    {100, true, kGoBackItems.first, kGoForwardItems.first},
    {8, false, kEightDrawsBack, kEightDrawsAhead},
    {1, false, kOneDrawBack, kOneDrawAhead},
}};

std::string Press(int id)
{
    return "press " + std::to_string(id) + "\n";
}

std::string Choose(int id)
{
    return "menu " + std::to_string(id) + "\n";
}

std::string Click(int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The jumps from draw from to draw to, none past either: every one moves by
// its whole length.
std::string JumpsBetween(int from, int to)
{
    std::string events;
    int left = std::abs(to - from);
    for (const Jump& jump : kJumps) {
        const int id = to < from ? jump.back : jump.ahead;
        for (; left >= jump.draws; left -= jump.draws) {
            events += jump.menu ? Choose(id) : Press(id);
        }
    }
    return events;
}

// From the draw the date window opens on to target: straight there, or from
// the first or the last draw ("First Entered Draw", "Last Entered Draw"),
// whichever takes the fewest events.
std::string Navigation(int opening, int target, int drawCount)
{
    std::string best = JumpsBetween(opening, target);
    for (const auto& [id, start] : {std::pair{kFirstEnteredDraw, 0}, std::pair{kLastEnteredDraw, drawCount - 1}}) {
        std::string events = Press(id) + JumpsBetween(start, target);
        if (std::count(events.begin(), events.end(), '\n') < std::count(best.begin(), best.end(), '\n')) {
            best = std::move(events);
        }
    }
    return best;
}

std::string ClickOn(ClientPoint point)
{
    return Click(point.x, point.y);
}

} // namespace

std::string ScriptOfView(const ViewRequest& request, int selectedDraw, int drawCount)
{
    const WindowDescription& window = *request.view;
    const ToolEntry& view = window.tool;
    const auto launch = [](const WindowDescription& first) {
        // A launcher button, or an item of the main window's "Tools".
        return first.launcher->button ? Press(first.launcher->command) : Choose(first.launcher->command);
    };
    // The numbers of the ticket clicked on the grid of the window that has it.
    const auto clickTicket = [&request](const WindowDescription& grid) {
        std::string clicks;
        for (const std::uint8_t n : request.ticket->numbers) {
            clicks += ClickOn(grid.clickOn(n));
        }
        return clicks;
    };
    std::string script;
    if (request.ticket && view.ticketFrom) {
        const WindowDescription& keeper = AllWindows().Of(*view.ticketFrom);
        script += launch(keeper) + clickTicket(keeper) + Press(kExitToMain);
    }
    if (!window.launcher) {
        // The date window opens on the newest draw when it picks an end
        // date, on the first when it picks a start date.
        const int opening = view.date == DateSetting::EndDate ? drawCount - 1 : 0;
        script += launch(AllWindows().Of(window.parent.value_or(WindowKind::Main)));
        script += Navigation(opening, selectedDraw, drawCount);
        script += Press(kOpenSecondLevel);
    } else {
        script += launch(window);
    }

    if (request.period != 1) {
        const bool button = view.period == PeriodSetting::Buttons
            || (view.period == PeriodSetting::ButtonsAndWhole && request.period <= game::kRecentPeriods);
        script += button ? Press(kPeriodButtons.first - 1 + request.period)
                         : Choose(kPeriodItems.first - 1 + request.period);
    }
    // The ticket is empty after start-up.
    if (request.ticket && !view.ticketFrom) {
        script += clickTicket(window);
    }
    // The tested number is 1 after start-up, and no window changes it as it
    // opens.
    if (request.number != 1) {
        switch (view.number) {
        case NumberSetting::Menu:
            script += Choose(kNumberItems.first - 1 + request.number);
            break;
        case NumberSetting::ColumnClick:
        case NumberSetting::RowClick:
            script += ClickOn(window.clickOn(request.number));
            break;
        case NumberSetting::None:
            break;
        }
    }
    return script;
}

} // namespace lumostake
