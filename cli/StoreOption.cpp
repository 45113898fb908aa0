// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"

#include "headless/ReplayOptions.h"

namespace lumostake {

// Reads the --clock option and supplies the shared help for the history and clock options; a
// missing option counts as success with an empty time, so callers must check the returned flag and
// not the time to detect an error.
bool ReadClock(const Arguments& arguments, std::optional<TimeOfDay>& time, std::string& problem)
{
    const std::string* text = arguments.Find(kClockOption.name);
    if (text == nullptr) {
        time.reset();
        return true;
    }
    // The caller's time is overwritten even when parsing fails, and is then empty.
    time = ParseClock(*text);
    if (!time) {
        problem = "--clock " + *text + ": expected HH:MM:SS.CC";
        return false;
    }
    return true;
}

std::string HistoryHelp()
{
    return "  --history FILE       the draw history to read, a file that is there;\n"
           "                       without it the desktop program's own store\n";
}

std::string HistoryAndClockHelp()
{
    return HistoryHelp()
        + "  --clock HH:MM:SS.CC  the time of day that seeds the random set; without it\n"
          "                       the real clock\n";
}

} // namespace lumostake
