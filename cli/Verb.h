// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lumostake {

class VerbContext;

// An option a verb takes: --name VALUE (also --name=VALUE), or a flag
// without a value.
struct OptionRule {
    std::string_view name;
    bool takesValue = true;
};

// One verb of lumostake-cli: its name, what its help says, its options and
// the routine that carries it out. Each verb is one file that defines its
// Verb (listed in cli/CMakeLists.txt) and one row of the verb table
// (VerbTable.cpp).
struct Verb {
    std::string_view name;
    // One line for the tool's list of verbs.
    std::string_view summary;
    // The forms of its command line after "lumostake-cli ", one a line.
    std::string_view usage;
    // The options it takes.
    std::span<const OptionRule> options;
    // Whether it takes arguments besides its options (a script, a view, a
    // ticket, a file); a verb that takes none refuses them.
    bool takesArguments = false;
    // What `lumostake-cli VERB --help` says below the usage: what the verb
    // does, its arguments and options, and its exit status.
    std::string (*help)() = nullptr;
    // Carries the verb out on its command line, read against its options
    // (RunVerb). Returns the exit status.
    int (*run)(VerbContext& verb) = nullptr;
};

} // namespace lumostake
