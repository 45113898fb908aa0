// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

#include <array>
#include <string>

namespace lumostake::bench {

// The history built into the program: 2,215 draws.
const DrawHistory& BuiltinHistory();

// The built-in history followed by generated draws up to drawCount draws
// (2,215 .. 32,763), always the same ones: six different numbers drawn by a
// fixed-seed generator, every thousandth index a blank. The
// table keeps every invariant of the store, so ValidateHistory accepts it.
DrawHistory GeneratedHistory(int drawCount);

// The most the calendar serves, 32,763 draws (history indices 0..32762);
// generated on first use.
const DrawHistory& LargestHistory();

// The two histories the paints, routines and checks run on.
struct HistoryCase {
    std::string draws; // for the table
    std::string tag; // for the benchmark's name
    const DrawHistory& (*history)();
};
inline const std::array<HistoryCase, 2> kHistories = {{
    {"2,215", "2215", &BuiltinHistory},
    {"32,763", "32763", &LargestHistory},
}};

// A folder of its own, removed with everything in it at the end.
class ScratchFolder {
public:
    // Made under base, or under $TMPDIR (/tmp) when base is empty.
    explicit ScratchFolder(const std::string& base = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes the bytes as the file at path; throws when it cannot.
void WriteWholeFile(const std::string& path, const void* bytes, std::size_t size);

} // namespace lumostake::bench
