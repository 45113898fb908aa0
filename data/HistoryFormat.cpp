// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/HistoryFormat.h"

#include <vector>

namespace lumostake {

// Decides whether a run of bytes can serve as the draw history. The full check and the lighter
// shape check both begin with the size, which needs no bytes, and look at content only when it
// passes; parsing copies the bytes into a table only after the full check finds no fault.
std::optional<std::string> HistorySizeFault(std::uint64_t size)
{
    const std::string bytes = std::to_string(size) + " bytes";
    if (size == 0) {
        return std::string("the file is empty");
    }
    if (size > kLargestHistoryFile) {
        return bytes + " are more than the " + std::to_string(kLargestHistoryFile)
            + " of the largest draw history (history indices 0.." + std::to_string(DrawHistory::kLastDrawIndex) + ")";
    }
    if (size % DrawHistory::kRecordSize != 0) {
        return bytes + " are not a whole number of 6-byte records";
    }
    // The minimum is (183 + 182) * 6 = 2190 bytes, so 12 bytes pass the whole-record test but stop
    // here.
    if (size < kSmallestHistoryFile) {
        return bytes + " are fewer than the " + std::to_string(kSmallestHistoryFile)
            + " of the header, the ring of 182 draws and 182 draws of history";
    }
    return std::nullopt;
}

std::optional<std::string> HistoryTableFault(std::span<const std::uint8_t> bytes, int& record)
{
    record = -1;
    if (std::optional<std::string> fault = HistorySizeFault(bytes.size())) {
        return fault;
    }
    if (std::optional<HistoryViolation> violation = ValidateHistory(bytes)) {
        record = violation->record;
        return violation->what;
    }
    return std::nullopt;
}

std::optional<std::string> HistoryShapeFault(std::span<const std::uint8_t> bytes)
{
    // Must come first: it guarantees the header bytes read below and keeps the subtraction from
    // wrapping.
    if (std::optional<std::string> fault = HistorySizeFault(bytes.size())) {
        return fault;
    }
    const int ringPosition = bytes[0];
    const int drawCount = bytes[1] * DrawHistory::kRingSize + ringPosition;
    const std::size_t historyRecords = bytes.size() / DrawHistory::kRecordSize - DrawHistory::kFirstHistoryRecord;
    // Holding ringPosition to 1..182 gives each draw count one header: 182 draws are 182 and 0,
    // 183 are 1 and 1.
    if (ringPosition < 1 || ringPosition > DrawHistory::kRingSize
        || static_cast<std::size_t>(drawCount) != historyRecords) {
        return "its header (ringPosition " + std::to_string(ringPosition) + ", cycleCount " + std::to_string(bytes[1])
            + ") does not match its " + std::to_string(historyRecords) + " draws";
    }
    return std::nullopt;
}

HistoryLoad ParseHistory(std::span<const std::uint8_t> bytes)
{
    HistoryLoad load;
    // The status starts as Invalid, so a fault needs only its reason stored.
    if (std::optional<std::string> fault = HistoryTableFault(bytes, load.record)) {
        load.reason = *fault;
        return load;
    }
    load.status = HistoryLoad::Status::Loaded;
    load.history = DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return load;
}

} // namespace lumostake
