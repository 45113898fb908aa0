// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace lumostake {

// The working copy of a draw in the data entry: 0 is an empty slot; always
// ascending, so empty slots come first.
using EntrySelection = std::array<std::uint8_t, game::kNumbersPerDraw>;

// The number whose clickable cell of the number grid holds the client point
// (its box, the three pixels left of it, the pixel above it and the two below
// it), or 0.
int EntryNumberAt(int x, int y);

// A click on number n: a selected number is deselected; another one takes the
// first empty slot, unless all six are full. The slots are then sorted.
struct EntryToggle {
    EntrySelection selection{};
    // n was deselected: its highlight is erased.
    bool deselected = false;
};

EntryToggle ToggleEntry(const EntrySelection& selection, int n);

// What the entry window shows of a selection.
struct EntryFigures {
    EntrySelection selection{};
    // The slot texts, slot i at [i]: a blank, the number in two characters
    // and a blank; an empty slot shows the digit 0.
    std::array<std::string, game::kNumbersPerDraw> slotTexts;
    // No slot is empty: the selection can be saved.
    bool valid = false;
};

EntryFigures FiguresOfEntry(const EntrySelection& selection);

std::unique_ptr<View> MakeDataEntry(ViewEnv env);

// The data entry's window, kind 13.
inline constexpr WindowKind kDataEntryKind{13};
WindowDescription DataEntryWindow();

} // namespace lumostake
