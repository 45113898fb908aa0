// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DrawHistory.h"
#include "resources/Resources.h"
#include "support/Histories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace lumostake {
namespace {

using testing::BuiltinHistory;

using Bytes = std::vector<std::uint8_t>;

// Neither order nor range is checked here, so the same helper also builds the invalid records that
// the validation tests need.
DrawRecord Draw(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return DrawRecord{{a, b, c, d, e, f}};
}

// A distinct valid draw for every index up to 6^6: number j comes from
// 6j+1 .. 6j+6 by the j-th base-6 digit of the index.
DrawRecord SyntheticDraw(int index)
{
    DrawRecord record;
    for (int j = 0; j < 6; ++j) {
        // The six ranges do not overlap, so the numbers come out ascending and within 1..36. Index
        // 2215 has the base-6 digits 1, 3, 1, 4, 1, 0 from the lowest up and gives 2 10 14 23 26
        // 31.
        record.numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(6 * j + 1 + index % 6);
        index /= 6;
    }
    return record;
}

// Overwrites six bytes in place. The record counts from the start of the table, header included,
// and must already exist, because the vector is not grown.
void PutRecord(Bytes& bytes, int record, const DrawRecord& value)
{
    std::copy(value.numbers.begin(), value.numbers.end(), bytes.begin() + std::ptrdiff_t{6} * record);
}

// A consistent table holding the given draws as history indices 0.. .
Bytes TableOf(const std::vector<DrawRecord>& draws)
{
    const int count = static_cast<int>(draws.size());
    // Record 0 is the header, records 1 to 182 are the ring, and the full history starts at record
    // 183. The zero fill also leaves the reserved header bytes at 0.
    Bytes bytes(static_cast<std::size_t>(183 + count) * 6, 0);
    // Subtracting 1 first keeps the position in 1..182 for a count of at least 1. With 364 draws
    // it is 182 with one completed cycle, not 0 with two.
    const int ring = (count - 1) % 182 + 1;
    bytes[0] = static_cast<std::uint8_t>(ring);
    bytes[1] = static_cast<std::uint8_t>((count - ring) / 182);
    for (int i = 0; i < count; ++i) {
        PutRecord(bytes, 183 + i, draws[static_cast<std::size_t>(i)]);
        // The newest 182 draws are stored a second time in the ring, in slot index % 182 + 1. Of
        // 364 draws, index 182 is the first to qualify and goes to slot 1.
        if (i >= count - 182) {
            PutRecord(bytes, i % 182 + 1, draws[static_cast<std::size_t>(i)]);
        }
    }
    return bytes;
}

// A consistent table of count blanks, cheap to make at any size.
Bytes BlankTable(int count)
{
    // Value-initialised records hold six zeros, which is how a blank is stored.
    return TableOf(std::vector<DrawRecord>(static_cast<std::size_t>(count)));
}

TEST(DrawHistory, BuiltinHeaderAndSize)
{
    const DrawHistory history = BuiltinHistory();
    EXPECT_EQ(history.ringPosition(), 31);
    EXPECT_EQ(history.cycleCount(), 12);
    // The count follows from the header: 12 x 182 + 31 = 2215. The header and the ring add 183
    // records to that, which gives 2398.
    EXPECT_EQ(history.drawCount(), 2215);
    EXPECT_EQ(history.RecordCount(), 2398);
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
}

TEST(DrawHistory, BuiltinFirstAndLastDrawsAndRing)
{
    const DrawHistory history = BuiltinHistory();
    const struct {
        int index = 0;
        DrawRecord draw;
    } draws[] = {
        {0, Draw(2, 3, 8, 10, 26, 29)},
        {1, Draw(5, 7, 18, 23, 26, 33)},
        {2, Draw(1, 12, 13, 15, 24, 32)},
        {3, Draw(3, 7, 13, 20, 22, 26)},
        {4, Draw(1, 4, 5, 15, 17, 24)},
        {2210, Draw(5, 10, 12, 13, 17, 22)},
        {2211, Draw(16, 21, 23, 24, 29, 36)},
        {2212, Draw(13, 14, 20, 22, 28, 36)},
        {2213, Draw(8, 20, 21, 22, 26, 29)},
        {2214, Draw(3, 8, 24, 25, 29, 34)},
    };
    for (const auto& d : draws) {
        EXPECT_EQ(history.HistoryDraw(d.index), d.draw) << "index " << d.index;
        EXPECT_TRUE(std::equal(d.draw.numbers.begin(), d.draw.numbers.end(), history.HistoryNumbers(d.index)));
    }
    // The newest draw is in slot ringPosition, the oldest of the ring after it.
    EXPECT_EQ(history.RingSlot(31), Draw(3, 8, 24, 25, 29, 34));
    // In a full ring the slot after the newest draw holds the oldest one. That is history index
    // 2215 - 182 = 2033, so both lookups must agree.
    EXPECT_EQ(history.RingSlot(32), Draw(4, 8, 9, 18, 27, 30));
    EXPECT_EQ(history.HistoryDraw(2033), Draw(4, 8, 9, 18, 27, 30));
}

TEST(DrawHistory, BuiltinHasExactlySevenBlanks)
{
    const DrawHistory history = BuiltinHistory();
    std::vector<int> blanks;
    for (int i = 0; i < history.drawCount(); ++i) {
        if (history.HistoryDraw(i).IsBlank()) {
            blanks.push_back(i);
        }
    }
    // The blanks are all older than index 2033, where the ring begins, so no ring slot may be
    // blank.
    EXPECT_EQ(blanks, (std::vector<int>{1625, 1646, 1662, 1663, 1681, 1712, 1740}));
    for (int s = 1; s <= 182; ++s) {
        EXPECT_FALSE(history.RingSlot(s).IsBlank()) << "slot " << s;
    }
}

TEST(RecentDraws, BuiltFromTheBuiltinRing)
{
    const DrawHistory history = BuiltinHistory();
    RecentDraws recent;
    recent.Row(183) = Draw(1, 2, 3, 4, 5, 6); // cleared by the build
    BuildRecentDraws(history, recent);

    // Row 1 is the oldest draw of the ring and row 182 the newest. Copying starts at slot 32,
    // reaches slot 182 in row 151 and goes on with slot 1 in row 152.
    EXPECT_EQ(recent.Row(1), Draw(4, 8, 9, 18, 27, 30));
    EXPECT_EQ(recent.Row(1), history.RingSlot(32));
    EXPECT_EQ(recent.Row(151), history.RingSlot(182));
    EXPECT_EQ(recent.Row(152), history.RingSlot(1));
    EXPECT_EQ(recent.Row(182), Draw(3, 8, 24, 25, 29, 34));
    EXPECT_EQ(recent.Row(183), DrawRecord{});
    // The place within the draw counts from 1 to 6, not from 0.
    EXPECT_EQ(recent.Number(182, 1), 3);
    EXPECT_EQ(recent.Number(182, 6), 34);
    // Row k holds history index drawCount - 183 + k.
    for (int k = 1; k <= 182; ++k) {
        EXPECT_EQ(recent.Row(k), history.HistoryDraw(2215 - 183 + k)) << "row " << k;
    }
}

// At ring position 182 the slot after the newest would be 183, which lies outside the ring, so the
// oldest draw has to be taken from slot 1. 364 draws, exactly two full rings, give that position.
TEST(RecentDraws, RingPosition182WrapsBeforeTheFirstCopy)
{
    std::vector<DrawRecord> draws;
    draws.reserve(364);
    for (int i = 0; i < 364; ++i) {
        draws.push_back(SyntheticDraw(i));
    }
    // Index 232 lies in slot 232 % 182 + 1 = 51, and since copying starts at slot 1 it also lands
    // in row 51.
    draws[182 + 50] = DrawRecord{}; // a blank is copied as it is
    const DrawHistory history(TableOf(draws));
    ASSERT_EQ(history.ringPosition(), 182);
    ASSERT_EQ(history.cycleCount(), 1);
    ASSERT_EQ(history.drawCount(), 364);
    ASSERT_EQ(ValidateHistory(history.Bytes()), std::nullopt);

    RecentDraws recent;
    BuildRecentDraws(history, recent);
    EXPECT_EQ(recent.Row(1), history.RingSlot(1));
    EXPECT_EQ(recent.Row(182), history.RingSlot(182));
    EXPECT_TRUE(recent.Row(51).IsBlank());
    for (int k = 1; k <= 182; ++k) {
        EXPECT_EQ(recent.Row(k), draws[static_cast<std::size_t>(181 + k)]) << "row " << k;
    }
    EXPECT_EQ(recent.Row(183), DrawRecord{});
}

// Appends draws one at a time and checks the whole table after each, so a failure points to the
// first append that broke the header, the ring or the history.
TEST(DrawHistory, FourHundredAppendsAcrossRingWraps)
{
    DrawHistory history = BuiltinHistory();
    // A copy of the bytes, because the table changes with the appends and is compared with its
    // earlier state at the end.
    const Bytes original(history.Bytes().begin(), history.Bytes().end());
    for (int n = 0; n < 400; ++n) {
        // The next free history index equals the number of draws stored so far.
        const int index = 2215 + n;
        ASSERT_EQ(history.AppendDraw(SyntheticDraw(index)), std::nullopt) << "index " << index;
        const int count = index + 1;
        ASSERT_EQ(history.drawCount(), count);
        ASSERT_EQ(history.ringPosition(), (count - 1) % 182 + 1);
        ASSERT_EQ(history.cycleCount(), (count - 1) / 182);
        ASSERT_EQ(history.RecordCount(), 183 + count);
        ASSERT_EQ(history.RingSlot(history.ringPosition()), SyntheticDraw(index));
        ASSERT_EQ(ValidateHistory(history.Bytes()), std::nullopt) << "after index " << index;
    }
    // 2366 = 13 x 182: the ring wrapped from slot 182 to slot 1 on the way.
    EXPECT_EQ(history.drawCount(), 2615);
    // 2615 = 14 x 182 + 67. The ring filled up twice on the way, at 2366 and at 2548 draws.
    EXPECT_EQ(history.ringPosition(), 67);
    EXPECT_EQ(history.cycleCount(), 14);

    // The old history is untouched.
    const std::ptrdiff_t oldHistory = std::ptrdiff_t{6} * 183;
    EXPECT_TRUE(std::equal(original.begin() + oldHistory, original.end(), history.Bytes().begin() + oldHistory));

    RecentDraws recent;
    BuildRecentDraws(history, recent);
    for (int k = 1; k <= 182; ++k) {
        // Row 1 is index 2433 by now, past the 2215 built-in draws, so the whole ring consists of
        // appended ones.
        EXPECT_EQ(recent.Row(k), SyntheticDraw(2615 - 183 + k)) << "row " << k;
    }
    EXPECT_EQ(recent.Row(183), DrawRecord{});
}

// A draw in the ring is stored twice, and a correction must change both copies or the table would
// no longer validate. RecentDraws is built from the ring afterwards, so it shows the correction
// after a new build.
TEST(DrawHistory, CorrectionReachesHistoryRingAndRecentDraws)
{
    const DrawRecord corrected = Draw(1, 2, 3, 4, 5, 36);
    // The oldest draw of the ring, one in the middle, and the newest.
    for (int index : {2033, 2100, 2214}) {
        DrawHistory history = BuiltinHistory();
        const Bytes before(history.Bytes().begin(), history.Bytes().end());
        history.CorrectDraw(index, corrected);

        // Index 2100 is in slot 2100 % 182 + 1 = 99 and, after the build, in row 2100 - 2215 + 183
        // = 68.
        const int slot = index % 182 + 1;
        EXPECT_EQ(history.HistoryDraw(index), corrected) << index;
        EXPECT_EQ(history.RingSlot(slot), corrected) << index;
        EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt) << index;
        RecentDraws recent;
        BuildRecentDraws(history, recent);
        EXPECT_EQ(recent.Row(index - 2215 + 183), corrected) << index;

        // No other record changed.
        for (int r = 0; r < history.RecordCount(); ++r) {
            // Two records may differ, the ring slot and the history entry. Record 0 is compared as
            // well, so a correction may not touch the header.
            if (r != slot && r != 183 + index) {
                const std::ptrdiff_t at = std::ptrdiff_t{6} * r;
                ASSERT_TRUE(std::equal(before.begin() + at, before.begin() + at + 6, history.Bytes().begin() + at))
                    << "record " << r << " after correcting " << index;
            }
        }
    }
}

