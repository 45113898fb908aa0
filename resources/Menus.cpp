// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Menus.h"

#include <array>
#include <utility>

namespace lumostake {

namespace {

// The texts of the items of "Number to Test": 1 to 9 stand right
// under the column of their header, from 10 on the number itself.
constexpr std::array<std::string_view, 36> kNumberItemTexts = {
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "  7",
    "  8",
    "  9",
    "10",
    "11",
    "12",
    "13",
    "14",
    "15",
    "16",
    "17",
    "18",
    "19",
    "20",
    "21",
    "22",
    "23",
    "24",
    "25",
    "26",
    "27",
    "28",
    "29",
    "30",
    "31",
    "32",
    "33",
    "34",
    "35",
    "36",
};

// Entry g heads the numbers 6g + 1 to 6g + 6, so the order here has to agree with the slices that
// NumberToTestPopup cuts from kNumberItemTexts.
constexpr std::array<std::string_view, 6> kNumberGroupTexts = {
    "   1    2    3    4    5    6",
    "   7    8    9  10  11  12",
    " 13  14  15  16  17  18",
    " 19  20  21  22  23  24",
    " 25  26  27  28  29  30",
    " 31  32  33  34  35  36",
};

// The "Time Period" items of periods 1..6.
constexpr std::array<std::string_view, command::kPeriodItems.last - command::kPeriodItems.first + 1> kPeriodItemTexts
    = {"Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Past 3 Weeks", "Past Week", "Since February 4, 1991"};

} // namespace

// The id must not be 0, because MenuEntry::IsPopup takes an entry with id 0 for a pop-up. The
// entry keeps only a view of the text, so the characters must outlive it, as string literals do.
MenuEntry MenuItem(std::string_view text, int id)
{
    return MenuEntry{text, id, {}};
}

MenuEntry Popup(std::string_view text, std::vector<MenuEntry> items)
{
    return MenuEntry{text, 0, std::move(items)};
}

MenuEntry HelpPopup(std::vector<MenuEntry> items)
{
    return Popup("Help", std::move(items));
}

MenuEntry NumberToTestPopup()
{
    std::vector<MenuEntry> groups;
    for (std::size_t group = 0; group < kNumberGroupTexts.size(); ++group) {
        std::vector<MenuEntry> items;
        for (std::size_t n = group * 6 + 1; n <= group * 6 + 6; ++n) {
            // n counts from 1, the texts and the ids' offsets from 0. Group 2 runs n from 13 to
            // 18, which takes texts 12 to 17 and the ids first + 12 to first + 17.
            items.push_back(MenuItem(kNumberItemTexts[n - 1], command::kNumberItems.first + static_cast<int>(n) - 1));
        }
        groups.push_back(Popup(kNumberGroupTexts[group], std::move(items)));
    }
    return Popup("Number to Test", std::move(groups));
}

MenuEntry GoPopup(std::string_view text, command::Range items)
{
    // The range must span exactly four commands: the fourth item takes items.last, which follows
    // first + 2 without a gap only then.
    return Popup(text,
        {MenuItem("  100 Draws", items.first), MenuItem("  200 Draws", items.first + 1),
            MenuItem("  500 Draws", items.first + 2), MenuItem("1000 Draws", items.last)});
}

MenuEntry TimePeriodPopup(int first)
{
    std::vector<MenuEntry> items;
    // The period must be at least 1, or the text index below falls before the table. With first =
    // 3 the ids run from 103 to 106 and the texts start at "Past 6 Weeks"; a value above 6 gives
    // an empty pop-up.
    for (int id = command::kPeriodItems.first + first - 1; id <= command::kPeriodItems.last; ++id) {
        items.push_back(MenuItem(kPeriodItemTexts[static_cast<std::size_t>(command::kPeriodItems.Offset(id))], id));
    }
    return Popup("Time Period", std::move(items));
}

DialogControl DialogText(std::string_view text, int x, int y, int width, int height)
{
    return {DialogControlType::Text, text, x, y, width, height};
}

DialogControl DialogOk(int x, int y)
{
    return {DialogControlType::OkButton, "OK", x, y, 40, 18};
}

} // namespace lumostake
