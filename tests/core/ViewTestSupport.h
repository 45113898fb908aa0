#pragma once

#include "app/RecordingContext.h"
#include "app/View.h"
#include "data/DrawHistory.h"
#include "resources/Resources.h"

#include <sstream>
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
    const auto bytes = BuiltinHistoryBytes();
    state.history = DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    BuildRecentDraws(state.history, state.recentDraws);
    state.testedNumber = 1;
    return state;
}

// The trace lines one paint of the view draws (an internal routine that ends
// the paint included).
inline std::vector<std::string> RecordPaint(View& view)
{
    std::string out;
    RecordingContext dc(out);
    view.Paint(dc);
    if (int n = view.PaintEndsWith()) {
        view.Internal(n, dc);
    }
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> RecordInternal(View& view, int n)
{
    std::string out;
    RecordingContext dc(out);
    view.Internal(n, dc);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace lumostake::testing
