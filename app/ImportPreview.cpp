// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImportPreview.h"

#include <algorithm>
#include <new>

namespace lumostake {

// Holds one file's text and the result of checking it against the history, and turns that result
// into sentences for the user. The constructor runs the first check, so a plan exists from the
// start. Changing an option runs the check again and replaces the plan, and the text methods read
// only the latest one.
ImportPreview::ImportPreview(std::string fileName, std::string text, const DrawHistory& history)
    : fileName_(std::move(fileName))
    , text_(std::move(text))
    , history_(history)
{
    Check();
}

void ImportPreview::AllowCorrections(bool allowed)
{
    if (options_.corrections != allowed) {
        options_.corrections = allowed;
        Check();
    }
}

void ImportPreview::ReadDatesAs(DateForm form)
{
    if (options_.dates != form) {
        options_.dates = form;
        Check();
    }
}

void ImportPreview::Check()
{
    try {
        plan_ = PlanImport(text_, history_, options_);
    } catch (const std::bad_alloc&) {
        // What the check had taken is given back; the plan says why there is
        // none.
        plan_ = ImportPlan{};
        // The list and the count are set together, because Verdict reads the count while
        // ListedProblems reads the list.
        plan_.problems.push_back({0, {}, kNoMemoryToCheck});
        plan_.problemCount = 1;
    }
}

std::string ImportPreview::Summary() const
{
    return SummaryText(plan_.summary);
}

std::string ImportPreview::Verdict() const
{
    // Taken from the plan's own count, not from the length of its list.
    const std::size_t problems = plan_.problemCount;
    if (problems == 1) {
        return "1 problem: nothing can be imported until it is mended in the file.";
    }
    if (problems > 1) {
        return std::to_string(problems) + " problems: nothing can be imported until they are mended in the file.";
    }
    if (!plan_.ChangesHistory()) {
        return "No problems, and nothing to import: the history holds every draw of the file as it is.";
    }
    return "No problems: the draws are ready to be imported.";
}

std::vector<std::string> ImportPreview::ListedProblems() const
{
    std::vector<std::string> lines;
    const std::size_t listed = std::min(plan_.problems.size(), kListedProblems);
    // One place more than the problems listed, for the closing line: 100 listed problems can give
    // 101 lines.
    lines.reserve(listed + 1);
    for (std::size_t i = 0; i < listed; ++i) {
        lines.push_back(ProblemText(plan_.problems[i]));
    }
    if (std::string more = MoreProblemsText(plan_, listed); !more.empty()) {
        lines.push_back(std::move(more));
    }
    return lines;
}

} // namespace lumostake
