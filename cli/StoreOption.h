#pragma once

#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "data/Clock.h"
#include "data/DrawHistory.h"
#include "store/StoreAccess.h"

#include <optional>
#include <string>

namespace lumostake {

// The options of every verb that reads the draw history, and of those that
// draw the random set.
inline constexpr OptionRule kHistoryOption{"--history"};
inline constexpr OptionRule kClockOption{"--clock"};

// The store the verb works on: the file --history names, else the desktop
// program's own.
StoreAccess StoreOf(const Arguments& arguments);
// The store's history, read once; a notice about it said on standard error.
// Nothing when it cannot be used: the verb has then said why on standard
// error, and exits with 2.
std::optional<DrawHistory> OpenHistory(const Verb& verb, StoreAccess& store);

// The time of day --clock gives, or nothing without it (the real clock);
// false, and why in problem, for a text that is no time of day.
bool ReadClock(const Arguments& arguments, std::optional<TimeOfDay>& time, std::string& problem);

// What a verb's help says of --history and --clock.
std::string HistoryAndClockHelp();

} // namespace lumostake
