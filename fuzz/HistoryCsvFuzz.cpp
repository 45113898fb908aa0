// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a file of draws to import. The first byte
// picks the options and the history (the built-in one or none); the rest is
// the file. The check must answer every input with its problems or a clean
// plan, the same whether its lines are read in one pass or the general way;
// a file with problems changes nothing; a clean one applies, leaves a valid
// table and changes nothing the second time; a history built from a file
// exports the same draws.

#include "data/HistoryCsv.h"
#include "resources/Resources.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lumostake::DrawHistory;

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// The built-in history, checked once.
const DrawHistory& Builtin()
{
    static const DrawHistory history = [] {
        const auto bytes = lumostake::BuiltinHistoryBytes();
        DrawHistory loaded(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        Require(!lumostake::ValidateHistory(loaded.Bytes()));
        return loaded;
    }();
    return history;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    lumostake::ImportOptions options;
    options.dates = static_cast<lumostake::DateForm>(data[0] & 3);
    options.corrections = (data[0] & 4) != 0;
    const DrawHistory base = (data[0] & 8) != 0 ? DrawHistory{} : Builtin();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const lumostake::ImportPlan plan = lumostake::PlanImport(text, base, options);
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    // The first problems are kept, every one counted.
    Require(plan.problems.size() <= lumostake::kKeptProblems && plan.problems.size() <= plan.problemCount
        && (plan.problems.size() == plan.problemCount || plan.problems.size() == lumostake::kKeptProblems)
        && plan.Clean() == (plan.problemCount == 0));
    int previous = 0;
    for (const lumostake::ImportProblem& problem : plan.problems) {
        Require(!problem.reason.empty() && problem.line >= previous && problem.line <= lines + 1);
        Require(!lumostake::ProblemText(problem).empty());
        previous = problem.line;
    }
    const lumostake::ImportSummary& summary = plan.summary;

    // Lines with commas are read in one pass when they are plain; with
    // semicolons instead (when the file has none) every line takes the
    // general reading, which must come to the same.
    if (text.find(';') == std::string_view::npos) {
        std::string semicolons(text);
        std::replace(semicolons.begin(), semicolons.end(), ',', ';');
        const lumostake::ImportPlan general = lumostake::PlanImport(semicolons, base, options);
        Require(general.problems.size() == plan.problems.size() && general.problemCount == plan.problemCount);
        for (std::size_t k = 0; k < plan.problems.size(); ++k) {
            Require(general.problems[k].line == plan.problems[k].line
                && general.problems[k].reason == plan.problems[k].reason);
        }
        Require(general.additions == plan.additions && general.corrections == plan.corrections);
        Require(general.summary.draws == summary.draws && general.summary.added == summary.added
            && general.summary.unchanged == summary.unchanged && general.summary.corrected == summary.corrected
            && general.summary.firstIndex == summary.firstIndex && general.summary.lastIndex == summary.lastIndex);
    }
    Require(summary.added + summary.unchanged + summary.corrected <= summary.draws);
    Require(!lumostake::SummaryText(summary).empty());

    DrawHistory result = base;
    const auto refused = lumostake::ApplyImport(plan, result);
    if (!plan.Clean()) {
        Require(refused.has_value() && plan.additions.empty() && plan.corrections.empty());
        Require(std::equal(result.Bytes().begin(), result.Bytes().end(), base.Bytes().begin(), base.Bytes().end()));
        return 0;
    }
    Require(!refused.has_value());
    Require(!lumostake::ValidateHistory(result.Bytes()));
    Require(result.drawCount() == plan.baseDrawCount + static_cast<int>(plan.additions.size()));
    Require(summary.added == static_cast<int>(plan.additions.size()));
    Require(summary.corrected == static_cast<int>(plan.corrections.size()));
    if (plan.ChangesHistory()) {
        // The same file again is harmless.
        const lumostake::ImportPlan again = lumostake::PlanImport(text, result, options);
        Require(again.Clean() && !again.ChangesHistory());
        Require(again.summary.unchanged == summary.draws && again.summary.draws == summary.draws);
    }
    if (base.Bytes().empty()) {
        // A history built from a file gives back its draws.
        const lumostake::ImportPlan exported = lumostake::PlanImport(lumostake::ExportHistoryCsv(result), {}, {});
        Require(exported.Clean() && exported.additions == plan.additions);
    }
    return 0;
}
