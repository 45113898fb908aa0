// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Tool.h"

#include "cli/Arguments.h"
#include "cli/VerbContext.h"
#include "cli/VerbTable.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

namespace lumostake {

namespace {

// Turns the command line of lumostake-cli into one exit status. The first argument is tested as a
// call for help and then looked up as a verb; a call for help after the verb prints that verb's
// own text instead of running it. What is left goes to RunVerb, which reads the options and starts
// the verb's routine. Help goes to standard output and complaints to standard error, and the names
// in both come from the verb table.
bool AsksForHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

std::string VerbNames()
{
    std::string names;
    for (const Verb* verb : Verbs()) {
        names += names.empty() ? "" : ", ";
        names += verb->name;
    }
    return names;
}

std::string ToolHelp()
{
    // The longest name sets the column, so this pass has to finish before the first line is laid
    // out. With a longest name of 8 letters, a name of 5 gets 3 spaces of padding and then the 2
    // that part it from its summary.
    std::size_t width = 0;
    for (const Verb* verb : Verbs()) {
        width = std::max(width, verb->name.size());
    }
    std::string text = "usage: lumostake-cli VERB [ARGUMENTS]\n"
                       "       lumostake-cli VERB --help\n"
                       "       lumostake-cli --help\n"
                       "       lumostake-cli --version\n"
                       "\n"
                       "The Tarvellia 'Lumostake!' Lottery Analyzer without a display: it replays\n"
                       "user events, draws the views as PNG images and prints the figures behind\n"
                       "them.\n"
                       "\n"
                       "Verbs:\n";
    for (const Verb* verb : Verbs()) {
        std::string name(verb->name);
        // Pads and never cuts, since width is the maximum over the same table.
        name.resize(width, ' ');
        text += "  " + name + "  " + std::string(verb->summary) + "\n";
    }
    text += "\n"
            "Without --history FILE the verbs read the draw history of the desktop\n"
            "program, $XDG_DATA_HOME/lumostake/history.bin, or the built-in history\n"
            "until a draw is saved; when that store is there but cannot be read, they\n"
            "stop with status 1. A --history FILE that is not there is an error for the\n"
            "verbs that only read it; replay and import start it.\n";
    return text;
}

int Help(const std::string& text)
{
    std::string problem;
    if (!WriteStandardOutput(text, problem)) {
        std::cerr << "lumostake-cli: " << problem << "\n";
        return 1;
    }
    return 0;
}

int Unusable(const std::string& problem)
{
    std::cerr << "lumostake-cli: " << problem << "\n"
              << "usage: lumostake-cli VERB [ARGUMENTS], VERB one of " << VerbNames()
              << " (lumostake-cli --help says more)\n";
    return 2;
}

} // namespace

int RunTool(int argc, char** argv)
{
    // Has to come before argv[1] is read: with argc 1 that entry is the null pointer that ends
    // argv, and a string_view cannot be made from it.
    if (argc < 2) {
        return Unusable("which verb?");
    }
    const std::string_view first = argv[1];
    if (AsksForHelp(first)) {
        return Help(ToolHelp());
    }
    const Verb* verb = FindVerb(first);
    if (verb == nullptr) {
        // The dash only chooses the wording: "-x" is reported as an unknown option, "x" as an
        // unknown verb, both with status 2.
        return Unusable(
            first.starts_with("-") ? "unknown option " + std::string(first) : "unknown verb " + std::string(first));
    }
    // Looks at each argument after the verb before any option is read, so help is given even
    // beside arguments the verb would refuse. An option's value counts too: "VERB --history -h"
    // prints the help. With argc 2 the range is empty.
    if (std::any_of(argv + 2, argv + argc, [](const char* argument) { return AsksForHelp(argument); })) {
        return Help(UsageText(*verb) + "\n" + verb->help());
    }
    // A verb that runs out of memory stops there with status 2 (the verbs
    // that save catch it before their save); the message takes no memory.
    try {
        return RunVerb(*verb, argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("lumostake-cli ", stderr);
        // Written by its length, because a string_view does not promise a closing null character.
        std::fwrite(verb->name.data(), 1, verb->name.size(), stderr);
        std::fputs(": there is not enough memory to go on\n", stderr);
        return 2;
    }
}

} // namespace lumostake
