#pragma once

#include <string>
#include <string_view>

namespace lumostake {

// One verb of lumostake-cli: its name, what its help says, and the routine
// that carries it out. Each verb is one file that defines its Verb (listed
// in cli/CMakeLists.txt) and one row of the verb table (VerbTable.cpp).
struct Verb {
    std::string_view name;
    // One line for the tool's list of verbs.
    std::string_view summary;
    // The forms of its command line after "lumostake-cli ", one a line.
    std::string_view usage;
    // What `lumostake-cli VERB --help` says below the usage: what the verb
    // does, its arguments and options, and its exit status.
    std::string (*help)() = nullptr;
    // Carries the verb out: argv[0] is the tool, argv[1] the verb, the rest
    // its arguments. Returns the exit status.
    int (*run)(int argc, char** argv) = nullptr;
};

} // namespace lumostake
