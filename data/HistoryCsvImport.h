// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/HistoryCsvLines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumostake {

// The import of a file of draws into a history: what its lines would change
// (the plan, with its problems kept and counted), applying that plan, and
// what the import says of it.

// How a file is imported.
struct ImportOptions {
    DateForm dates = DateForm::Automatic;
    // A draw of the last 182 of the history that the file gives with other
    // numbers is replaced; without this it is an error.
    bool corrections = false;
    // How the user allows corrections, as the problem of such a draw says
    // it: "...; allow corrections to replace it".
    std::string_view allowCorrections = "allow corrections";
};

// One problem of a file: the line it is on (1 is the first line; 0 for the
// file as a whole), that line as it is in the file, and why.
struct ImportProblem {
    int line = 0;
    std::string text;
    std::string reason;
    friend bool operator==(const ImportProblem&, const ImportProblem&) = default;
};

// What an import does, counted over the file's draws that passed the check.
struct ImportSummary {
    int draws = 0;
    int added = 0;
    int unchanged = 0;
    int corrected = 0;
    // The history indices of the file's earliest and latest date; -1 when it
    // has no draw with a readable date.
    int firstIndex = -1;
    int lastIndex = -1;
};

// How many problems a plan keeps whole; the others are counted. A hostile
// file of 16 MiB holds some 17 million, which no one reads.
inline constexpr std::size_t kKeptProblems = 1000;

// A file checked against a history: its first problems, in the order of the
// lines, how many it has, and the changes that applying it makes.
struct ImportPlan {
    // The first kKeptProblems problems.
    std::vector<ImportProblem> problems;
    // Every problem of the file, those kept among them.
    std::size_t problemCount = 0;
    ImportSummary summary;
    // The draw count of the history the file was checked against, 0 for an
    // empty history.
    int baseDrawCount = 0;
    // History index and new numbers of each corrected draw; none when there
    // is a problem.
    std::vector<std::pair<int, DrawRecord>> corrections;
    // The new draws, history indices baseDrawCount, baseDrawCount + 1, ...;
    // none when there is a problem.
    std::vector<DrawRecord> additions;

    bool Clean() const { return problemCount == 0; }
    bool ChangesHistory() const { return !corrections.empty() || !additions.empty(); }
};

// Reads the CSV text of a history (ExportHistoryCsv), or a plainer list of
// draws, line by line (LineReader), and checks every line against history.
// A file of UTF-16 text, or one whose lines end in a lone carriage return,
// is named as such, as one problem of the whole file. Its memory stays a
// small multiple of the text's size whatever the text: the problems beyond
// the first kKeptProblems are only counted.
//
// A date already in the history with the same numbers is unchanged; with
// other numbers it is a conflict, corrected only when options.corrections
// allows it and the draw is one of the last 182. The new draws must continue
// the history day after day, in any order in the file. An empty history (no
// table at all) is built from the file's draws, which must then start with
// the first draw and hold at least the 182 draws of a full ring.
ImportPlan PlanImport(std::string_view text, const DrawHistory& history, const ImportOptions& options);

// Applies a clean plan to the history it was checked against: the
// corrections through CorrectDraw, then the new draws through AppendDraw.
// Nothing on success; otherwise why not, and history is unchanged. The
// caller stores the result with one save.
std::optional<std::string> ApplyImport(const ImportPlan& plan, DrawHistory& history);

// "line 12: 37 is outside 1..36: 2026-12-23,3,8,24,25,29,37"; a problem of
// the file as a whole is its reason alone. The line is shown as ShownText
// shows it, cut after 80 characters.
std::string ProblemText(const ImportProblem& problem);

// "... and 12 more problems" for a plan that kept fewer problems than it
// has; empty when it kept them all.
std::string MoreProblemsText(const ImportPlan& plan, std::size_t listed);

// What an import that was saved stored: "300 draws added, the history now
// ends on 2026-12-23; the history before is kept as FILE.bak" (with
// "2 corrected" beside the new draws, and without the backup when the save
// created the store). history is the history saved, backup the file that
// keeps the one before (empty for none).
std::string StoredText(const ImportPlan& plan, const DrawHistory& history, const std::string& backup);

// "2 draws from 2026-12-22 to 2026-12-23: 1 new, 1 unchanged, 0 corrected";
// "no draws" when the file has none.
std::string SummaryText(const ImportSummary& summary);

} // namespace lumostake
