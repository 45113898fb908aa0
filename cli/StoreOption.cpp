/*
 * Gives the verbs one shared way to choose the store, open its history and read the clock option,
 * so that they treat --history and --clock alike.
 */
#include "cli/StoreOption.h"

#include "headless/ReplayOptions.h"

#include <iostream>

namespace lumostake {

StoreAccess StoreOf(const Arguments& arguments)
{
    const std::string* history = arguments.Find(kHistoryOption.name);
    return history != nullptr ? StoreAccess::ForNamedFile(*history) : StoreAccess::ForUser();
}

std::optional<DrawHistory> OpenHistory(const Verb& verb, StoreAccess& store)
{
    StoreAccess::Opened opened = store.Open();
    if (!opened.history) {
        Refuse(verb, opened.problem);
        return std::nullopt;
    }
    // A notice does not stop the verb. It goes to standard error so that it cannot mix with the
    // CSV or figures on standard output.
    if (!opened.notice.empty()) {
        std::cerr << "lumostake-cli " << verb.name << ": " << opened.notice << "\n";
    }
    // A member of a local object is not moved on return by itself; without std::move the history
    // would be copied.
    return std::move(opened.history);
}

bool ReadClock(const Arguments& arguments, std::optional<TimeOfDay>& time, std::string& problem)
{
    const std::string* text = arguments.Find(kClockOption.name);
    if (text == nullptr) {
        // Clears whatever the caller had in time, so that empty reliably means no --clock.
        time.reset();
        return true;
    }
    time = ParseClock(*text);
    if (!time) {
        problem = "--clock " + *text + ": expected HH:MM:SS.CC";
        return false;
    }
    return true;
}

std::string HistoryAndClockHelp()
{
    return "  --history FILE       the draw history to read; without it the desktop\n"
           "                       program's own store\n"
           "  --clock HH:MM:SS.CC  the time of day that seeds the random set; without it\n"
           "                       the real clock\n";
}

} // namespace lumostake
