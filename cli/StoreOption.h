#pragma once

#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "data/Clock.h"
#include "data/DrawHistory.h"
#include "headless/VerbHistory.h"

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
// The store's history, read once; what the user needs to know of it said on
// standard error (OpenVerbHistory). Nothing when the verb cannot go on: it
// has then said why on standard error, and exits with status (2 for a
// --history FILE that cannot be used or, for a verb that only reads, is not
// there; 1 for a store that is there but cannot be read, which the built-in
// history never stands in for).
std::optional<DrawHistory> OpenHistory(
    const Verb& verb, StoreAccess& store, int& status, HistoryUse use = HistoryUse::Read);

// The time of day --clock gives, or nothing without it (the real clock);
// false, and why in problem, for a text that is no time of day.
bool ReadClock(const Arguments& arguments, std::optional<TimeOfDay>& time, std::string& problem);

// What the help of a verb that only reads the history says of --history,
// and of --history and --clock.
std::string HistoryHelp();
std::string HistoryAndClockHelp();

} // namespace lumostake
