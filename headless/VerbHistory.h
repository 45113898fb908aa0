// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StoreAccess.h"
#include "data/DrawHistory.h"

#include <optional>
#include <string_view>

namespace lumostake {

// How a verb of the headless tool uses the draw history.
enum class HistoryUse {
    // It only reads it (render, stats, check, chance, export): a --history
    // FILE that is not there is a command-line error, never the built-in
    // history in its place.
    Read,
    // It may save into it (replay, import): a --history FILE that is not
    // there yet is the built-in history until the first save creates it.
    Save,
};

// Writes "lumostake-cli VERB: TEXT" and a line end to standard error.
void SayForVerb(std::string_view verb, std::string_view text);

// Opens the store for the verb, once, and says on standard error what the
// user needs to know of it (the store's notice, a FILE that does not exist
// yet). The history to run with; nothing when the verb cannot go on, having
// said why, with its exit status in status: 2 for a --history FILE that is
// not a valid draw history or cannot be read, or is not there for a verb
// that only reads; 1 for a store, or the backup standing in for it, that is
// there but cannot be read, since the built-in history would answer in its
// place.
std::optional<DrawHistory> OpenVerbHistory(std::string_view verb, StoreAccess& store, HistoryUse use, int& status);

} // namespace lumostake
