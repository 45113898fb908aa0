// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/View.h"
#include "support/Histories.h"
#include "support/Trace.h"
#include "trace/RecordingContext.h"

#include <string>
#include <vector>

namespace lumostake::testing {

// Records what a view asks of the program instead of doing it.
class StubServices final : public ViewServices {
public:
    explicit StubServices(TimeOfDay time = {})
        : clock_(time)
    {
    }

    void RepaintPlotArea(WindowKind kind) override { repaints.push_back(kind); }
    void SendInternalCommand(int n) override { internals.push_back(n); }
    Clock& clock() override { return clock_; }
    bool StoreDraw(int row, const DrawRecord& record) override
    {
        stored.emplace_back(row, record);
        return storeSucceeds;
    }
    void CloseSecondLevel() override { ++secondLevelCloses; }

    std::vector<WindowKind> repaints;
    std::vector<int> internals;
    std::vector<std::pair<int, DrawRecord>> stored;
    bool storeSucceeds = true;
    int secondLevelCloses = 0;

private:
    FixedClock clock_;
};

// The state right after start-up on the built-in history: RecentDraws built,
// testedNumber 1, row 183 empty.
inline ProgramState BuiltinState()
{
    ProgramState state;
    state.history = BuiltinHistory();
    BuildRecentDraws(state.history, state.recentDraws);
    state.testedNumber = 1;
    return state;
}

} // namespace lumostake::testing
