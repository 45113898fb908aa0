// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"

#include <span>

namespace lumostake {

// The main window, with the launchers of the windows it opens: their buttons,
// in the order given, then "Exit Program"; a "Tools" item for each window
// opened from that menu; and in its "Help" menu each window's help item.
WindowDescription MainWindow(std::span<const WindowDescription> windows);

} // namespace lumostake
