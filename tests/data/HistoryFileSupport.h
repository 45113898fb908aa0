// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the history store share: files read and written whole,
// and three histories to save.

#include "data/HistoryFile.h"
#include "resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lumostake::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Status = HistoryLoad::Status;

inline std::span<const std::uint8_t> BuiltinBytes()
{
    return BuiltinHistoryBytes();
}

inline Bytes BuiltinTable()
{
    return Bytes(BuiltinBytes().begin(), BuiltinBytes().end());
}

inline Bytes BytesOf(const DrawHistory& history)
{
    return Bytes(history.Bytes().begin(), history.Bytes().end());
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutRecord(Bytes& bytes, int record, std::array<std::uint8_t, 6> numbers)
{
    std::copy(numbers.begin(), numbers.end(), bytes.begin() + std::ptrdiff_t{6} * record);
}

// State A is the built-in history; B has one new draw more; C is B with that
// new draw corrected.
inline DrawHistory StateA()
{
    return DrawHistory(BuiltinTable());
}

inline DrawHistory StateB()
{
    DrawHistory history = StateA();
    EXPECT_FALSE(history.AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}}));
    return history;
}

inline DrawHistory StateC()
{
    DrawHistory history = StateB();
    history.CorrectDraw(2215, DrawRecord{{7, 14, 21, 28, 35, 36}});
    return history;
}

// A store file holding history, written through the store itself.
inline void Store(const std::string& path, const DrawHistory& history)
{
    OpenedHistory opened = OpenNamedHistory(path, BuiltinBytes());
    ASSERT_TRUE(opened.history) << opened.problem;
    ASSERT_EQ(opened.store.Save(history), std::nullopt);
}

// The files in the folder whose names begin with prefix.
inline std::vector<std::string> NamesStartingWith(const TempDir& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const std::string& name : dir.Names()) {
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace lumostake::testing
