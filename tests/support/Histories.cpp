// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Histories.h"

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace lumostake::testing {

// Copies the built-in bytes into a history of its own, which LongHistory extends record by record
// through AppendDraw. The made-up draws come from a generator with a fixed start, so the same
// drawCount gives the same history on each run; a drawCount no larger than the built-in count adds
// nothing.
DrawHistory BuiltinHistory()
{
    const auto bytes = BuiltinHistoryBytes();
    return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

DrawHistory LongHistory(int drawCount)
{
    DrawHistory history = BuiltinHistory();
    std::uint32_t state = 19910204;
    for (int i = history.drawCount(); i < drawCount; ++i) {
        DrawRecord draw;
        if (i % 97 != 0) {
            std::array<std::uint8_t, 36> pool{};
            for (std::size_t k = 0; k < pool.size(); ++k) {
                pool[k] = static_cast<std::uint8_t>(k + 1);
            }
            for (std::size_t k = 0; k < 6; ++k) {
                state = state * 1664525U + 1013904223U;
                // A partial shuffle: step k picks among the 36 - k numbers not yet taken, so the
                // six are distinct. The shift drops the low bits, which repeat soonest in such a
                // generator.
                std::swap(pool[k], pool[k + (state >> 8) % (pool.size() - k)]);
            }
            std::copy_n(pool.begin(), 6, draw.numbers.begin());
            std::sort(draw.numbers.begin(), draw.numbers.end());
        }
        EXPECT_EQ(history.AppendDraw(draw), std::nullopt);
    }
    return history;
}

} // namespace lumostake::testing
