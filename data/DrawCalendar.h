// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumostake {

// Weekday 0..6 (0 = Sunday), day 1..31, month 1..12, year.
struct DrawDate {
    std::int16_t weekday = 0;
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    friend bool operator==(const DrawDate&, const DrawDate&) = default;
};

extern const std::array<std::string_view, 7> DayNames; // "Sunday" .. "Saturday"
extern const std::array<std::string_view, 13> MonthNames; // index 1..12; 0 is empty
// The numbers 1..31 each right-aligned in two characters.
inline constexpr std::string_view kDayNumberStrip = " 1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031";

// History index i (0 = Monday, February 4, 1991), 0 <= i <= 32762.
DrawDate DateOfDraw(int i);
// Weekday name + separator + month name + " " + day in two characters + ", " + year.
std::string DrawDateText(int i, std::string_view separator);
// Month name + " " + day in two characters + ", " + year: "February  4, 1991".
std::string MonthDayYearText(int i);
int GridFebruaryLength(int year);
// 1..7, 1 = Sunday: the weekday of the first of the month.
int MonthStartWeekday(int year, int month);
// The day in week row r (1..6) and column w (1..7, 1 = Sunday) of the month,
// or 0 for a blank cell.
int MonthGridDay(int year, int month, int r, int w);

} // namespace lumostake
