// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "data/Clock.h"

#include <optional>
#include <string>

namespace lumostake {

// The options of every verb that reads the draw history, and of those that
// draw the random set.
inline constexpr OptionRule kHistoryOption{"--history"};
inline constexpr OptionRule kClockOption{"--clock"};

// The time of day --clock gives, or nothing without it (the real clock);
// false, and why in problem, for a text that is no time of day.
bool ReadClock(const Arguments& arguments, std::optional<TimeOfDay>& time, std::string& problem);

// What the help of a verb that only reads the history says of --history,
// and of --history and --clock.
std::string HistoryHelp();
std::string HistoryAndClockHelp();

} // namespace lumostake
