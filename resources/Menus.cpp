#include "resources/Resources.h"

#include <array>
#include <utility>

namespace lumostake {

namespace {

MenuEntry Item(std::string_view text, int id)
{
    return MenuEntry{text, id, {}};
}

MenuEntry Popup(std::string_view text, std::vector<MenuEntry> items)
{
    return MenuEntry{text, 0, std::move(items)};
}

// The texts of the items 601..636 of "Number to Test": 1 to 9 stand right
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

constexpr std::array<std::string_view, 6> kNumberGroupTexts = {
    "   1    2    3    4    5    6",
    "   7    8    9  10  11  12",
    " 13  14  15  16  17  18",
    " 19  20  21  22  23  24",
    " 25  26  27  28  29  30",
    " 31  32  33  34  35  36",
};

MenuEntry NumberToTest()
{
    std::vector<MenuEntry> groups;
    for (int group = 0; group < 6; ++group) {
        std::vector<MenuEntry> items;
        for (int n = group * 6 + 1; n <= group * 6 + 6; ++n) {
            items.push_back(Item(kNumberItemTexts[n - 1], 600 + n));
        }
        groups.push_back(Popup(kNumberGroupTexts[group], std::move(items)));
    }
    return Popup("Number to Test", std::move(groups));
}

// "Go Back" (301..304) or "Go Forward" (401..404).
MenuEntry GoMenu(std::string_view text, int first)
{
    return Popup(text,
        {Item("  100 Draws", first), Item("  200 Draws", first + 1), Item("  500 Draws", first + 2),
            Item("1000 Draws", first + 3)});
}

MenuEntry Help(std::vector<MenuEntry> items)
{
    return Popup("Help", std::move(items));
}

std::vector<MenuResource> BuildMenus()
{
    return {
        {"menum",
            {Popup("About", {Item("About Tarvellia 'Lumostake!' Analyzer", 12)}),
                Help({Item("Frequency Analyzer Help", 109), Item("Regression Analyzer Help", 110),
                    Item("Conjunction Analyzer Help", 111), Item("'OVERDUE' Chart Help", 112),
                    Item("Frequency Chart Help", 113), Item("'Patterns' Help", 114),
                    Item("Skipping Habit Table Help", 117), Item("Archives and Trend Graph Help", 116),
                    Item("Enter New or Change Old Data Help", 115), Item("Random Generator Help", 118)})}},
        {"menu1", {Help({Item("Frequency Analyzer Help", 109)})}},
        {"menu2", {NumberToTest(), Help({Item("Regression Analyzer Help", 110)})}},
        {"menu3", {Help({Item("Conjunction Analyzer Help", 111)})}},
        {"menu4", {Help({Item("'OVERDUE' Chart Help", 112)})}},
        {"menu5",
            {GoMenu("Go Back", 301), GoMenu("Go Forward", 401),
                Help({Item("Frequency Chart - Select Date Help", 1131)})}},
        {"menu6", {Help({Item("Patterns Help", 114)})}},
        {"menu7", {Help({Item("Entering New or Changing Old Data Help", 1151)})}},
        {"menu8",
            {GoMenu("Go Back", 301), GoMenu("Go Forward", 401),
                Help({Item("Archives and Trend Graph - Select Date Help", 1161)})}},
        {"menu9",
            {NumberToTest(),
                Popup("Time Period",
                    {Item("Past 6 Months", 101), Item("Past 3 Months", 102), Item("Past 6 Weeks", 103),
                        Item("Past 3 Weeks", 104), Item("Past Week", 105), Item("Since February 4, 1991", 106)}),
                Help({Item("Skipping Habit Table Help", 117)})}},
        {"menu0", {Help({Item("Random Number Generator Help", 118)})}},
        {"menu_1", {Help({Item("Frequency Chart Help", 1132)})}},
        {"menu_2", {NumberToTest(), Help({Item("Trend Graph Help", 1162)})}},
        {"menu_3", {Help({Item("Enter New or Change Old Data Help", 1152)})}},
    };
}

} // namespace

const MenuResource* FindMenu(std::string_view name)
{
    static const std::vector<MenuResource> menus = BuildMenus();
    for (const MenuResource& menu : menus) {
        if (menu.name == name) {
            return &menu;
        }
    }
    return nullptr;
}

} // namespace lumostake
