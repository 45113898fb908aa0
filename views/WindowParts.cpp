// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/WindowParts.h"

#include "resources/Commands.h"

#include <algorithm>

namespace lumostake {

using namespace command;

// Builds the button rows and launchers that windows share, and finds where a click on a number's
// band should land. Each row fills x = 7 to 632, and its last button takes the odd pixel: 5 x 104
// + 105 = 625, as is 2 x 208 + 209.
std::vector<ButtonEntry> PeriodButtons(std::string_view lastCaption)
{
    return {
        {kPeriodButtons.first, "6 Months", 7, 395, 104, 40},
        {kPeriodButtons.first + 1, "3 Months", 111, 395, 104, 40},
        {kPeriodButtons.first + 2, "6 Weeks", 215, 395, 104, 40},
        {kPeriodButtons.first + 3, "3 Weeks", 319, 395, 104, 40},
        {kPeriodButtons.last, lastCaption, 423, 395, 104, 40},
        {kExitToMain, "Exit", 527, 395, 105, 40},
    };
}

std::vector<ButtonEntry> NumberButtons(std::string_view downCaption, int exit)
{
    return {
        {kNumberDown, downCaption, 7, 395, 208, 40},
        {kNumberUp, "Number UP", 215, 395, 208, 40},
        {exit, "Exit", 423, 395, 209, 40},
    };
}

std::vector<ButtonEntry> FullWidthExit()
{
    return {{kExitToMain, "Exit", 7, 395, 625, 40}};
}

int MiddleOfBand(int (*numberAt)(int), int low, int high, int n)
{
    // These starting values lie just outside the range, so when n is not found the result is the
    // middle of low..high, not an error. If n is found at 14 to 17, the result is 15, as the half
    // is dropped.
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

Launcher ButtonLauncher(int command, std::string_view caption, int x, int y, MenuEntry mainHelp)
{
    return Launcher{command, ButtonEntry{command, caption, x, y, 229, 35}, {}, std::move(mainHelp)};
}

Launcher ToolsLauncher(int command, std::string_view text)
{
    return Launcher{command, std::nullopt, text, std::nullopt};
}

} // namespace lumostake
