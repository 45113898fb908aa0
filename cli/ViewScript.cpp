#include "cli/ViewScript.h"

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/Patterns.h"
#include "analyses/TicketCheck.h"
#include "data/Game.h"
#include "resources/Commands.h"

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

// The middle of the coordinates in low..high at which numberAt finds n.
int MiddleOfBand(int (*numberAt)(int), int low, int high, int n)
{
    int first = high + 1;
    int last = low - 1;
    for (int at = low; at <= high; ++at) {
        if (numberAt(at) == n) {
            first = std::min(first, at);
            last = at;
        }
    }
    return (first + last) / 2;
}

// The points a click may name: the client area, 638 x 440.
constexpr int kClientWidth = 638;
constexpr int kClientHeight = 440;

// A click in the middle of the cell of the ticket check's grid that holds n.
std::string ClickOnTicketNumber(int n)
{
    int left = kClientWidth;
    int right = -1;
    int top = kClientHeight;
    int bottom = -1;
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            if (TicketNumberAt(x, y) == n) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return Click((left + right) / 2, (top + bottom) / 2);
}

} // namespace

std::string ScriptOfView(const ViewRequest& request, int selectedDraw, int drawCount)
{
    const ViewName& view = *request.view;
    const WindowKindEntry& entry = KindEntry(view.kind);
    std::string script;
    if (entry.parent && *entry.parent != WindowKind::Main) {
        // The date window opens on the newest draw when it picks an end
        // date, on the first when it picks a start date.
        const int opening = view.date == DateSetting::EndDate ? drawCount - 1 : 0;
        script += Press(KindEntry(*entry.parent).launcher);
        script += Navigation(opening, selectedDraw, drawCount);
        script += Press(kOpenSecondLevel);
    } else {
        // A launcher button, or an item of the main window's "Tools".
        script += kToolsItems.Contains(entry.launcher) ? Choose(entry.launcher) : Press(entry.launcher);
    }

    if (request.period != 1) {
        const bool button = view.period == PeriodSetting::Buttons
            || (view.period == PeriodSetting::ButtonsAndWhole && request.period <= game::kRecentPeriods);
        script += button ? Press(kPeriodButtons.first - 1 + request.period)
                         : Choose(kPeriodItems.first - 1 + request.period);
    }
    // The ticket is empty after start-up.
    if (request.ticket) {
        for (const std::uint8_t n : request.ticket->numbers) {
            script += ClickOnTicketNumber(n);
        }
    }
    // The tested number is 1 after start-up, and no window changes it as it
    // opens.
    if (request.number != 1) {
        switch (view.number) {
        case NumberSetting::Menu:
            script += Choose(kNumberItems.first - 1 + request.number);
            break;
        case NumberSetting::ColumnClick:
            // Anywhere in the number's column of the chart.
            script += Click(MiddleOfBand(&ConjunctionNumberAt, 50, 625, request.number), 200);
            break;
        case NumberSetting::RowClick:
            // Anywhere along the number's row of the pattern.
            script += Click(320, MiddleOfBand(&PatternNumberAt, 30, 353, request.number));
            break;
        case NumberSetting::None:
            break;
        }
    }
    return script;
}

} // namespace lumostake
