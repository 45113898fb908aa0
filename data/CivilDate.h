// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates of the civil (proleptic Gregorian) calendar, counted in days from the
// first draw, Monday, February 4, 1991: day i is the day of history index i.
// The draw calendar of the views keeps its own rules (DrawCalendar); over the
// days a history can hold, the two give the same dates.
namespace lumostake {

inline constexpr std::chrono::year_month_day kFirstDrawDate{
    std::chrono::year{1991}, std::chrono::February, std::chrono::day{4}};

std::chrono::year_month_day CivilDateOf(long day);
// The day of the date, or nothing when there is no such date (a February 30).
std::optional<long> DayOfCivilDate(int year, int month, int day);
int DaysInMonth(int year, int month);
// 0..6, 0 = Sunday.
int WeekdayOf(long day);

// YYYY-MM-DD.
void AppendIsoDate(std::string& out, std::chrono::year_month_day date);
std::string IsoDate(long day);
// The day of a date written YYYY-MM-DD (four, two and two digits), or nothing
// when the text is no such date.
std::optional<long> DayOfIsoDate(std::string_view text);

} // namespace lumostake
