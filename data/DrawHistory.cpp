// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DrawHistory.h"

#include <algorithm>
#include <utility>

namespace lumostake {

namespace {

// Keeps the draws in one byte table that holds the latest 182 twice, in a ring and at the end of
// the full history. The two header bytes give both the newest ring slot and the number of draws,
// so AppendDraw has to change history, header and ring together, and CorrectDraw writes both
// copies. The constructor accepts any bytes and the readers check no index, so a table needs
// ValidateHistory before its records are read. BuildRecentDraws then unrolls the ring into rows.
constexpr int kRingSize = DrawHistory::kRingSize;
constexpr int kFirstHistoryRecord = DrawHistory::kFirstHistoryRecord;
constexpr std::size_t kRecordSize = DrawHistory::kRecordSize;
// The header, a full ring and at least as many draws as the ring holds.
constexpr std::size_t kMinimumRecords = kFirstHistoryRecord + kRingSize;
// History indices 0..kLastDrawIndex.
constexpr int kMaximumDrawCount = DrawHistory::kLastDrawIndex + 1;
// cycleCount is one byte; a history that stops at the last index never needs
// more than that.
static_assert(kMaximumDrawCount / kRingSize <= 255);

// drawCount = cycleCount x 182 + ringPosition, computed without wrapping.
int HeaderDrawCount(std::span<const std::uint8_t> bytes)
{
    // The bytes are widened to int first, so even 255 x 182 + 255 = 46665 comes out right, where
    // 16 bits would wrap. The caller makes sure that both bytes exist.
    return bytes[1] * kRingSize + bytes[0];
}

DrawRecord ReadRecord(std::span<const std::uint8_t> bytes, std::size_t record)
{
    DrawRecord result;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(record * kRecordSize), kRecordSize, result.numbers.begin());
    return result;
}

HistoryViolation RecordViolation(std::size_t record, const std::string& what)
{
    return {static_cast<int>(record), "record " + std::to_string(record) + ": " + what};
}

// A recorded draw is six different numbers 1..36 in ascending order; a blank
// is six zeros.
std::optional<std::string> RecordFault(const DrawRecord& record)
{
    // Blanks leave here, so a 0 found below belongs to a partly filled draw.
    if (record.IsBlank()) {
        return std::nullopt;
    }
    for (std::uint8_t n : record.numbers) {
        if (n == 0) {
            return "0 among the numbers of a draw that is not a blank";
        }
        if (n > game::kHighestNumber) {
            return "number " + std::to_string(n) + " is outside 1..36";
        }
    }
    // Comparing neighbours is enough, since strictly ascending numbers are all different. A repeat
    // that is not adjacent, as in 5 9 5, is reported as wrong order.
    for (std::size_t j = 1; j < record.numbers.size(); ++j) {
        if (record.numbers[j] == record.numbers[j - 1]) {
            return "number " + std::to_string(record.numbers[j]) + " appears twice";
        }
        if (record.numbers[j] < record.numbers[j - 1]) {
            return "numbers not in ascending order";
        }
    }
    return std::nullopt;
}

} // namespace

DrawHistory::DrawHistory(std::vector<std::uint8_t> bytes)
    : bytes_(std::move(bytes))
{
}

std::int16_t DrawHistory::drawCount() const
{
    // The largest count allowed, 180 x 182 + 3 = 32763, still fits in 16 bits.
    return static_cast<std::int16_t>(cycleCount() * kRingSize + ringPosition());
}

std::int16_t DrawHistory::ringPosition() const
{
    // A default-constructed history has no header; reading it as 0 makes its drawCount 0.
    return bytes_.empty() ? std::int16_t{0} : std::int16_t{bytes_[0]};
}

std::int16_t DrawHistory::cycleCount() const
{
    return bytes_.size() < 2 ? std::int16_t{0} : std::int16_t{bytes_[1]};
}

DrawRecord DrawHistory::HistoryDraw(int i) const
{
    return RecordAt(kFirstHistoryRecord + i);
}

DrawRecord DrawHistory::RingSlot(int s) const
{
    return RecordAt(s);
}

std::optional<std::string> DrawHistory::AppendDraw(const DrawRecord& record)
{
    // The new draw goes to the end of the table, so the table must end where
    // its header says.
    const int ring = ringPosition();
    // The size test stands first because HeaderDrawCount reads two header bytes, which a shorter
    // table may not have.
    if (bytes_.size() < kMinimumRecords * kRecordSize || ring < 1 || ring > kRingSize
        || bytes_.size() != RecordOffset(kFirstHistoryRecord + HeaderDrawCount(bytes_))) {
        return "the draw history is inconsistent: its header does not match its " + std::to_string(bytes_.size())
            + " bytes";
    }
    // Indices start at 0, so the present count is the index of the new draw.
    const int index = HeaderDrawCount(bytes_);
    if (index > kLastDrawIndex) {
        return "history index " + std::to_string(index) + " is past the last index " + std::to_string(kLastDrawIndex)
            + " the calendar serves";
    }
    // Growing the table is the only step that can fail; the header and the
    // ring change after it.
    bytes_.insert(bytes_.end(), record.numbers.begin(), record.numbers.end());
    // With 364 draws the header is slot 182, cycleCount 1. The next draw takes slot 1 and raises
    // cycleCount to 2, and 2 x 182 + 1 = 365. The index limit above keeps cycleCount far below
    // 255.
    const int slot = ring == kRingSize ? 1 : ring + 1;
    if (slot == 1) {
        ++bytes_[1];
    }
    bytes_[0] = static_cast<std::uint8_t>(slot);
    // The slot after the newest one held the oldest draw of the ring, which now remains only in
    // the full history.
    SetRecord(slot, record);
    return std::nullopt;
}

