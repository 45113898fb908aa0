// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowKind.h"
#include "data/DrawHistory.h"
#include "data/RandomSet.h"

#include <any>
#include <cstdint>
#include <map>

namespace lumostake {

// The program-wide values. The program object owns the one instance; views
// read it when they paint and handlers change it.
struct ProgramState {
    WindowKind activeKind = WindowKind::Main;
    std::int16_t testedNumber = 0;
    std::int16_t periodChoice = 0;
    std::int16_t clickX = 0;
    std::int16_t clickY = 0;
    // The draw picked in a date window; the windows above it show its texts.
    std::int16_t selectedDraw = 0;
    std::int16_t selectionBound = 0;
    std::int16_t newDrawIndex = 0;
    RandomSetPlaces randomSet{};
    std::uint32_t randomSeed = 0;
    DrawHistory history;
    // One more for every history the program takes after start-up (a saved
    // draw, an import): a view that keeps figures of the history tells by it
    // whether they still hold.
    std::uint32_t historyVersion = 0;
    RecentDraws recentDraws;
    // What a kind of window keeps from one opening to the next, of the type
    // its view declares; nothing until it first keeps something.
    std::map<WindowKind, std::any> kept;

    std::int16_t drawCount() const { return history.drawCount(); }

    // What the window of kind keeps, made with T's own starting value the
    // first time.
    template <typename T> T& Kept(WindowKind kind)
    {
        std::any& slot = kept[kind];
        if (!slot.has_value()) {
            slot = T{};
        }
        return std::any_cast<T&>(slot);
    }
    // What the window of kind keeps, or nullptr while it keeps nothing.
    template <typename T> const T* FindKept(WindowKind kind) const
    {
        const auto slot = kept.find(kind);
        return slot == kept.end() ? nullptr : std::any_cast<T>(&slot->second);
    }
};

} // namespace lumostake
