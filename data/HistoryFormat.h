// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DrawHistory.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lumostake {

// The draw history as bytes: the table's own layout (record 0 the header,
// records 1..182 the ring, record 183 + i history index i, six bytes a
// record), so a file and the table in memory are the same bytes. This is
// what a table of bytes must be to serve as the history; where such a table
// is kept is the store's business (data/HistoryFile.h).

// The smallest and the largest table: the header, the ring and 182 draws; the
// header, the ring and history indices 0..32762.
inline constexpr std::uint64_t kSmallestHistoryFile
    = std::uint64_t{DrawHistory::kFirstHistoryRecord + DrawHistory::kRingSize} * DrawHistory::kRecordSize;
inline constexpr std::uint64_t kLargestHistoryFile
    = std::uint64_t{DrawHistory::kFirstHistoryRecord + DrawHistory::kLastDrawIndex + 1} * DrawHistory::kRecordSize;

// Why a table of this many bytes cannot be a valid draw history (empty, larger
// than the largest, not a whole number of records, smaller than the smallest),
// judged before any byte is read; nothing when the size can be valid.
std::optional<std::string> HistorySizeFault(std::uint64_t size);

// Why the table is not a valid draw history: its size first
// (HistorySizeFault), then ValidateHistory (header against size, every
// record, ring against the newest draws); record receives the record of the
// fault, -1 when the fault is the size. Nothing when the table is valid.
std::optional<std::string> HistoryTableFault(std::span<const std::uint8_t> bytes, int& record);

// The part of the check that needs no look at the records: the size, and the
// header against the size. A table that the program built from a valid one
// with AppendDraw and CorrectDraw, whose records are the data entry's
// ascending selections, needs no more before it is saved.
std::optional<std::string> HistoryShapeFault(std::span<const std::uint8_t> bytes);

// What reading a table gave.
struct HistoryLoad {
    enum class Status {
        Loaded, // history holds the table
        Missing, // there is no such file
        Unreadable, // the file is there but could not be read whole; reason says why
        Invalid, // it was read whole and is no draw history: record and reason say why
    };
    Status status = Status::Invalid;
    DrawHistory history;
    // The record of the first fault, -1 when the fault is the file's as a whole
    // (its size, or a failure to read it).
    int record = -1;
    // One line; for a file it begins with the file's path.
    std::string reason;
};

// Checks a table in memory in full (HistoryTableFault). Status Loaded or
// Invalid.
HistoryLoad ParseHistory(std::span<const std::uint8_t> bytes);

} // namespace lumostake
