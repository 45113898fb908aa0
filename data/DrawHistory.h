// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumostake {

// The draw history table: one contiguous run of six-byte records.
//   record 0            HistoryHeader (byte 0 ringPosition 1..182, byte 1 cycleCount)
//   records 1..182      DrawRing, slot s is record s, the last 182 draws
//   records 183..       FullHistory, history index i is record 183 + i
// The table may grow past the 2398 records of the built-in history.
class DrawHistory {
public:
    static constexpr int kRecordSize = game::kNumbersPerDraw;
    static constexpr int kRingSize = game::kRingSize;
    // After the header record and the ring.
    static constexpr int kFirstHistoryRecord = 1 + kRingSize;
    // The calendar serves history indices up to this one, so no draw is
    // stored beyond it.
    static constexpr int kLastDrawIndex = 32762;

    DrawHistory() = default;
    // Takes the bytes as they are; ValidateHistory tells whether they hold a
    // consistent table.
    explicit DrawHistory(std::vector<std::uint8_t> bytes);

    std::int16_t drawCount() const;
    std::int16_t ringPosition() const;
    std::int16_t cycleCount() const;

    // 0 <= i < drawCount(); the store does not check it.
    DrawRecord HistoryDraw(int i) const;
    // 1 <= s <= 182.
    DrawRecord RingSlot(int s) const;
    // The six numbers of history index i, straight from the table.
    const std::uint8_t* HistoryNumbers(int i) const { return &bytes_[RecordOffset(kFirstHistoryRecord + i)]; }

    // Appends a new draw as history index drawCount(): the ring moves on
    // (182 wraps to 1, cycleCount grows) and the new ring slot receives it.
    // Returns an error text and changes nothing when the index would pass
    // kLastDrawIndex, or when the table does not end where its header says.
    std::optional<std::string> AppendDraw(const DrawRecord& record);
    // Replaces history index i, one of the last 182 draws, in the full
    // history and in its ring slot.
    void CorrectDraw(int i, const DrawRecord& record);

    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    int RecordCount() const { return static_cast<int>(bytes_.size() / kRecordSize); }

private:
    static std::size_t RecordOffset(int record) { return static_cast<std::size_t>(record) * kRecordSize; }
    DrawRecord RecordAt(int record) const;
    void SetRecord(int record, const DrawRecord& value);

    std::vector<std::uint8_t> bytes_;
};

// The first violation found in a table: the record it is in (-1 for the table
// as a whole) and what is wrong.
struct HistoryViolation {
    int record = -1;
    std::string what;
};

// Checks, in this order, the size, the header against the size, every record
// (six different numbers 1..36 ascending, or six zeros) and the ring against
// the newest records of the full history; what names the record first
// ("record 2400: numbers not in ascending order"). Nothing means the table is
// valid.
std::optional<HistoryViolation> ValidateHistory(std::span<const std::uint8_t> bytes);

// Rows 1..182: the last 182 draws, oldest first; row 183: the draw being
// entered (six zeros after start-up). Row 0 is unused.
class RecentDraws {
public:
    static constexpr int kRows = game::kEntryRow;
    static constexpr int kEntryRow = game::kEntryRow;

    const DrawRecord& Row(int k) const { return rows_[static_cast<std::size_t>(k)]; }
    DrawRecord& Row(int k) { return rows_[static_cast<std::size_t>(k)]; }
    int Number(int k, int j) const
    {
        return rows_[static_cast<std::size_t>(k)].numbers[static_cast<std::size_t>(j - 1)];
    }

private:
    std::array<DrawRecord, kRows + 1> rows_{};
};

// Rows 1..182 from the ring, oldest first (row k = ring slot
// ((ringPosition + k - 1) mod 182) + 1); row 183 cleared.
void BuildRecentDraws(const DrawHistory& history, RecentDraws& recent);

} // namespace lumostake
