// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a draw history store. The loader must
// answer every input with a table or a reason, and a table it accepts must
// serve the readers and stay valid through the data entry's two writes.

#include "data/HistoryFormat.h"

#include <cstddef>
#include <cstdint>

namespace {

using lumostake::DrawHistory;
using lumostake::DrawRecord;
using lumostake::HistoryLoad;

void Require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HistoryLoad load = lumostake::ParseHistory({data, size});
    if (load.status != HistoryLoad::Status::Loaded) {
        Require(load.status == HistoryLoad::Status::Invalid && !load.reason.empty());
        Require(load.record >= -1 && static_cast<std::size_t>(load.record + 1) * 6 <= size);
        return 0;
    }

    DrawHistory& history = load.history;
    const int drawCount = history.drawCount();
    Require(drawCount >= DrawHistory::kRingSize && drawCount <= DrawHistory::kLastDrawIndex + 1);

    // RecentDraws rows 1..182 are the last 182 draws, oldest first.
    lumostake::RecentDraws recent;
    lumostake::BuildRecentDraws(history, recent);
    for (int k = 1; k <= DrawHistory::kRingSize; ++k) {
        Require(recent.Row(k) == history.HistoryDraw(drawCount - 183 + k));
    }
    Require(recent.Row(lumostake::RecentDraws::kEntryRow).IsBlank());

    // A correction of the newest draw and a new draw keep the table valid; a
    // new draw is refused only past the last index the calendar serves.
    history.CorrectDraw(drawCount - 1, DrawRecord{{2, 9, 16, 23, 30, 36}});
    Require(!lumostake::ValidateHistory(history.Bytes()));
    if (history.AppendDraw(DrawRecord{{1, 2, 3, 4, 5, 6}})) {
        Require(drawCount > DrawHistory::kLastDrawIndex);
    } else {
        Require(history.drawCount() == drawCount + 1);
        Require(lumostake::ParseHistory(history.Bytes()).status == HistoryLoad::Status::Loaded);
    }
    return 0;
}
