// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RandomSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumostake {
namespace {

// Pins the number generator, and the sets of six drawn from it, to exact values. RandomBelow
// changes the seed it is given, so each result depends on the calls before it. GenerateRandomSet
// takes its start from the clock's reading, not from the seed passed in. From seed 0 the first six
// values 0, 1, 30, 7, 9, 24 reappear, each one higher, as the midnight set 1, 2, 31, 8, 10, 25.
TEST(RandomSet, SequenceFromSeedZero)
{
    std::uint32_t seed = 0;
    std::vector<int> values;
    values.reserve(12);
    for (int n = 0; n < 12; ++n) {
        values.push_back(RandomBelow(seed, 36));
    }
    EXPECT_EQ(values, (std::vector<int>{0, 1, 30, 7, 9, 24, 11, 5, 13, 15, 2, 17}));
}

TEST(RandomSet, RandomBelowStepsTheSeedAndStaysInRange)
{
    std::uint32_t seed = 0xFFFFFFFFu;
    // A range of 1 leaves only 0, yet the seed must still step; the product wraps modulo 2^32,
    // giving 0xF7F77BFC.
    EXPECT_EQ(RandomBelow(seed, 1), 0);
    EXPECT_EQ(seed, 0xFFFFFFFFu * 134775813u + 1u);
    for (int n : {1, 2, 36, 1000, 65535}) {
        for (int k = 0; k < 1000; ++k) {
            const int v = RandomBelow(seed, n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    // The largest seed gives the largest value.
    seed = 0x4D60AE66u; // its successor is 0xFFFFFFFF
    EXPECT_EQ(RandomBelow(seed, 65535), 65534);
    EXPECT_EQ(seed, 0xFFFFFFFFu);
}

struct ClockCase {
    TimeOfDay time;
    std::uint32_t seed = 0;
    // Compared place by place in the order generated, so a sorted set would not match.
    RandomSetPlaces places{};
};

TEST(RandomSet, ClockExamples)
{
    // The seed holds, from the high byte down, seconds, hundredths, hours and minutes: 10:30:15.25
    // gives 0F, 19, 0A, 1E.
    const ClockCase cases[] = {
        {{0, 0, 0, 0}, 0u, {1, 2, 31, 8, 10, 25}},
        {{10, 30, 15, 25}, 0x0F190A1Eu, {17, 10, 22, 21, 18, 8}},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(SeedRandomFromClock(c.time), c.seed);
        FixedClock clock(c.time);
        // Differs from both expected seeds, so the places match only if the reading replaces it.
        std::uint32_t seed = 12345;
        RandomSetPlaces set{};
        GenerateRandomSet(seed, clock, set);
        EXPECT_EQ(set, c.places) << c.time.hours << ":" << c.time.minutes;
    }
    // Every field has its own byte.
    EXPECT_EQ(SeedRandomFromClock({23, 59, 59, 99}), 0x3B63173Bu);
}

TEST(RandomSet, SixDifferentNumbersForEveryReading)
{
    for (int hours : {0, 7, 13, 23}) {
        for (int minutes : {0, 1, 30, 59}) {
            for (int seconds = 0; seconds < 60; ++seconds) {
                for (int hundredths = 0; hundredths < 100; ++hundredths) {
                    FixedClock clock({hours, minutes, seconds, hundredths});
                    std::uint32_t seed = 0;
                    RandomSetPlaces set{};
                    GenerateRandomSet(seed, clock, set);
                    // Sorting a copy puts equal numbers side by side, as adjacent_find compares
                    // neighbours only; set keeps its order for the comparison with again.
                    RandomSetPlaces sorted = set;
                    std::sort(sorted.begin(), sorted.end());
                    ASSERT_GE(sorted.front(), 1);
                    ASSERT_LE(sorted.back(), 36);
                    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
                        << hours << ":" << minutes << ":" << seconds << "." << hundredths;

                    // The same reading gives the same set, whatever the seed was.
                    std::uint32_t otherSeed = 0xDEADBEEFu;
                    RandomSetPlaces again{};
                    GenerateRandomSet(otherSeed, clock, again);
                    ASSERT_EQ(again, set);
                }
            }
        }
    }
}

} // namespace
} // namespace lumostake
