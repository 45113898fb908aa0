#pragma once

#include "data/DrawHistory.h"
#include "data/RandomSet.h"
#include "resources/WindowKinds.h"

#include <array>
#include <cstdint>

namespace lumostake {

// The numbers chosen for the ticket check: ascending, 0 for an empty place,
// so that empty places come first.
using TicketSelection = std::array<std::uint8_t, game::kNumbersPerDraw>;

// The program-wide values. The program object owns the one instance; views
// read it when they paint and handlers change it.
struct ProgramState {
    WindowKind activeKind = WindowKind::Main;
    std::int16_t testedNumber = 0;
    std::int16_t periodChoice = 0;
    std::int16_t clickX = 0;
    std::int16_t clickY = 0;
    // The draw picked in a date window (kinds 5, 7, 8); the windows above
    // show its texts (TextsOfSelectedDraw).
    std::int16_t selectedDraw = 0;
    std::int16_t selectionBound = 0;
    std::int16_t newDrawIndex = 0;
    RandomSetPlaces randomSet{};
    // The ticket check's ticket, kept from one opening of the window to the
    // next; empty after start-up.
    TicketSelection ticket{};
    std::uint32_t randomSeed = 0;
    DrawHistory history;
    RecentDraws recentDraws;

    std::int16_t drawCount() const { return history.drawCount(); }
};

} // namespace lumostake
