// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/VerbHistory.h"

#include <iostream>
#include <string>

namespace lumostake {

// Opens the draw history for a verb and turns the outcome into messages on standard error and an
// exit status. OpenVerbHistory speaks through SayForVerb and checks for a failed open, then an
// unreadable store, then a named file that is not there yet.
void SayForVerb(std::string_view verb, std::string_view text)
{
    std::cerr << "lumostake-cli " << verb << ": " << text << "\n";
}

std::optional<DrawHistory> OpenVerbHistory(std::string_view verb, StoreAccess& store, HistoryUse use, int& status)
{
    const std::string given = store.path();
    StoreAccess::Opened opened = store.Open();
    if (!opened.history) {
        SayForVerb(verb, opened.problem);
        status = 2;
        return std::nullopt;
    }
    // A history was returned at this point, but it is withheld from the verb.
    if (!store.unreadable().empty()) {
        SayForVerb(verb, store.unreadable() + "; nothing was done, since the built-in history would stand in for it");
        status = 1;
        return std::nullopt;
    }
    if (store.named() && store.fresh()) {
        if (use == HistoryUse::Read) {
            SayForVerb(verb, "--history " + given + ": no such file");
            status = 2;
            return std::nullopt;
        }
        SayForVerb(verb, given + " does not exist yet: the built-in history is used, and the first save creates it");
    }
    // A notice does not stop the verb: the status is still 0.
    if (!opened.notice.empty()) {
        SayForVerb(verb, opened.notice);
    }
    status = 0;
    return std::move(opened.history);
}

} // namespace lumostake
