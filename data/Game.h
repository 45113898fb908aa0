// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The game the analyzer follows: every day six different numbers of 1..36 are
// drawn. Every table of the program is sized and bounded by these values.
namespace lumostake::game {

// The numbers are 1..kHighestNumber.
inline constexpr int kHighestNumber = 36;
// A table indexed by the number itself: entry 0 takes the zeros of a blank
// draw and is never shown.
inline constexpr std::size_t kNumberSlots = kHighestNumber + 1;
inline constexpr int kNumbersPerDraw = 6;

// The ring of the last kRingSize draws. RecentDraws rows 1..kRingSize hold
// them oldest first; row kEntryRow stands for the draw after the newest, the
// one being entered.
inline constexpr int kRingSize = 182;
inline constexpr int kEntryRow = kRingSize + 1;

// Look-back period p of the shared period choice: 1..5 are RecentDraws rows
// firstRow..182 (the last 182, 91, 42, 21 and 7 draws), 6 is the whole
// history.
struct LookBackPeriod {
    // PeriodFirstRow: the first RecentDraws row; kEntryRow for the whole
    // history, which is no range of RecentDraws.
    int firstRow = 0;
    // PeriodLength: the draws of the period; 0 for the whole history.
    int length = 0;
    // As the period buttons and menu items name it.
    std::string_view name;
    // The title of a bar chart over the period.
    std::string_view title;
    // The skipping table's text of the period, filled with blanks so that it
    // covers a longer one written before it.
    std::string_view tableText;
};

inline constexpr int kRecentPeriods = 5;
inline constexpr int kWholeHistoryPeriod = 6;

// Indexed by the period 1..6; entry 0 is unused.
inline constexpr std::array<LookBackPeriod, kWholeHistoryPeriod + 1> kPeriods = {{
    {},
    {1, 182, "Past 6 Months", "Past 6 Months - 182 Draws", "  Past 6 Months - 182 Draws        "},
    {92, 91, "Past 3 Months", "Past 3 Months - 91 Draws", "   Past 3 Months - 91 Draws         "},
    {141, 42, "Past 6 Weeks", "Past 6 Weeks - 42 Draws", "   Past 6 Weeks - 42 Draws          "},
    {162, 21, "Past 3 Weeks", "Past 3 Weeks - 21 Draws", "   Past 3 Weeks - 21 Draws          "},
    {176, 7, "Past Week", "Past Week - 7 Draws", "     Past Week - 7 Draws               "},
    {kEntryRow, 0, "Since February 4, 1991", "", "  Draws since February 4, 1991"},
}};

constexpr const LookBackPeriod& Period(int p)
{
    return kPeriods[static_cast<std::size_t>(p)];
}
constexpr int PeriodFirstRow(int p)
{
    return Period(p).firstRow;
}
constexpr int PeriodLength(int p)
{
    return Period(p).length;
}

// Every recent period ends with the newest draw.
static_assert([] {
    for (int p = 1; p <= kRecentPeriods; ++p) {
        if (PeriodFirstRow(p) + PeriodLength(p) != kEntryRow) {
            return false;
        }
    }
    return PeriodFirstRow(1) == 1 && PeriodFirstRow(kWholeHistoryPeriod) == kEntryRow;
}());

} // namespace lumostake::game
