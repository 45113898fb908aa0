// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

#include <algorithm>
#include <cstddef>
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
        std::copy(draw.numbers.begin(), draw.numbers.end(), bytes.begin() + std::ptrdiff_t{6} * record);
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

// The numbers 6b + 1 .. 6b + 6 of block b = 0..5.
inline DrawRecord Block(int b)
{
    DrawRecord draw;
    for (int j = 0; j < 6; ++j) {
        draw.numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(6 * b + j + 1);
    }
    return draw;
}

// Blocks 0..5 in turn, six rounds: every number exactly six times in 36
// draws, number m last drawn 5 - (m - 1) / 6 draws before the newest.
inline DrawHistory EveryNumberSixTimes()
{
    std::vector<DrawRecord> draws;
    draws.reserve(36);
    for (int i = 0; i < 36; ++i) {
        draws.push_back(Block(i % 6));
    }
    return MakeHistory(draws);
}

// Block b drawn times[b] times, the blocks one after another.
inline DrawHistory BlocksInARow(const std::vector<int>& times)
{
    std::vector<DrawRecord> draws;
    for (std::size_t b = 0; b < times.size(); ++b) {
        draws.insert(draws.end(), static_cast<std::size_t>(times[b]), Block(static_cast<int>(b)));
    }
    return MakeHistory(draws);
}

// 210 draws in which every one of the 630 pairs comes up exactly 5 times, so
// every number 35 times: the 35 turns t = 0..34 of six base draws on the
// numbers 0..34 (mod 35), the first with 35 besides, each number then one
// higher. Every difference of two numbers of the same base draw comes up 5
// times among them.
inline DrawHistory EveryPairFiveTimes()
{
    constexpr int kTurns = 35;
    const std::vector<std::vector<int>> bases = {
        {4, 6, 15, 23, 27, 35},
        {4, 5, 8, 11, 22, 34},
        {3, 10, 12, 18, 22, 23},
        {11, 17, 20, 24, 25, 27},
        {6, 10, 21, 23, 30, 31},
        {7, 9, 12, 28, 29, 34},
    };
    std::vector<DrawRecord> draws;
    for (int t = 0; t < kTurns; ++t) {
        for (const std::vector<int>& base : bases) {
            DrawRecord draw;
            for (std::size_t j = 0; j < base.size(); ++j) {
                const int m = base[j] == kTurns ? kTurns : (base[j] + t) % kTurns;
                draw.numbers[j] = static_cast<std::uint8_t>(m + 1);
            }
            std::sort(draw.numbers.begin(), draw.numbers.end());
            draws.push_back(draw);
        }
    }
    return MakeHistory(draws);
}

// Eleven records for the ticket 1 2 3 4 5 6, two of them blanks, so that
// every count is known: k = 6 at indices 0 and 9, 5 at 1, 4 at 3, 3 at 4 and
// 8, 2 at 5, 1 at 6, 0 at 7; blanks at 2 and 10.
inline DrawHistory TicketHistory()
{
    constexpr DrawRecord blank{};
    return MakeHistory({
        {{1, 2, 3, 4, 5, 6}},
        {{1, 2, 3, 4, 5, 7}},
        blank,
        {{1, 2, 3, 4, 8, 9}},
        {{1, 2, 3, 10, 11, 12}},
        {{1, 2, 13, 14, 15, 16}},
        {{1, 17, 18, 19, 20, 21}},
        {{22, 23, 24, 25, 26, 27}},
        {{4, 5, 6, 30, 31, 32}},
        {{1, 2, 3, 4, 5, 6}},
        blank,
    });
}

// 186 records for the strategy check, blank but for these, so that every
// rule's ticket on each day played is known (the derivation is with the
// strategy check's tests):
//   4: 31..36, 5: 25..30, 6 and 7: 28..33, 8 and 9: 28..30 34..36,
//   95: 19..24, 150: 13..18, 165: 7..12, 178: 1..6, 180: 1 7 13 19 25 33,
// and the days played 182: 2 26 28 31 34 36, 183: 20 27 29 30 32 35 and
// 185: 3 8 22 29 33 36 (184 is blank).
inline DrawHistory StrategyHistory()
{
    std::vector<DrawRecord> draws(186);
    const auto put = [&draws](int i, const DrawRecord& draw) { draws[static_cast<std::size_t>(i)] = draw; };
    put(4, Block(5));
    put(5, Block(4));
    put(6, {{28, 29, 30, 31, 32, 33}});
    put(7, {{28, 29, 30, 31, 32, 33}});
    put(8, {{28, 29, 30, 34, 35, 36}});
    put(9, {{28, 29, 30, 34, 35, 36}});
    put(95, Block(3));
    put(150, Block(2));
    put(165, Block(1));
    put(178, Block(0));
    put(180, {{1, 7, 13, 19, 25, 33}});
    put(182, {{2, 26, 28, 31, 34, 36}});
    put(183, {{20, 27, 29, 30, 32, 35}});
    put(185, {{3, 8, 22, 29, 33, 36}});
    return MakeHistory(draws);
}

} // namespace lumostake::testing