// An index older than the last 182 would damage the ring, because its slot already belongs to a
// newer draw: with 365 draws, index 0 maps to slot 1, which holds index 364. Neither the index nor
// the numbers are checked.
void DrawHistory::CorrectDraw(int i, const DrawRecord& record)
{
    SetRecord(kFirstHistoryRecord + i, record);
    SetRecord(i % kRingSize + 1, record);
}

DrawRecord DrawHistory::RecordAt(int record) const
{
    return ReadRecord(bytes_, static_cast<std::size_t>(record));
}

void DrawHistory::SetRecord(int record, const DrawRecord& value)
{
    std::copy(
        value.numbers.begin(), value.numbers.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(RecordOffset(record)));
}

std::optional<HistoryViolation> ValidateHistory(std::span<const std::uint8_t> bytes)
{
    // The shape of the table, before any record is read.
    if (bytes.empty()) {
        return HistoryViolation{-1, "the table is empty"};
    }
    // Whole records make the division below exact, so the record loops cannot read past the end.
    if (bytes.size() % kRecordSize != 0) {
        return HistoryViolation{
            -1, "the table's " + std::to_string(bytes.size()) + " bytes are not a whole number of 6-byte records"};
    }
    const std::size_t records = bytes.size() / kRecordSize;
    if (records < kMinimumRecords) {
        return HistoryViolation{-1,
            "the table has " + std::to_string(records) + " records, fewer than the " + std::to_string(kMinimumRecords)
                + " of the header, the ring of 182 draws and 182 draws of history"};
    }

    // The header against the size.
    for (std::size_t b = 2; b < kRecordSize; ++b) {
        if (bytes[b] != 0) {
            return RecordViolation(
                0, "reserved header byte " + std::to_string(b) + " is " + std::to_string(bytes[b]) + ", not 0");
        }
    }
    const int ringPosition = bytes[0];
    // Position 0 is refused because a full ring is written as 182: 364 draws are 1 x 182 + 182,
    // not 2 x 182 + 0. Each count thus has one form.
    if (ringPosition < 1 || ringPosition > kRingSize) {
        return RecordViolation(0, "ringPosition " + std::to_string(ringPosition) + " is outside 1..182");
    }
    const int drawCount = HeaderDrawCount(bytes);
    const std::size_t historyRecords = records - kFirstHistoryRecord;
    if (static_cast<std::size_t>(drawCount) != historyRecords) {
        return RecordViolation(0,
            "drawCount " + std::to_string(drawCount) + " (cycleCount " + std::to_string(bytes[1])
                + " x 182 + ringPosition " + std::to_string(ringPosition) + ") does not match the "
                + std::to_string(historyRecords) + " records of the full history");
    }
    if (drawCount > kMaximumDrawCount) {
        return HistoryViolation{-1,
            "the full history holds " + std::to_string(drawCount) + " draws, past the last history index "
                + std::to_string(DrawHistory::kLastDrawIndex)};
    }

    // Every record of the ring and of the full history.
    for (std::size_t r = 1; r < records; ++r) {
        // r counts from the header as record 0, so it is also the number the message reports.
        if (std::optional<std::string> fault = RecordFault(ReadRecord(bytes, r))) {
            return RecordViolation(r, *fault);
        }
    }

    // The ring holds exactly the last 182 draws.
    for (int i = drawCount - kRingSize; i < drawCount; ++i) {
        // i starts at 0 or above, since the size checks leave at least 182 draws. With 365 draws
        // it runs from 183, in slot 2, to 364, in slot 1.
        const auto slot = static_cast<std::size_t>(i % kRingSize + 1);
        const auto historyRecord = static_cast<std::size_t>(kFirstHistoryRecord) + static_cast<std::size_t>(i);
        const DrawRecord inRing = ReadRecord(bytes, slot);
        const DrawRecord inHistory = ReadRecord(bytes, historyRecord);
        if (inRing != inHistory) {
            return RecordViolation(slot,
                "ring slot " + std::to_string(slot) + " holds " + DrawRecordText(inRing) + " but history index "
                    + std::to_string(i) + " (record " + std::to_string(historyRecord) + ") is "
                    + DrawRecordText(inHistory));
        }
    }
    return std::nullopt;
}

void BuildRecentDraws(const DrawHistory& history, RecentDraws& recent)
{
    // This is the newest slot. Stepping on before each read makes row 1 the oldest draw: from
    // position 3, rows 1..179 take slots 4..182 and rows 180..182 take slots 1..3.
    int slot = history.ringPosition();
    for (int k = 1; k <= DrawHistory::kRingSize; ++k) {
        ++slot;
        if (slot > DrawHistory::kRingSize) {
            slot = 1;
        }
        const DrawRecord record = history.RingSlot(slot);
        for (std::size_t j = 0; j < record.numbers.size(); ++j) {
            recent.Row(k).numbers[j] = record.numbers[j];
        }
    }
    // The loop ends before this row, so numbers left from an earlier use of recent would otherwise
    // stay.
    recent.Row(RecentDraws::kEntryRow).numbers.fill(0);
}

} // namespace lumostake