TEST(DrawHistory, AppendStopsAtTheLastIndex)
{
    // With 32762 blanks the last used index is 32761, which leaves room for exactly one more draw.
    DrawHistory history(BlankTable(32762));
    ASSERT_EQ(ValidateHistory(history.Bytes()), std::nullopt);
    ASSERT_EQ(history.AppendDraw(SyntheticDraw(32762)), std::nullopt);
    EXPECT_EQ(history.drawCount(), 32763);
    EXPECT_EQ(history.HistoryDraw(32762), SyntheticDraw(32762));
    EXPECT_EQ(ValidateHistory(history.Bytes()), std::nullopt);

    const Bytes full(history.Bytes().begin(), history.Bytes().end());
    const std::optional<std::string> refusal = history.AppendDraw(SyntheticDraw(32763));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, "history index 32763 is past the last index 32762 the calendar serves");
    // The form of std::equal with four iterators compares the lengths too, so a refused append may
    // not leave an extra record behind.
    EXPECT_TRUE(std::equal(full.begin(), full.end(), history.Bytes().begin(), history.Bytes().end()));
    EXPECT_EQ(history.drawCount(), 32763);
}

TEST(DrawHistory, AppendRefusesATableWhoseHeaderDoesNotMatchItsSize)
{
    Bytes bytes = BlankTable(200);
    // Takes away the last record while the header still says 200 draws. Appending would build on a
    // wrong count, so it is refused and the bytes stay as they were.
    bytes.resize(bytes.size() - 6);
    DrawHistory history(bytes);
    EXPECT_TRUE(history.AppendDraw(SyntheticDraw(1)).has_value());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), history.Bytes().begin(), history.Bytes().end()));

    // A default-constructed history has no bytes at all, not even a header. It reports 0 draws,
    // and an append does not create the missing parts.
    DrawHistory empty;
    EXPECT_EQ(empty.drawCount(), 0);
    EXPECT_TRUE(empty.AppendDraw(SyntheticDraw(1)).has_value());
    EXPECT_EQ(empty.RecordCount(), 0);
}

