// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/HistoryCsv.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lumostake {

// The problem of a file that there was not enough memory to check.
inline constexpr const char* kNoMemoryToCheck = "there is not enough memory to check the file";

// What the desktop program's import preview shows and lets the user choose:
// the text of a file checked against the history, and checked again whenever
// the user allows corrections or picks another form of the dates.
class ImportPreview {
public:
    // How many problems the preview lists; the others are counted.
    static constexpr std::size_t kListedProblems = 100;
    static_assert(kListedProblems <= kKeptProblems);

    // The history must outlive the preview. A check that runs out of memory
    // leaves a plan whose one problem says so.
    ImportPreview(std::string fileName, std::string text, const DrawHistory& history);

    const std::string& fileName() const { return fileName_; }
    const ImportOptions& options() const { return options_; }
    void AllowCorrections(bool allowed);
    void ReadDatesAs(DateForm form);

    const ImportPlan& plan() const { return plan_; }
    // What the import does (SummaryText).
    std::string Summary() const;
    // Whether it can be done, in a sentence.
    std::string Verdict() const;
    // The first problems, each with its line number and the line
    // (ProblemText), and a last line counting those not listed.
    std::vector<std::string> ListedProblems() const;
    // The file has no problem and changes the history.
    bool CanImport() const { return plan_.Clean() && plan_.ChangesHistory(); }

private:
    void Check();

    std::string fileName_;
    std::string text_;
    const DrawHistory& history_;
    ImportOptions options_;
    ImportPlan plan_;
};

} // namespace lumostake
