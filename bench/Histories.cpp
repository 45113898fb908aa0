// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Histories.h"

#include "resources/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace lumostake::bench {

const DrawHistory& BuiltinHistory()
{
    // Built once, on the first call. The bytes are copied into a vector of their own for
    // DrawHistory to take.
    static const DrawHistory history = [] {
        const auto bytes = BuiltinHistoryBytes();
        return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }();
    return history;
}

// Appends to a copy of the built-in history, so a drawCount at or below its size returns that
// history unchanged.
DrawHistory GeneratedHistory(int drawCount)
{
    DrawHistory history = BuiltinHistory();
    // The standard fixes this engine's sequence for a given seed. The picks below use a plain
    // remainder, because the results of the standard distributions may differ between libraries.
    std::mt19937 generator(19910204);
    std::array<std::uint8_t, 36> pool{};
    for (int i = history.drawCount(); i < drawCount; ++i) {
        DrawRecord draw;
        // Multiples of 1000 keep the default record as their blank. For 30,000 draws these are the
        // indices 3000, 4000 and so on up to 29000.
        if (i % 1000 != 0) {
            // The first six places of a partly shuffled 1..36.
            std::iota(pool.begin(), pool.end(), std::uint8_t{1});
            for (std::size_t k = 0; k < draw.numbers.size(); ++k) {
                // Step k swaps in one of the places k to 35, so a number already picked cannot
                // come up again. The first step chooses among 36 numbers, the sixth among 31.
                std::swap(pool[k], pool[k + generator() % (pool.size() - k)]);
            }
            std::copy_n(pool.begin(), draw.numbers.size(), draw.numbers.begin());
            std::sort(draw.numbers.begin(), draw.numbers.end());
        }
        if (auto refused = history.AppendDraw(draw)) {
            throw std::runtime_error("generating the history: " + *refused);
        }
    }
    // Checks the finished table as a whole, after AppendDraw has accepted the draws one by one.
    if (auto violation = ValidateHistory(history.Bytes())) {
        throw std::runtime_error("the generated history is not valid: " + violation->what);
    }
    return history;
}

const DrawHistory& LargestHistory()
{
    // Indices start at 0, so the count is one more than the last index.
    static const DrawHistory history = GeneratedHistory(DrawHistory::kLastDrawIndex + 1);
    return history;
}

ScratchFolder::ScratchFolder(const std::string& base)
{
    std::string root = base;
    if (root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        root = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }
    std::string pattern = root + "/lumostake-bench-XXXXXX";
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own buffer
    // and why pattern is the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder under " + root);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing, which
    // must not happen in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

void WriteWholeFile(const std::string& path, const void* bytes, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Closing flushes what is still buffered, so the check comes after it and catches a failed
    // open, write or flush alike.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace lumostake::bench
