// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryCsvImport.h"

#include "data/CivilDate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace lumostake {

namespace {

constexpr int kRingSize = DrawHistory::kRingSize;
constexpr int kLastDrawIndex = DrawHistory::kLastDrawIndex;
// The most characters of a line that a problem's text shows.
constexpr int kShownCharacters = 80;

std::string NumbersText(const DrawRecord& record)
{
    return record.IsBlank() ? "no numbers" : DrawRecordText(record);
}

// The problems of a file: the first kKeptProblems by their lines (in the
// order they were found within a line) kept whole, every one counted, so
// that a file of millions of problems takes no more memory than one of a
// thousand.
class ProblemList {
public:
    void Add(int line, std::string_view text, std::string reason)
    {
        ++count_;
        // Once the list is full, only a problem of an earlier line than its
        // last displaces one.
        if (kept_.size() >= kKeptProblems && line >= last_) {
            return;
        }
        kept_.push_back({order_++, ImportProblem{line, std::string(text), std::move(reason)}});
        if (kept_.size() >= 2 * kKeptProblems) {
            Trim();
        }
    }
    std::size_t count() const { return count_; }
    // The kept problems in line order.
    std::vector<ImportProblem> Take()
    {
        Trim();
        std::vector<ImportProblem> problems;
        problems.reserve(kept_.size());
        for (Found& found : kept_) {
            problems.push_back(std::move(found.problem));
        }
        kept_.clear();
        return problems;
    }

private:
    struct Found {
        std::size_t order = 0;
        ImportProblem problem;
    };
    void Trim()
    {
        std::sort(kept_.begin(), kept_.end(), [](const Found& a, const Found& b) {
            return a.problem.line != b.problem.line ? a.problem.line < b.problem.line : a.order < b.order;
        });
        if (kept_.size() >= kKeptProblems) {
            kept_.resize(kKeptProblems);
            last_ = kept_.back().problem.line;
        }
    }

    std::vector<Found> kept_;
    std::size_t count_ = 0;
    std::size_t order_ = 0;
    // The line of the last problem kept once the list was first trimmed.
    int last_ = std::numeric_limits<int>::max();
};

std::string MissingDays(int first, int last, bool newHistory)
{
    const std::string text
        = first == last ? IsoDate(first) + " is missing" : IsoDate(first) + " to " + IsoDate(last) + " are missing";
    if (newHistory && first == 0) {
        return text + ": a new history starts with the first draw, on " + IsoDate(0);
    }
    return text + ": new draws must continue the history day after day";
}

// Why a draw that the file gives with other numbers than the history has is
// not corrected.
std::string ConflictText(
    int index, const DrawRecord& stored, const DrawRecord& given, int drawCount, std::string_view allowCorrections)
{
    std::string text = "the history has " + NumbersText(stored) + " for " + IsoDate(index);
    if (index < drawCount - kRingSize) {
        return text + "; only the last 182 draws, from " + IsoDate(drawCount - kRingSize) + ", can be corrected";
    }
    if (given.IsBlank()) {
        return text + "; a correction needs six numbers";
    }
    return text + "; " + std::string(allowCorrections) + " to replace it";
}

// A table of exactly these draws, history indices 0..181: the header at
// ring position 182, the ring and the full history the same draws.
DrawHistory FirstRing(std::span<const DrawRecord> draws)
{
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(DrawHistory::kFirstHistoryRecord + kRingSize) * DrawHistory::kRecordSize);
    bytes[0] = static_cast<std::uint8_t>(kRingSize);
    for (int i = 0; i < kRingSize; ++i) {
        const DrawRecord& draw = draws[static_cast<std::size_t>(i)];
        std::copy(draw.numbers.begin(), draw.numbers.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(i + 1) * DrawHistory::kRecordSize);
        std::copy(draw.numbers.begin(), draw.numbers.end(),
            bytes.begin()
                + static_cast<std::ptrdiff_t>(DrawHistory::kFirstHistoryRecord + i) * DrawHistory::kRecordSize);
    }
    return DrawHistory(std::move(bytes));
}

} // namespace

