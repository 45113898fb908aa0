// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/RandomSet.h"

#include <array>

namespace lumostake {

// The cells of a large figure, rows 0..6 top to bottom, columns 0..2 left to
// right; true is a filled cell.
using DigitCells = std::array<std::array<bool, 3>, 7>;

// The proposed ticket as its window shows it: the random set ascending, place
// j at [j], and the large figures of each place.
struct RandomSetFigures {
    RandomSetPlaces ascending{};
    // The tens digit, or -1 below 10, which shows only its units figure.
    std::array<int, game::kNumbersPerDraw> tens{};
    std::array<int, game::kNumbersPerDraw> units{};
};

// The places sorted as the window sorts them in place: for i = 0..4 and
// j = i + 1..5, places i and j exchanged when i holds the larger number.
RandomSetFigures FiguresOfRandomSet(const RandomSetPlaces& randomSet);
DigitCells CellsOfDigit(int digit);

std::unique_ptr<View> MakeRandomNumbersGenerator(ViewEnv env);

// The random numbers generator's window, kind 10.
inline constexpr WindowKind kRandomNumbersGeneratorKind{10};
WindowDescription RandomNumbersGeneratorWindow();

} // namespace lumostake
