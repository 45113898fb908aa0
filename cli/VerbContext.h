// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "data/DrawHistory.h"
#include "headless/VerbHistory.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumostake {

// The option of the verbs that write their figures in two forms.
inline constexpr OptionRule kFormatOption{"--format"};

// What a verb runs with: its command line, read against its options, and
// the steps every verb takes around its own logic: refusing a command line
// or a run, the store and its history, the form of its output and the
// writing of it to standard output.
class VerbContext {
public:
    VerbContext(const Verb& verb, Arguments arguments)
        : verb_(&verb)
        , arguments_(std::move(arguments))
    {
    }

    const Verb& verb() const { return *verb_; }
    const Arguments& arguments() const { return arguments_; }
    // The value of the option, or nullptr when it was not given.
    const std::string* Find(std::string_view option) const { return arguments_.Find(option); }

    // "lumostake-cli VERB: PROBLEM" and the usage on standard error; the
    // exit status 2.
    int RefuseCommandLine(const std::string& problem) const;
    // "lumostake-cli VERB: PROBLEM" on standard error; the exit status 2.
    int Refuse(const std::string& problem) const;
    // "lumostake-cli VERB: TEXT" on standard error.
    void Say(std::string_view text) const;

    // The one argument of a verb that takes a file or a script besides its
    // options; nullptr, and why in problem ("which WHICH? (- for standard
    // input)", "one ONE at a time, not also ..."), for none or more.
    const std::string* OneArgument(std::string_view which, std::string_view one, std::string& problem) const;
    // --format PLAIN|json: json is whether it is json (without --format it is
    // PLAIN); false, and why in problem, for another value.
    bool ReadFormat(std::string_view plain, bool& json, std::string& problem) const;

    // The store the verb works on: the file --history names, else the
    // desktop program's own. From the first call on, a write past the
    // file-size limit fails with its reason (IgnoreFileSizeLimitSignal).
    StoreAccess& Store();
    // When file (not "-", which is a standard stream) is the store's own
    // file: the store as a refusal names it, "--history" or "the draw
    // history PATH"; nothing otherwise.
    std::optional<std::string> StoreNamedBy(const std::string& file);
    // The store's history, read once, what the user needs to know of it said
    // on standard error (OpenVerbHistory). Nothing when the verb cannot go
    // on: it has then said why, and exits with status (2 for a --history
    // FILE that cannot be used or, for a verb that only reads, is not there;
    // 1 for a store that is there but cannot be read, which the built-in
    // history never stands in for).
    std::optional<DrawHistory> OpenHistory(int& status, HistoryUse use = HistoryUse::Read);

    // Writes text to standard output. The exit status: 0, or 2 having said
    // why it could not be written whole.
    int WriteOutput(std::string_view text) const;
    // Opens the history and writes what report makes of it to standard
    // output. The exit status: 0 when it was written, else OpenHistory's or
    // WriteOutput's.
    int Report(const std::function<std::string(const DrawHistory& history)>& report);

private:
    const Verb* verb_;
    Arguments arguments_;
    std::optional<StoreAccess> store_;
};

// Reads the verb's command line against its options, refusing one that
// cannot be read and, for a verb that takes no arguments besides its
// options, any such argument; then lets the verb run. Returns the exit
// status.
int RunVerb(const Verb& verb, int argc, char** argv);

} // namespace lumostake
