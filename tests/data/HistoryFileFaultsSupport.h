// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the store's faults share: the calls of a file system
// that fails on demand, as a table of them names them.

#include "FailingFileSystem.h"
#include "HistoryFileSupport.h"

#include <string>
#include <vector>

namespace lumostake::testing {

inline constexpr const char* kIo = "Input/output error";

// A call as the double notes it, with the test's folder written D and the
// time stamp of a kept file written *.
inline std::string Symbolic(const std::string& call, const TempDir& dir)
{
    std::string text = call;
    for (std::size_t at = text.find(dir.path()); at != std::string::npos; at = text.find(dir.path())) {
        text.replace(at, dir.path().size(), "D");
    }
    const std::string kept = "invalid-";
    const std::size_t stamp = std::string("YYYYMMDD-HHMMSS").size();
    for (std::size_t at = text.find(kept); at != std::string::npos; at = text.find(kept, at + 1)) {
        if (text.size() >= at + kept.size() + stamp && text[at + kept.size()] != '*') {
            text.replace(at + kept.size(), stamp, "*");
        }
    }
    return text;
}

inline std::vector<std::string> SymbolicCalls(const FailingFileSystem& files, const TempDir& dir)
{
    std::vector<std::string> calls;
    for (const std::string& call : files.calls()) {
        calls.push_back(Symbolic(call, dir));
    }
    return calls;
}

// One failing call: which it is, and the message (with D for the folder);
// empty when the failure is of no consequence.
struct FailingCall {
    const char* call;
    std::string message;
};

// The calls named in a table of them.
template <typename Row> std::vector<std::string> CallsOf(const std::vector<Row>& rows)
{
    std::vector<std::string> calls;
    calls.reserve(rows.size());
    for (const Row& row : rows) {
        calls.push_back(row.call);
    }
    return calls;
}

} // namespace lumostake::testing
