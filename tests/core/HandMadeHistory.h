#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lumostake::testing {

// A store of count draws in the store's own layout; draw i is drawOf(i).
inline DrawHistory MakeHistory(int count, const std::function<DrawRecord(int)>& drawOf)
{
    const int ringPosition = (count - 1) % 182 + 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(183 + count) * 6);
    bytes[0] = static_cast<std::uint8_t>(ringPosition);
    bytes[1] = static_cast<std::uint8_t>((count - ringPosition) / 182);
    auto put = [&bytes](int record, const DrawRecord& draw) {
        std::copy(draw.numbers.begin(), draw.numbers.end(), bytes.begin() + record * 6);
    };
    for (int i = 0; i < count; ++i) {
        put(183 + i, drawOf(i));
        if (i >= count - 182) {
            put(i % 182 + 1, drawOf(i));
        }
    }
    return DrawHistory(std::move(bytes));
}

// A store whose history indices 0, 1, ... hold the draws in this order.
inline DrawHistory MakeHistory(const std::vector<DrawRecord>& draws)
{
    return MakeHistory(static_cast<int>(draws.size()), [&draws](int i) { return draws[static_cast<std::size_t>(i)]; });
}

} // namespace lumostake::testing
