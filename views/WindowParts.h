// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"

#include <string_view>
#include <vector>

// The parts that several windows' descriptions share.
namespace lumostake {

// The period buttons "6 Months" .. of the frequency and the conjunction
// analyzer and of the chance check, which differ only in the last one, then
// "Exit".
std::vector<ButtonEntry> PeriodButtons(std::string_view lastCaption);
// The number steps and the exit (1013 or 1012) of the regression analyzer,
// the skipping habit table and the trend graph.
std::vector<ButtonEntry> NumberButtons(std::string_view downCaption, int exit);
// The one "Exit" button across the whole row.
std::vector<ButtonEntry> FullWidthExit();

// A window that starts again at the six-month period.
inline constexpr OpeningValues kFirstPeriod{.firstPeriod = true};

// The middle of the coordinates in low..high at which numberAt finds n: where
// a click on the band of number n lands.
int MiddleOfBand(int (*numberAt)(int), int low, int high, int n);

// A launcher button of the main window, 229 x 35, with the window's item in
// the main window's "Help" menu.
Launcher ButtonLauncher(int command, std::string_view caption, int x, int y, MenuEntry mainHelp);
// An item of the main window's "Tools" menu.
Launcher ToolsLauncher(int command, std::string_view text);

} // namespace lumostake
