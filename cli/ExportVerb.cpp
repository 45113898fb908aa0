// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "data/HistoryCsv.h"
#include "data/OutputFile.h"

#include <array>
#include <memory>

namespace lumostake {

namespace {

// Writes the history out as CSV in a fixed order of steps: refuse an output that clashes with the
// store, open the output, read the history, write, commit. Failures split by cause: a clash goes
// to verb.Refuse, trouble with the output ends in Fail with status 1, and a history that cannot be
// had passes on the status from OpenHistory.
constexpr std::array<OptionRule, 2> kOptions = {{
    kHistoryOption,
    {"--output"},
}};

std::string ExportHelp()
{
    return "Writes the whole draw history as CSV, UTF-8 with \"\\n\" line ends: the header\n"
           "index,date,weekday,n1,n2,n3,n4,n5,n6 and one line a draw, its index\n"
           "(0 = Monday, February 4, 1991), its date as YYYY-MM-DD, the English weekday\n"
           "and the six numbers as stored (0,0,0,0,0,0 for a day whose numbers were not\n"
           "recorded). The built-in history comes out as resources/history.csv, byte for\n"
           "byte; import reads the file back.\n"
           "\n"
           "  --output FILE|-      where the CSV goes; - (also without --output) is\n"
           "                       standard output. A file is replaced whole or not at\n"
           "                       all (a symbolic link is followed); a device such as\n"
           "                       /dev/null is written to directly. It is never the\n"
           "                       store nor one of the files kept beside it (its backup\n"
           "                       FILE.bak, its lock FILE.lock, ...).\n"
        + HistoryHelp()
        + "\n"
          "Exit status: 0 when the history was written; 1 when the output could not\n"
          "be written (a missing folder, a folder, a file you may not write, a full\n"
          "disk: a file that was there is then as it was), or when the desktop\n"
          "program's store is there but cannot be read; 2 for a command line that\n"
          "cannot be carried out (the output is the store or one of its files, a\n"
          "--history FILE that is not there) or a draw history that cannot be used.\n";
}

// The output could not be written: why, and the exit status 1.
int Fail(const VerbContext& verb, const std::string& problem)
{
    verb.Say(problem);
    return 1;
}

int RunExport(VerbContext& verb)
{
    const std::string* named = verb.Find("--output");
    // A missing --output and an explicit - become the same value here, so the steps below need no
    // special case.
    const std::string output = named != nullptr ? *named : "-";
    const StoreAccess& store = verb.Store();
    if (std::optional<std::string> role = verb.StoreNamedBy(output)) {
        return verb.Refuse(*role + " and --output name the same file (" + output + ")");
    }
    // StoreNamedBy above deals with the store itself; this deals with the files kept beside it,
    // such as its backup and its lock, which an export must not overwrite.
    if (std::optional<std::string> refused = StoreFileProblem(output, store.path())) {
        return verb.Refuse(*refused);
    }
    // An output that can never be written is found before the store is read.
    std::string problem;
    const std::unique_ptr<OutputFile> out = OutputFile::Open(output, OutputRules{store.path()}, problem);
    if (!out) {
        return Fail(verb, problem);
    }
    int status = 0;
    // OpenHistory fills in status when it gives no history. Leaving here skips Commit, so a file
    // that was there stays as it was.
    const std::optional<DrawHistory> history = verb.OpenHistory(status);
    if (!history) {
        return status;
    }
    // The || stops at the first failure: Commit runs only after a successful Write, and problem
    // holds the reason of the step that failed.
    if (!out->Write(ExportHistoryCsv(*history), problem) || !out->Commit(problem)) {
        return Fail(verb, problem);
    }
    return 0;
}

} // namespace

extern const Verb kExportVerb{
    "export",
    "write the whole draw history as CSV",
    "export [--history FILE] [--output FILE|-]",
    kOptions,
    false,
    &ExportHelp,
    &RunExport,
};

} // namespace lumostake
