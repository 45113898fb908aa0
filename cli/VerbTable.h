// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Verb.h"

#include <span>
#include <string_view>

namespace lumostake {

// Every verb of the tool, in the order its help lists them.
std::span<const Verb* const> Verbs();
// The verb of that name, or nullptr.
const Verb* FindVerb(std::string_view name);

} // namespace lumostake
