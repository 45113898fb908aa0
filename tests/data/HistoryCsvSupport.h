// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the CSV forms share: draws and histories to read and
// write, and the problems of a plan as rows.

#include "data/HistoryCsvImport.h"
#include "support/Histories.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumostake::testing {

using Bytes = std::vector<std::uint8_t>;

inline DrawRecord Draw(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return DrawRecord{{a, b, c, d, e, f}};
}

inline Bytes BytesOf(const DrawHistory& history)
{
    return Bytes(history.Bytes().begin(), history.Bytes().end());
}

// Draws up to the last day the calendar serves, some without numbers.
inline const DrawHistory& LargestHistory()
{
    static const DrawHistory history = LongHistory(DrawHistory::kLastDrawIndex + 1);
    return history;
}

// The problems as "line: reason", for messages that show every row.
inline std::vector<std::string> Reasons(const ImportPlan& plan)
{
    std::vector<std::string> reasons;
    for (const ImportProblem& problem : plan.problems) {
        reasons.push_back(std::to_string(problem.line) + ": " + problem.reason);
    }
    return reasons;
}

// A file read without corrections, and one whose corrections are allowed.
inline const ImportOptions kPlain{};
inline const ImportOptions kCorrecting{DateForm::Automatic, true};

} // namespace lumostake::testing
