// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VerbTable.h"

#include <algorithm>

namespace lumostake {

// Each verb's own file defines it.
extern const Verb kReplayVerb;
extern const Verb kRenderVerb;
extern const Verb kStatsVerb;
extern const Verb kCheckVerb;
extern const Verb kChanceVerb;
extern const Verb kBacktestVerb;
extern const Verb kShapesVerb;
extern const Verb kPairsVerb;
extern const Verb kExportVerb;
extern const Verb kImportVerb;

namespace {

// One row a verb.
constexpr const Verb* kVerbs[] = {
    &kReplayVerb,
    &kRenderVerb,
    &kStatsVerb,
    &kCheckVerb,
    &kChanceVerb,
    &kBacktestVerb,
    &kShapesVerb,
    &kPairsVerb,
    &kExportVerb,
    &kImportVerb,
};

} // namespace

// The span looks into a constant table that lasts for the whole run, so callers may keep it and
// the pointers in it.
std::span<const Verb* const> Verbs()
{
    return kVerbs;
}

// Compares whole names, case included, and takes the first row that matches, so a second row with
// the same name could not be reached.
const Verb* FindVerb(std::string_view name)
{
    const auto found
        = std::find_if(std::begin(kVerbs), std::end(kVerbs), [name](const Verb* verb) { return verb->name == name; });
    // The end of the table is not a row and must not be dereferenced.
    return found == std::end(kVerbs) ? nullptr : *found;
}

} // namespace lumostake
