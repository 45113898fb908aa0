// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/Commands.h"
#include "resources/Resources.h"

#include <string_view>
#include <vector>

// The parts the windows' menus and help dialogs are built of.
namespace lumostake {

MenuEntry MenuItem(std::string_view text, int id);
MenuEntry Popup(std::string_view text, std::vector<MenuEntry> items);
// "Help" with its items: the last pop-up of every menu bar.
MenuEntry HelpPopup(std::vector<MenuEntry> items);
// "Number to Test": six sub-pop-ups of six numbers, number n item 600 + n.
MenuEntry NumberToTestPopup();
// "Go Back" or "Go Forward" by 100, 200, 500 and 1000 draws.
MenuEntry GoPopup(std::string_view text, command::Range items);
// "Time Period": the items of periods first..6, item 100 + p for period p.
MenuEntry TimePeriodPopup(int first);

// A text of a dialog, and the "OK" button of 40 x 18 that closes it.
DialogControl DialogText(std::string_view text, int x, int y, int width, int height);
DialogControl DialogOk(int x, int y);

} // namespace lumostake
