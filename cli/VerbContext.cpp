// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VerbContext.h"

#include "cli/StoreOption.h"
#include "data/OutputFile.h"

namespace lumostake {

// Runs one verb on its command line and gives it the steps around its own work. RunVerb reads the
// arguments against the verb's options and refuses a bad line before a context exists; then it
// builds the context and calls the verb's routine. The store is chosen on first use and kept, so
// StoreNamedBy, OpenHistory and Report work on the same one. Failures come back as a problem text
// or as an exit status that the verb can return.
int VerbContext::RefuseCommandLine(const std::string& problem) const
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function with two parameters.
    return lumostake::RefuseCommandLine(*verb_, problem);
}

int VerbContext::Refuse(const std::string& problem) const
{
    return lumostake::Refuse(*verb_, problem);
}

void VerbContext::Say(std::string_view text) const
{
    SayForVerb(verb_->name, text);
}

const std::string* VerbContext::OneArgument(std::string_view which, std::string_view one, std::string& problem) const
{
    const std::vector<std::string>& positional = arguments_.positional;
    if (positional.empty()) {
        problem = "which " + std::string(which) + "? (- for standard input)";
        return nullptr;
    }
    if (positional.size() > 1) {
        problem = "one " + std::string(one) + " at a time, not also " + positional[1];
        return nullptr;
    }
    // Points into the context's own arguments, so it is good only while the context lives.
    return &positional.front();
}

bool VerbContext::ReadFormat(std::string_view plain, bool& json, std::string& problem) const
{
    const std::string* format = Find(kFormatOption.name);
    // Set before the value is judged, so json is false after a refusal and without the option.
    // With plain "csv", "json" gives true, "csv" gives false, and "xml" is refused.
    json = format != nullptr && *format == "json";
    if (format != nullptr && !json && *format != plain) {
        problem = "--format " + *format + ": expected " + std::string(plain) + " or json";
        return false;
    }
    return true;
}

StoreAccess& VerbContext::Store()
{
    if (!store_) {
        // Comes before the store is opened, so that no write through it meets the signal's default
        // action.
        IgnoreFileSizeLimitSignal();
        const std::string* history = Find(kHistoryOption.name);
        store_ = history != nullptr ? StoreAccess::ForNamedFile(*history) : StoreAccess::ForUser();
    }
    return *store_;
}

std::optional<std::string> VerbContext::StoreNamedBy(const std::string& file)
{
    const std::string& store = Store().path();
    // Standard input or output and a store without a path are ruled out first, so SameFile is not
    // asked about them.
    if (file == "-" || store.empty() || !SameFile(store, file)) {
        return std::nullopt;
    }
    return Find(kHistoryOption.name) != nullptr ? "--history" : "the draw history " + store;
}

std::optional<DrawHistory> VerbContext::OpenHistory(int& status, HistoryUse use)
{
    return OpenVerbHistory(verb_->name, Store(), use, status);
}

int VerbContext::WriteOutput(std::string_view text) const
{
    std::string problem;
    if (!WriteStandardOutput(text, problem)) {
        return Refuse(problem);
    }
    return 0;
}

int VerbContext::Report(const std::function<std::string(const DrawHistory& history)>& report)
{
    int status = 0;
    const std::optional<DrawHistory> history = OpenHistory(status);
    // report is not called without a history; status then holds what OpenHistory set.
    if (!history) {
        return status;
    }
    return WriteOutput(report(*history));
}

int RunVerb(const Verb& verb, int argc, char** argv)
{
    std::string problem;
    std::optional<Arguments> arguments = ReadArguments(argc, argv, verb.options, problem);
    if (!arguments) {
        return RefuseCommandLine(verb, problem);
    }
    if (!verb.takesArguments && !arguments->positional.empty()) {
        return RefuseCommandLine(verb, "unexpected argument " + arguments->positional.front());
    }
    // The arguments move into the context, so the local ones must not be read after this. The
    // context ends when run returns, and pointers got from it end with it.
    VerbContext context(verb, std::move(*arguments));
    return verb.run(context);
}

} // namespace lumostake
