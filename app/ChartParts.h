#pragma once

#include "app/DrawContext.h"

#include <array>
#include <string_view>

namespace lumostake {

// The bar charts' number label of n under its bar: n in two characters,
// written downwards one character a call at (16n + 40, 363) and (16n + 40, 376),
// in the current text colour.
void DrawNumberLabel(DrawContext& dc, int n);

// The chart title of each look-back period 1..5 (index 0 unused).
inline constexpr std::array<std::string_view, 6> kPeriodTitles = {
    "",
    "Past 6 Months - 182 Draws",
    "Past 3 Months - 91 Draws",
    "Past 6 Weeks - 42 Draws",
    "Past 3 Weeks - 21 Draws",
    "Past Week - 7 Draws",
};

} // namespace lumostake