// One way to damage a table, with the report expected for it. breakIt gets a copy of the built-in
// table and may change it or replace it altogether.
struct BrokenTable {
    const char* name;
    std::function<void(Bytes&)> breakIt;
    // The record the violation is reported on, or -1 when it concerns the table as a whole, such
    // as its size.
    int record;
    const char* what;
};

// Record 1000 is history index 817, older than the ring, so damage there shows up as a bad record
// and not as a mismatch. A mismatch is reported on the ring slot even when the history copy was
// changed: altering record 2397 names record 31.
TEST(ValidateHistory, NamesTheFirstViolation)
{
    const std::span<const std::uint8_t> builtin = BuiltinHistoryBytes();
    const BrokenTable cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, -1, "the table is empty"},
        {"not whole records", [](Bytes& b) { b.pop_back(); }, -1,
            "the table's 14387 bytes are not a whole number of 6-byte records"},
        {"too few records", [](Bytes& b) { b = BlankTable(181); }, -1,
            "the table has 364 records, fewer than the 365 of the header, the ring of 182 draws and 182 draws of "
            "history"},
        {"header vs size: a record short", [](Bytes& b) { b.resize(b.size() - 6); }, 0,
            "record 0: drawCount 2215 (cycleCount 12 x 182 + ringPosition 31) does not match the 2214 records of "
            "the full history"},
        {"header vs size: cycleCount", [](Bytes& b) { b[1] = 13; }, 0,
            "record 0: drawCount 2397 (cycleCount 13 x 182 + ringPosition 31) does not match the 2215 records of "
            "the full history"},
        {"reserved byte", [](Bytes& b) { b[4] = 7; }, 0, "record 0: reserved header byte 4 is 7, not 0"},
        {"ringPosition 0", [](Bytes& b) { b[0] = 0; }, 0, "record 0: ringPosition 0 is outside 1..182"},
        {"ringPosition 183", [](Bytes& b) { b[0] = 183; }, 0, "record 0: ringPosition 183 is outside 1..182"},
        {"past the last index", [](Bytes& b) { b = BlankTable(32764); }, -1,
            "the full history holds 32764 draws, past the last history index 32762"},
        {"ring vs history", [](Bytes& b) { PutRecord(b, 5, Draw(1, 2, 3, 4, 5, 6)); }, 5,
            "record 5: ring slot 5 holds 1 2 3 4 5 6 but history index 2188 (record 2371) is 3 11 24 29 30 35"},
        {"ring vs history: newest", [](Bytes& b) { PutRecord(b, 2397, Draw(3, 8, 24, 25, 29, 35)); }, 31,
            "record 31: ring slot 31 holds 3 8 24 25 29 34 but history index 2214 (record 2397) is 3 8 24 25 29 35"},
        {"unsorted", [](Bytes& b) { PutRecord(b, 1000, Draw(12, 18, 16, 20, 25, 27)); }, 1000,
            "record 1000: numbers not in ascending order"},
        {"repeated number", [](Bytes& b) { PutRecord(b, 1000, Draw(12, 16, 16, 20, 25, 27)); }, 1000,
            "record 1000: number 16 appears twice"},
        {"0 among numbers", [](Bytes& b) { PutRecord(b, 1000, Draw(0, 16, 18, 20, 25, 27)); }, 1000,
            "record 1000: 0 among the numbers of a draw that is not a blank"},
        {"37", [](Bytes& b) { PutRecord(b, 1000, Draw(12, 16, 18, 20, 25, 37)); }, 1000,
            "record 1000: number 37 is outside 1..36"},
        {"a bad ring record before the mismatch it makes",
            [](Bytes& b) { PutRecord(b, 10, Draw(8, 2, 11, 24, 25, 26)); }, 10,
            "record 10: numbers not in ascending order"},
        {"the first of two bad records",
            [](Bytes& b) {
                // The later record is damaged first, so the expected report on 500 depends on the
                // position in the table and not on the order of the writes.
                PutRecord(b, 1500, Draw(1, 1, 2, 3, 4, 5));
                PutRecord(b, 500, Draw(40, 41, 42, 43, 44, 45));
            },
            500, "record 500: number 40 is outside 1..36"},
    };
    for (const BrokenTable& c : cases) {
        // Each case starts from a fresh copy, so the damage of one does not reach the next.
        Bytes bytes(builtin.begin(), builtin.end());
        c.breakIt(bytes);
        const std::optional<HistoryViolation> violation = ValidateHistory(bytes);
        // ASSERT ends the test here, because the lines below read through the optional.
        ASSERT_TRUE(violation.has_value()) << c.name;
        EXPECT_EQ(violation->record, c.record) << c.name;
        EXPECT_EQ(violation->what, c.what) << c.name;
    }
}

TEST(ValidateHistory, AcceptsBlanksAndTheSmallestFullTable)
{
    // 182 draws just fill the ring and give the minimum of 365 records; 32763 draws end at the
    // last allowed index, 32762.
    EXPECT_EQ(ValidateHistory(BlankTable(182)), std::nullopt);
    EXPECT_EQ(ValidateHistory(BlankTable(32763)), std::nullopt);
    std::vector<DrawRecord> draws;
    draws.reserve(183);
    // With 183 draws the ring has just wrapped: index 182 takes slot 1, and index 0 remains in the
    // full history alone.
    for (int i = 0; i < 183; ++i) {
        draws.push_back(SyntheticDraw(i));
    }
    EXPECT_EQ(ValidateHistory(TableOf(draws)), std::nullopt);
}

TEST(DrawRecord, AsText)
{
    EXPECT_EQ(DrawRecordText(DrawRecord{{3, 8, 24, 25, 29, 34}}), "3 8 24 25 29 34");
    // A blank has no special text; it reads as its six zeros.
    EXPECT_EQ(DrawRecordText(DrawRecord{}), "0 0 0 0 0 0");
}

} // namespace
} // namespace lumostake