ImportPlan PlanImport(std::string_view text, const DrawHistory& history, const ImportOptions& options)
{
    ImportPlan plan;
    ProblemList problems;
    const auto finish = [&plan, &problems] {
        plan.problemCount = problems.count();
        plan.problems = problems.Take();
        if (!plan.Clean()) {
            plan.corrections.clear();
            plan.additions.clear();
        }
        return std::move(plan);
    };
    const bool newHistory = history.Bytes().empty();
    const int drawCount = newHistory ? 0 : history.drawCount();
    plan.baseDrawCount = drawCount;
    if (!newHistory
        && (drawCount < kRingSize || history.RecordCount() != DrawHistory::kFirstHistoryRecord + drawCount)) {
        problems.Add(0, {}, "the draw history is inconsistent: its header does not match its size");
        return finish();
    }
    // Text that is no list of lines in UTF-8 or ASCII is named for what it
    // is, not as lines of wrong numbers.
    if (std::optional<std::string> form = TextFormFault(text)) {
        problems.Add(0, {}, *form);
        return finish();
    }

    // Every line on its own. Only the first line of each date is kept, for
    // the checks of the dates against the history: a line of a date seen
    // before is a problem at once, so that what is kept is bounded by the
    // days a history can hold, whatever the file.
    std::vector<LineRead> reads;
    // Where in reads the line of each date is, -1 for none yet.
    std::vector<int> firstOfDate(static_cast<std::size_t>(kLastDrawIndex) + 1, -1);
    LineReader lines(text, options.dates);
    LineRead line;
    std::vector<std::string> reasons;
    while (lines.Next(line, reasons)) {
        for (std::string& reason : reasons) {
            problems.Add(line.line, line.text, std::move(reason));
        }
        if (!line.index) {
            continue;
        }
        int& first = firstOfDate[static_cast<std::size_t>(*line.index)];
        if (first >= 0) {
            problems.Add(line.line, line.text,
                IsoDate(*line.index) + " is already on line "
                    + std::to_string(reads[static_cast<std::size_t>(first)].line));
            continue;
        }
        first = static_cast<int>(reads.size());
        reads.push_back(line);
    }

    // The dates in their order, then against the history.
    const auto byDate = [](const LineRead& a, const LineRead& b) { return *a.index < *b.index; };
    if (!std::is_sorted(reads.begin(), reads.end(), byDate)) {
        std::sort(reads.begin(), reads.end(), byDate);
    }
    if (!reads.empty()) {
        plan.summary.firstIndex = *reads.front().index;
        plan.summary.lastIndex = *reads.back().index;
    }
    std::vector<const LineRead*> newDraws;
    for (const LineRead& each : reads) {
        const LineRead* read = &each;
        const int index = *read->index;
        ++plan.summary.draws;
        if (index >= drawCount) {
            newDraws.push_back(read);
            plan.summary.added += read->record ? 1 : 0;
            continue;
        }
        if (!read->record) {
            continue;
        }
        const DrawRecord stored = history.HistoryDraw(index);
        if (stored == *read->record) {
            ++plan.summary.unchanged;
        } else if (options.corrections && index >= drawCount - kRingSize && !read->record->IsBlank()) {
            plan.corrections.emplace_back(index, *read->record);
            ++plan.summary.corrected;
        } else {
            problems.Add(read->line, read->text,
                ConflictText(index, stored, *read->record, drawCount, options.allowCorrections));
        }
    }

    // The new draws follow the history without a missing day.
    int nextIndex = drawCount;
    for (const LineRead* read : newDraws) {
        if (*read->index != nextIndex) {
            problems.Add(read->line, read->text, MissingDays(nextIndex, *read->index - 1, newHistory));
        }
        nextIndex = *read->index + 1;
    }
    if (!lines.drawLines()) {
        problems.Add(0, {}, "the file holds no draws");
    } else if (newHistory && nextIndex < kRingSize) {
        problems.Add(0, {},
            "a new history needs at least 182 draws, a full ring of the last 182; the file has "
                + std::to_string(plan.summary.draws));
    }
    if (problems.count() == 0) {
        plan.additions.reserve(newDraws.size());
        for (const LineRead* read : newDraws) {
            plan.additions.push_back(*read->record);
        }
    }
    return finish();
}

std::optional<std::string> ApplyImport(const ImportPlan& plan, DrawHistory& history)
{
    if (!plan.Clean()) {
        return "the file has " + std::to_string(plan.problemCount)
            + (plan.problemCount == 1 ? " problem" : " problems");
    }
    const bool newHistory = history.Bytes().empty();
    if ((newHistory ? 0 : history.drawCount()) != plan.baseDrawCount) {
        return std::string("the draw history changed since the file was checked");
    }
    std::span<const DrawRecord> additions = plan.additions;
    DrawHistory updated;
    if (newHistory) {
        if (additions.size() < static_cast<std::size_t>(kRingSize)) {
            return std::string("a new history needs at least 182 draws");
        }
        updated = FirstRing(additions.first(kRingSize));
        additions = additions.subspan(kRingSize);
    } else {
        updated = history;
    }
    for (const auto& [index, record] : plan.corrections) {
        updated.CorrectDraw(index, record);
    }
    for (const DrawRecord& record : additions) {
        if (std::optional<std::string> refused = updated.AppendDraw(record)) {
            return refused;
        }
    }
    history = std::move(updated);
    return std::nullopt;
}

std::string ProblemText(const ImportProblem& problem)
{
    if (problem.line == 0) {
        return problem.reason;
    }
    return "line " + std::to_string(problem.line) + ": " + problem.reason + ": "
        + ShownText(problem.text, kShownCharacters);
}

std::string MoreProblemsText(const ImportPlan& plan, std::size_t listed)
{
    if (plan.problemCount <= listed) {
        return {};
    }
    const std::size_t more = plan.problemCount - listed;
    return "... and " + std::to_string(more) + (more == 1 ? " more problem" : " more problems");
}

std::string StoredText(const ImportPlan& plan, const DrawHistory& history, const std::string& backup)
{
    const std::size_t added = plan.additions.size();
    const std::size_t corrected = plan.corrections.size();
    std::string text;
    if (added > 0) {
        text = std::to_string(added) + (added == 1 ? " draw added" : " draws added");
    }
    if (corrected > 0) {
        text += (text.empty() ? "" : " and ") + std::to_string(corrected)
            + (added > 0             ? " corrected"
                    : corrected == 1 ? " draw corrected"
                                     : " draws corrected");
    }
    text += ", the history now ends on " + IsoDate(history.drawCount() - 1);
    if (!backup.empty()) {
        text += "; the history before is kept as " + backup;
    }
    return text;
}

std::string SummaryText(const ImportSummary& summary)
{
    if (summary.draws == 0) {
        return "no draws";
    }
    std::string text = std::to_string(summary.draws);
    if (summary.draws == 1) {
        text += " draw on " + IsoDate(summary.firstIndex);
    } else {
        text += " draws from " + IsoDate(summary.firstIndex) + " to " + IsoDate(summary.lastIndex);
    }
    return text + ": " + std::to_string(summary.added) + " new, " + std::to_string(summary.unchanged) + " unchanged, "
        + std::to_string(summary.corrected) + " corrected";
}

} // namespace lumostake
