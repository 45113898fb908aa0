// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "data/DrawCalendar.h"
#include "data/DrawHistory.h"

#include <array>
#include <string>

namespace lumostake {

// The texts of the draw picked in a date window, which the windows above it
// show.
struct SelectedDrawTexts {
    // selectedDateText: the draw's DrawDateText with one blank after the
    // weekday, "Monday February  4, 1991".
    std::string dateText;
    // selectedCountText: dateText filled with blanks to 29 characters, then
    // " (", the draws from the first through this one, and " Draw)" or
    // " Draws)".
    std::string countText;
};

SelectedDrawTexts TextsOfSelectedDraw(int selectedDraw);

// What a date window shows of its selected draw.
struct SelectedDrawFigures {
    int selectedDraw = 0;
    DrawDate date;
    SelectedDrawTexts texts;
    // The date text with a blank added on each side until it has at least 50
    // characters.
    std::string dateLine;
    // The month name, two blanks and the year, centred in the same way to 30.
    std::string monthTitle;
    // Week row r (1..6), column w (1..7, Sunday first) at [r - 1][w - 1]: the
    // day of the month, 0 for a blank cell.
    std::array<std::array<int, 7>, 6> days{};
    // Kind 7: RecentDraws row selectionBound (row 183 the draw being entered);
    // kinds 5 and 8: history index selectedDraw.
    DrawRecord numbers;
};

SelectedDrawFigures FiguresOfSelectedDraw(
    const DrawHistory& history, const RecentDraws& recent, WindowKind kind, int selectedDraw, int selectionBound);

// The date windows of kinds 5 (end date of the frequency chart), 7 (draw to
// enter or change) and 8 (start date of the trend graph): one view, its
// behaviour chosen by the kind. Its constructor sets the opening selection.
std::unique_ptr<View> MakeDrawDateSelector(ViewEnv env);

inline constexpr WindowKind kSelectChartDateKind{5};
inline constexpr WindowKind kSelectEntryDateKind{7};
inline constexpr WindowKind kSelectGraphDateKind{8};
// The items of the date windows' "Help" menus, grey while the window above
// is open.
inline constexpr int kSelectChartDateHelp = 1131;
inline constexpr int kSelectEntryDateHelp = 1151;
inline constexpr int kSelectGraphDateHelp = 1161;

WindowDescription SelectChartDateWindow();
WindowDescription SelectEntryDateWindow();
WindowDescription SelectGraphDateWindow();

} // namespace lumostake
