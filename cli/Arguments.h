// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Verb.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumostake {

// The arguments of a verb, read against its options.
struct Arguments {
    // The arguments that are no option, in their order ("-" is one).
    std::vector<std::string> positional;
    // Each option given, with its value ("" for a flag), in their order.
    std::vector<std::pair<std::string, std::string>> options;

    // The value of the option, or nullptr when it was not given.
    const std::string* Find(std::string_view name) const;
};

// Reads argv[2..argc - 1], the arguments after the verb: an argument that
// starts with "-" and a letter or another "-" is an option; "-", and "-"
// followed by a digit (a negative number, which the verb then finds out of
// range), are positional. Nothing, and why in problem, for an unknown
// option, an option without its value or with an empty one, a value given
// to a flag, or an option given twice.
std::optional<Arguments> ReadArguments(int argc, char** argv, std::span<const OptionRule> rules, std::string& problem);

// Says on standard error what is wrong with the verb's command line,
// "lumostake-cli VERB: PROBLEM", then its usage; returns the exit status 2.
int RefuseCommandLine(const Verb& verb, const std::string& problem);
// Says on standard error why the verb could not be carried out,
// "lumostake-cli VERB: PROBLEM"; returns the exit status 2.
int Refuse(const Verb& verb, const std::string& problem);

// The usage lines of the verb, "usage: lumostake-cli ..." and the further
// forms below, each ending in a newline.
std::string UsageText(const Verb& verb);
// Writes text to standard output; false, and why in problem, when it could
// not be written whole.
bool WriteStandardOutput(std::string_view text, std::string& problem);

// The words of a list such as 1,2,8,10,25,31 (one word without a comma).
std::vector<std::string_view> CommaSeparated(std::string_view list);

// A decimal number in low..high, digits only (at most nine).
std::optional<int> NumberIn(std::string_view text, int low, int high);

} // namespace lumostake
