/*
 * Describes the menu bars of the windows as trees of entries and finds a bar by its name. Small
 * helpers build items and pop-ups, larger ones the pop-ups that several bars share, and one table
 * puts the bars together on the first search. Commands are taken from the ranges in Commands.h,
 * partly by counting up from a range's first number, so the order of such items is tied to the
 * numbers.
 */
#include "resources/Resources.h"

#include "resources/Commands.h"

#include <array>
#include <utility>

namespace lumostake {

namespace {

// The id must not be 0, because MenuEntry::IsPopup takes an entry with id 0 for a pop-up.
MenuEntry Item(std::string_view text, int id)
{
    return MenuEntry{text, id, {}};
}

// Takes the items by value and moves them on, so a caller that moves its vector in avoids a copy
// of the whole subtree.
MenuEntry Popup(std::string_view text, std::vector<MenuEntry> items)
{
    return MenuEntry{text, 0, std::move(items)};
}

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

// Captions of the six pop-ups, each naming the six numbers inside it. They are typed by hand, so
// they must agree with the grouping in NumberToTest.
constexpr std::array<std::string_view, 6> kNumberGroupTexts = {
    "   1    2    3    4    5    6",
    "   7    8    9  10  11  12",
    " 13  14  15  16  17  18",
    " 19  20  21  22  23  24",
    " 25  26  27  28  29  30",
    " 31  32  33  34  35  36",
};

// Nests the 36 numbers in six pop-ups of six, each item sending 600 plus its number.
MenuEntry NumberToTest()
{
    std::vector<MenuEntry> groups;
    for (std::size_t group = 0; group < kNumberGroupTexts.size(); ++group) {
        std::vector<MenuEntry> items;
        // Group 0 covers 1 to 6, group 1 covers 7 to 12, and the last, group 5, ends at 36, the
        // size of kNumberItemTexts.
        for (std::size_t n = group * 6 + 1; n <= group * 6 + 6; ++n) {
            // Numbers count from 1 but the array from 0, hence the two subtractions: n = 8 takes
            // text 7, "  8", and command 601 + 8 - 1 = 608.
            items.push_back(Item(kNumberItemTexts[n - 1], command::kNumberItems.first + static_cast<int>(n) - 1));
        }
        groups.push_back(Popup(kNumberGroupTexts[group], std::move(items)));
    }
    return Popup("Number to Test", std::move(groups));
}

// "Go Back" or "Go Forward".
MenuEntry GoMenu(std::string_view text, command::Range items)
{
    // Fits a range of exactly four commands: for 301 to 304 the items get 301, 302, 303 and 304.
    // With a longer range the last item would skip numbers.
    return Popup(text,
        {Item("  100 Draws", items.first), Item("  200 Draws", items.first + 1), Item("  500 Draws", items.first + 2),
            Item("1000 Draws", items.last)});
}

MenuEntry Help(std::vector<MenuEntry> items)
{
    return Popup("Help", std::move(items));
}

std::vector<MenuResource> BuildMenus()
{
    using namespace command;
    // Each bar ends with its Help pop-up, as Resources.h promises. The bar menu15 offers only the
    // last period, 106; the shorter ones have push buttons, 1017 to 1021.
    return {
        {"menum",
            {Popup("History", {Item("Import Draws...", kImportDraws), Item("Export History...", kExportHistory)}),
                Popup("Tools", {Item("Ticket Check", kOpenTicketCheck), Item("Chance Check", kOpenChanceCheck)}),
                Popup("About", {Item("About Tarvellia 'Lumostake!' Analyzer", kAbout)}),
                Help({Item("Frequency Analyzer Help", kFrequencyAnalyzerHelp),
                    Item("Regression Analyzer Help", kRegressionAnalyzerHelp),
                    Item("Conjunction Analyzer Help", kConjunctionAnalyzerHelp),
                    Item("'OVERDUE' Chart Help", kOverdueChartHelp), Item("Frequency Chart Help", kFrequencyChartHelp),
                    Item("'Patterns' Help", kPatternsHelp), Item("Skipping Habit Table Help", kSkippingHabitTableHelp),
                    Item("Archives and Trend Graph Help", kTrendGraphHelp),
                    Item("Enter New or Change Old Data Help", kDataEntryHelp),
                    Item("Random Generator Help", kRandomGeneratorHelp)})}},
        {"menu1", {Help({Item("Frequency Analyzer Help", kFrequencyAnalyzerHelp)})}},
        {"menu2", {NumberToTest(), Help({Item("Regression Analyzer Help", kRegressionAnalyzerHelp)})}},
        {"menu3", {Help({Item("Conjunction Analyzer Help", kConjunctionAnalyzerHelp)})}},
        {"menu4", {Help({Item("'OVERDUE' Chart Help", kOverdueChartHelp)})}},
        {"menu5",
            {GoMenu("Go Back", kGoBackItems), GoMenu("Go Forward", kGoForwardItems),
                Help({Item("Frequency Chart - Select Date Help", kSelectChartDateHelp)})}},
        {"menu6", {Help({Item("Patterns Help", kPatternsHelp)})}},
        {"menu7", {Help({Item("Entering New or Changing Old Data Help", kSelectEntryDateHelp)})}},
        {"menu8",
            {GoMenu("Go Back", kGoBackItems), GoMenu("Go Forward", kGoForwardItems),
                Help({Item("Archives and Trend Graph - Select Date Help", kSelectGraphDateHelp)})}},
        {"menu9",
            {NumberToTest(),
                Popup("Time Period",
                    {Item("Past 6 Months", kPeriodItems.first), Item("Past 3 Months", kPeriodItems.first + 1),
                        Item("Past 6 Weeks", kPeriodItems.first + 2), Item("Past 3 Weeks", kPeriodItems.first + 3),
                        Item("Past Week", kPeriodItems.first + 4), Item("Since February 4, 1991", kPeriodItems.last)}),
                Help({Item("Skipping Habit Table Help", kSkippingHabitTableHelp)})}},
        {"menu0", {Help({Item("Random Number Generator Help", kRandomGeneratorHelp)})}},
        {"menu_1", {Help({Item("Frequency Chart Help", kChartHelp)})}},
        {"menu_2", {NumberToTest(), Help({Item("Trend Graph Help", kGraphHelp)})}},
        {"menu_3", {Help({Item("Enter New or Change Old Data Help", kEntryHelp)})}},
        {"menu14", {Help({Item("Ticket Check Help", kTicketCheckHelp)})}},
        {"menu15",
            {Popup("Time Period", {Item("Since February 4, 1991", kPeriodItems.last)}),
                Help({Item("Chance Check Help", kChanceCheckHelp)})}},
    };
}

} // namespace

// Returns a pointer into a table that lives until the program ends, so it stays valid and is not
// the caller's to delete.
const MenuResource* FindMenu(std::string_view name)
{
    static const std::vector<MenuResource> menus = BuildMenus();
    for (const MenuResource& menu : menus) {
        // The match is exact, so "menu1", "menu_1" and "menu14" are three different bars.
        if (menu.name == name) {
            return &menu;
        }
    }
    return nullptr;
}

} // namespace lumostake
