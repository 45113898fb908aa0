// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Resources.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"
#include "views/DataEntry.h"
#include "views/DrawDateSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumostake {
namespace {

using testing::Kind;

// Checks the window table behind AllWindows() against rows of expected values: menus, buttons,
// captions, parents, opening values, dialogs and pictures. Small helpers look up a window by its
// kind number, flatten its menu tree or search its lists, and the tests compare what comes back
// with their rows. The rows name kinds by plain number, which Kind() turns into a WindowKind and
// KindNumber() turns back. Nothing here changes the table, so the tests do not depend on their
// order. An ASSERT ends the function it stands in, often to guard an index or pointer used next,
// while an EXPECT lets the other checks go on.
const WindowDescription& KindEntry(WindowKind kind)
{
    return AllWindows().Of(kind);
}

// The span copies no entries, so the pointers that FindMenu and FindDialog hand out lead into the
// table itself.
std::span<const WindowDescription> KindTable()
{
    return AllWindows().Windows();
}

// The window whose menu resource has the name, or nullptr.
const WindowDescription* FindMenu(std::string_view name)
{
    for (const WindowDescription& window : KindTable()) {
        // The whole name must match: "menu" does not find "menu1", which MenuBars relies on.
        if (window.menuName == name) {
            return &window;
        }
    }
    return nullptr;
}

// The dialog resource of the name, or nullptr.
const DialogResource* FindDialog(std::string_view name)
{
    for (const WindowDescription& window : KindTable()) {
        // Dialogs have no list of their own but hang on the windows that offer them, each beside
        // its command, hence the two nested loops.
        for (const CommandDialog& dialog : window.dialogs) {
            if (dialog.dialog.name == name) {
                // The address of the table's own dialog is returned, not of a copy.
                // DialogForCommand compares this address with the one DialogFor gives.
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

// Turns a missing launcher into 0, the value that the rows of WhatEachKindDoes use for kinds
// without one, such as 0 and 11.
int LauncherOf(const WindowDescription& window)
{
    return window.launcher ? window.launcher->command : 0;
}

// Walks the menu tree depth first and appends the ids of the plain items in menu order. The vector
// is not cleared first, because the recursion adds to the same one; a caller that wants one menu
// alone must pass an empty vector.
void CollectItems(const std::vector<MenuEntry>& entries, std::vector<int>& ids)
{
    for (const MenuEntry& entry : entries) {
        if (entry.IsPopup()) {
            // The pop-up's own id is left out and only its contents count. In "Number to Test"
            // this goes down two levels, from the pop-up to its six groups and from there to the
            // numbers.
            CollectItems(entry.items, ids);
        } else {
            ids.push_back(entry.id);
        }
    }
}

// Hands back the whole window description, not the bar alone, so callers still go through its menu
// member.
const WindowDescription& MenuOfKind(int kind)
{
    const WindowDescription* menu = &KindEntry(Kind(kind));
    EXPECT_NE(menu, nullptr) << "kind " << kind;
    static const WindowDescription empty{};
    return menu != nullptr ? *menu : empty;
}

// The set answers only whether a kind's menu offers a command. Order and repeats are lost in it,
// so tests that care about order read the menu vectors directly.
std::set<int> MenuItemsOfKind(int kind)
{
    std::vector<int> ids;
    CollectItems(MenuOfKind(kind).menu, ids);
    return {ids.begin(), ids.end()};
}

// Counterpart of MenuItemsOfKind for the button row, with the same result type so that a test can
// choose between the two.
std::set<int> ButtonsOfKind(int kind)
{
    std::set<int> ids;
    for (const ButtonEntry& button : KindEntry(Kind(kind)).buttons) {
        ids.insert(button.id);
    }
    return ids;
}

// Searches one level only and does not go down into nested pop-ups. The pointer leads into the
// vector passed in, so that vector must outlive it.
const MenuEntry* FindPopup(const std::vector<MenuEntry>& entries, std::string_view text)
{
    for (const MenuEntry& entry : entries) {
        // Both conditions are needed: a plain item that happens to carry the same text is passed
        // over.
        if (entry.IsPopup() && entry.text == text) {
            return &entry;
        }
    }
    return nullptr;
}

// A nullptr means that the kind has no button with this id, which the tests also use to prove an
// absence.
const ButtonEntry* FindButton(int kind, int id)
{
    for (const ButtonEntry& button : KindEntry(Kind(kind)).buttons) {
        if (button.id == id) {
            return &button;
        }
    }
    return nullptr;
}

// One rule for the ids from first to last, both included. The kinds listed must offer every one of
// them, and the kinds not listed must offer none. For example, {601, 636, true, {2, 9, 12}} speaks
// of 36 menu commands in three kinds.
struct CommandRow {
    int first;
    int last;
    bool fromMenu;
    std::vector<int> kinds;
};

// Every command of the shared command table is offered exactly by the kinds
// named for it: menu commands only in those menus, buttons in those rows.
TEST(Resources, CommandsArePresentInTheirKinds)
{
    // A run of ids is split wherever its kinds change: 101 to 105 belong to kind 9 alone, while
    // 106 is also in kinds 15 and 17 and so needs a row of its own.
    const CommandRow rows[] = {
        {12, 12, true, {0}},
        {101, 105, true, {9}},
        {106, 106, true, {9, 15, 17}},
        {301, 304, true, {5, 8}},
        {401, 404, true, {5, 8}},
        {601, 636, true, {2, 9, 12}},
        {1000, 1009, false, {0}},
        {1010, 1010, false, {0}},
        {1012, 1012, false, {11, 12, 13}},
        {1013, 1013, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18}},
        {1015, 1016, false, {2, 9, 12}},
        {1017, 1021, false, {1, 3, 15, 17}},
        {1022, 1022, false, {10}},
        {1023, 1023, false, {5, 7, 8}},
        {1024, 1027, false, {5, 7, 8}},
        {1028, 1028, false, {5, 8}},
        {1029, 1029, false, {5, 7, 8}},
        {1201, 1202, true, {0}},
        {1030, 1031, false, {14}},
        {1211, 1212, true, {0}},
        {1213, 1213, true, {14}},
        {1214, 1214, true, {15}},
        {1215, 1217, true, {0}},
        {1218, 1218, true, {16}},
        {1219, 1219, true, {17}},
        {1220, 1220, true, {18}},
    };
    for (const CommandRow& row : rows) {
        // Each row meets every window, not just the listed ones, because the absence of a command
        // is checked too. The row for command 12 demands it in kind 0 and forbids it in all the
        // others.
        for (const WindowDescription& entry : KindTable()) {
            const int kind = KindNumber(entry.kind);
            const bool listed = std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
            // A menu row looks at menus only and a button row at buttons only. The set is built
            // once here, before the ids of the row are tried against it.
            const std::set<int> ids = row.fromMenu ? MenuItemsOfKind(kind) : ButtonsOfKind(kind);
            for (int id = row.first; id <= row.last; ++id) {
                if (listed) {
                    EXPECT_TRUE(ids.contains(id)) << "command " << id << " missing in kind " << kind;
                } else if (row.fromMenu || !(entry.kind == kDataEntryKind && id == 1000)) {
                    // The one case passed over is button 1000 in the data entry window, which uses
                    // that id although the row for 1000 to 1009 lists kind 0 alone. Menu rows get
                    // no such exception.
                    EXPECT_FALSE(ids.contains(id)) << "command " << id << " unexpected in kind " << kind;
                }
            }
        }
    }
    // The exception in the loop only tolerates the button. This line demands it: in kind 13 the id
    // 1000 is "Save New Data and Exit".
    EXPECT_TRUE(ButtonsOfKind(13).contains(1000));
}

struct HelpItem {
    std::string_view text;
    int id;
};

// The items stand in menu order, and the test compares them by position.
struct HelpRow {
    int kind;
    std::vector<HelpItem> items;
};

// The "Help" pop-up is the last entry of every bar and holds exactly the help
// items of its kind, in order and with their texts.
TEST(Resources, HelpPopupOfEveryKind)
{
    // The main window's items do not run by id: 117 comes before 116, and 116 before 115. Sorting
    // the row by number would make the test fail.
    const std::vector<HelpRow> rows = {
        {0,
            {{"Frequency Analyzer Help", 109}, {"Regression Analyzer Help", 110}, {"Conjunction Analyzer Help", 111},
                {"'OVERDUE' Chart Help", 112}, {"Frequency Chart Help", 113}, {"'Patterns' Help", 114},
                {"Skipping Habit Table Help", 117}, {"Archives and Trend Graph Help", 116},
                {"Enter New or Change Old Data Help", 115}, {"Random Generator Help", 118}}},
        {1, {{"Frequency Analyzer Help", 109}}},
        {2, {{"Regression Analyzer Help", 110}}},
        {3, {{"Conjunction Analyzer Help", 111}}},
        {4, {{"'OVERDUE' Chart Help", 112}}},
        {5, {{"Frequency Chart - Select Date Help", 1131}}},
        {6, {{"Patterns Help", 114}}},
        {7, {{"Entering New or Changing Old Data Help", 1151}}},
        {8, {{"Archives and Trend Graph - Select Date Help", 1161}}},
        {9, {{"Skipping Habit Table Help", 117}}},
        {10, {{"Random Number Generator Help", 118}}},
        {11, {{"Frequency Chart Help", 1132}}},
        {12, {{"Trend Graph Help", 1162}}},
        {13, {{"Enter New or Change Old Data Help", 1152}}},
        {14, {{"Ticket Check Help", 1213}}},
        {15, {{"Chance Check Help", 1214}}},
        {16, {{"Strategy Check Help", 1218}}},
        {17, {{"Shape Check Help", 1219}}},
        {18, {{"Pair Check Help", 1220}}},
    };
    // The help ids of all kinds are gathered before the first bar is checked, so that a bar is
    // searched for the help items of other kinds as well as its own.
    std::set<int> helpItems;
    for (const HelpRow& row : rows) {
        for (const HelpItem& item : row.items) {
            helpItems.insert(item.id);
        }
    }
    for (const HelpRow& row : rows) {
        const WindowDescription& menu = MenuOfKind(row.kind);
        // back() must not be called on an empty vector, so a kind without a menu ends the test
        // here.
        ASSERT_FALSE(menu.menu.empty()) << "kind " << row.kind;
        const MenuEntry& help = menu.menu.back();
        EXPECT_EQ(help.text, "Help") << "kind " << row.kind;
        // The loop below indexes both lists with the same i, so their sizes must agree first.
        // Equal sizes also rule out an extra item at the end.
        ASSERT_EQ(help.items.size(), row.items.size()) << "kind " << row.kind;
        for (std::size_t i = 0; i < row.items.size(); ++i) {
            EXPECT_EQ(help.items[i].text, row.items[i].text) << "kind " << row.kind;
            EXPECT_EQ(help.items[i].id, row.items[i].id) << "kind " << row.kind;
        }
        // No help item elsewhere in the bar.
        std::vector<int> ids;
        // The end is moved back by one to drop the "Help" pop-up just checked. CollectItems takes
        // a vector, so the braces build a temporary one from the other entries; it may vanish
        // after the call because only the ids are kept.
        CollectItems({menu.menu.begin(), menu.menu.end() - 1}, ids);
        for (int id : ids) {
            EXPECT_FALSE(helpItems.contains(id)) << "kind " << row.kind << " item " << id;
        }
    }
}

// The pop-ups are the top-level entries of the bar from left to right.
struct BarRow {
    std::string_view menu;
    std::vector<std::string_view> popups;
};

// Fixes the names, number and order of the pop-ups in each bar. What they hold is checked in the
// tests for items, numbers and help.
TEST(Resources, MenuBars)
{
    // The digit in a menu name need not be the kind number: WindowKinds expects "menu0" at kind 10
    // and "menu_1" at kind 11.
    const BarRow rows[] = {
        {"menum", {"History", "Tools", "About", "Help"}},
        {"menu1", {"Help"}},
        {"menu2", {"Number to Test", "Help"}},
        {"menu3", {"Help"}},
        {"menu4", {"Help"}},
        {"menu5", {"Go Back", "Go Forward", "Help"}},
        {"menu6", {"Help"}},
        {"menu7", {"Help"}},
        {"menu8", {"Go Back", "Go Forward", "Help"}},
        {"menu9", {"Number to Test", "Time Period", "Help"}},
        {"menu0", {"Help"}},
        {"menu_1", {"Help"}},
        {"menu_2", {"Number to Test", "Help"}},
        {"menu_3", {"Help"}},
        {"menu14", {"Help"}},
        {"menu15", {"Time Period", "Help"}},
        {"menu16", {"Help"}},
        {"menu17", {"Time Period", "Help"}},
        {"menu18", {"Help"}},
    };
    for (const BarRow& row : rows) {
        const WindowDescription* menu = FindMenu(row.menu);
        ASSERT_NE(menu, nullptr) << row.menu;
        EXPECT_EQ(menu->menuName, row.menu);
        // An equal size makes the index below valid and also catches a pop-up that the row does
        // not name.
        ASSERT_EQ(menu->menu.size(), row.popups.size()) << row.menu;
        for (std::size_t i = 0; i < row.popups.size(); ++i) {
            // Text alone would not tell a pop-up from a plain command placed directly in the bar.
            EXPECT_TRUE(menu->menu[i].IsPopup()) << row.menu;
            EXPECT_EQ(menu->menu[i].text, row.popups[i]) << row.menu;
        }
    }
    // Both names are near misses: "menu" is the start of every name above, and "menu10" begins
    // with "menu1". Neither may be found.
    EXPECT_EQ(FindMenu("menu"), nullptr);
    EXPECT_EQ(FindMenu("menu10"), nullptr);
}

// Goes from the main window's pop-ups to the draw steps and then to the time periods, checking the
// text and id of each item by position.
TEST(Resources, MenuItemTexts)
{
    const WindowDescription* menum = FindMenu("menum");
    ASSERT_NE(menum, nullptr);
    // Pop-ups are looked up by text here, so this test does not depend on their places in the bar,
    // which MenuBars checks.
    const MenuEntry* history = FindPopup(menum->menu, "History");
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->items.size(), 2U);
    EXPECT_EQ(history->items[0].text, "Import Draws...");
    EXPECT_EQ(history->items[0].id, 1201);
    EXPECT_EQ(history->items[1].text, "Export History...");
    EXPECT_EQ(history->items[1].id, 1202);
    const MenuEntry* about = FindPopup(menum->menu, "About");
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(about->items.size(), 1U);
    EXPECT_EQ(about->items[0].text, "About Tarvellia 'Lumostake!' Analyzer");
    EXPECT_EQ(about->items[0].id, 12);
    const MenuEntry* tools = FindPopup(menum->menu, "Tools");
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->items.size(), 5U);
    EXPECT_EQ(tools->items[0].text, "Ticket Check");
    EXPECT_EQ(tools->items[0].id, 1211);
    EXPECT_EQ(tools->items[1].text, "Chance Check");
    EXPECT_EQ(tools->items[1].id, 1212);
    EXPECT_EQ(tools->items[2].text, "Strategy Check");
    EXPECT_EQ(tools->items[2].id, 1215);
    EXPECT_EQ(tools->items[3].text, "Shape Check");
    EXPECT_EQ(tools->items[3].id, 1216);
    EXPECT_EQ(tools->items[4].text, "Pair Check");
    EXPECT_EQ(tools->items[4].id, 1217);

    for (std::string_view name : {"menu5", "menu8"}) {
        const WindowDescription* menu = FindMenu(name);
        ASSERT_NE(menu, nullptr);
        // Index 0 is "Go Back" and index 1 is "Go Forward", the order that MenuBars fixes. Both
        // hold the same four texts, so only the ids tell the directions apart. The "Help" pop-up
        // at index 2 is not looked at.
        for (int popup = 0; popup < 2; ++popup) {
            const std::vector<MenuEntry>& items = menu->menu[static_cast<std::size_t>(popup)].items;
            // The leading spaces belong to the texts and count in the comparison.
            const std::vector<std::string_view> texts = {"  100 Draws", "  200 Draws", "  500 Draws", "1000 Draws"};
            ASSERT_EQ(items.size(), texts.size()) << name;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(items[i].text, texts[i]) << name;
                // The ids follow the position. "  500 Draws" at i = 2 is 303 in the first pop-up
                // and 403 in the second.
                EXPECT_EQ(items[i].id, (popup == 0 ? 301 : 401) + static_cast<int>(i)) << name;
            }
        }
    }

    const MenuEntry* period = FindPopup(FindMenu("menu9")->menu, "Time Period");
    ASSERT_NE(period, nullptr);
    const std::vector<std::string_view> periods
        = {"Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Past 3 Weeks", "Past Week", "Since February 4, 1991"};
    ASSERT_EQ(period->items.size(), periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(period->items[i].text, periods[i]);
        // Index 0 gives 101 and the last index, 5, gives 106, so the order of the texts decides
        // which command each one sends.
        EXPECT_EQ(period->items[i].id, 101 + static_cast<int>(i));
    }
    // The chance and the shape check's "Time Period" holds the whole history
    // alone: their buttons choose the other periods.
    for (std::string_view name : {"menu15", "menu17"}) {
        const MenuEntry* whole = FindPopup(FindMenu(name)->menu, "Time Period");
        ASSERT_NE(whole, nullptr) << name;
        ASSERT_EQ(whole->items.size(), 1U) << name;
        EXPECT_EQ(whole->items[0].text, "Since February 4, 1991") << name;
        // This is the same id as that of the last item in "menu9", so the command for the whole
        // history is one and the same in all three windows.
        EXPECT_EQ(whole->items[0].id, 106) << name;
    }
}

// The numbers sit one level deeper than other items: the pop-up holds six pop-ups, and each of
// these holds six numbers.
TEST(Resources, NumberToTestPopup)
{
    // The spacing is uneven, and it is compared exactly as written here.
    const std::vector<std::string_view> groups = {
        "   1    2    3    4    5    6",
        "   7    8    9  10  11  12",
        " 13  14  15  16  17  18",
        " 19  20  21  22  23  24",
        " 25  26  27  28  29  30",
        " 31  32  33  34  35  36",
    };
    for (std::string_view name : {"menu2", "menu9", "menu_2"}) {
        const MenuEntry* popup = FindPopup(FindMenu(name)->menu, "Number to Test");
        ASSERT_NE(popup, nullptr) << name;
        ASSERT_EQ(popup->items.size(), groups.size()) << name;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const MenuEntry& group = popup->items[g];
            EXPECT_TRUE(group.IsPopup()) << name;
            EXPECT_EQ(group.text, groups[g]) << name;
            ASSERT_EQ(group.items.size(), 6U) << name;
            for (std::size_t i = 0; i < 6; ++i) {
                // Counts on through the groups, starting at 1. The fourth item of the third group
                // has g = 2 and i = 3, which gives 2 * 6 + 3 + 1 = 16, a number that also stands
                // in the group's text.
                const int n = static_cast<int>(g * 6 + i) + 1;
                // Only 7, 8 and 9 carry two leading spaces, as they share a group with 10, 11 and
                // 12. So 6 is expected as "6", 8 as "  8" and 10 as "10".
                const std::string expected = n < 7 ? std::to_string(n)
                    : n < 10                       ? "  " + std::to_string(n)
                                                   : std::to_string(n);
                EXPECT_EQ(group.items[i].text, expected) << name << " number " << n;
                // Number 16 has the id 616. Over all the groups this gives 601 to 636, the range
                // that CommandsArePresentInTheirKinds expects in the same three windows.
                EXPECT_EQ(group.items[i].id, 600 + n) << name;
            }
        }
    }
}

// A parent of -1 means none. Only the number of buttons is held here; ButtonGeometry looks at
// single buttons.
struct KindRow {
    int kind;
    std::string_view caption;
    std::string_view menu;
    int parent;
    std::size_t buttons;
};

TEST(Resources, WindowKinds)
{
    const KindRow rows[] = {
        {0, "Tarvellia 'Lumostake!' Lottery Analyzer", "menum", -1, 11},
        {1, "Frequency Analyzer", "menu1", 0, 6},
        {2, "Regression Analyzer", "menu2", 0, 3},
        {3, "Conjunction Analyzer", "menu3", 0, 6},
        {4, "'OVERDUE' Chart", "menu4", 0, 1},
        {5, "Frequency Chart - Select Date", "menu5", 0, 8},
        {6, "Patterns", "menu6", 0, 1},
        {7, "Enter New or Change Old Data - Select Date", "menu7", 0, 7},
        {8, "Archives - Trend Graph Select Date", "menu8", 0, 8},
        {9, "Skipping Habit Table", "menu9", 0, 3},
        {10, "Random Numbers Generator", "menu0", 0, 2},
        {11, "Frequency Chart", "menu_1", 5, 1},
        {12, "Trend Graph", "menu_2", 8, 3},
        {13, "Enter New Data", "menu_3", 7, 2},
        {14, "Ticket Check", "menu14", 0, 3},
        {15, "Chance Check", "menu15", 0, 6},
        {16, "Strategy Check", "menu16", 0, 1},
        {17, "Shape Check", "menu17", 0, 6},
        {18, "Pair Check", "menu18", 0, 1},
    };
    // The rows name 19 different kinds, and each must be found below. With the sizes equal, there
    // is no room left for a window that no row names.
    ASSERT_EQ(KindTable().size(), std::size(rows));
    for (const KindRow& row : rows) {
        // Adds the kind to each failure message until the end of the loop body, which is why the
        // checks below carry no text of their own.
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        const WindowDescription& entry = KindEntry(Kind(row.kind));
        EXPECT_EQ(KindNumber(entry.kind), row.kind);
        EXPECT_EQ(entry.caption, row.caption);
        EXPECT_EQ(entry.menuName, row.menu);
        // An absent parent is mapped to -1, so that one comparison covers both cases: kind 0 gives
        // -1 and kind 12 gives 8.
        EXPECT_EQ(entry.parent ? KindNumber(*entry.parent) : -1, row.parent);
        EXPECT_EQ(entry.buttons.size(), row.buttons);
    }
    // 19 and -1 lie just outside the numbers in use. The two lookups answer differently: looking
    // up a description throws, while KindOfNumber returns an empty optional.
    EXPECT_THROW(KindEntry(static_cast<WindowKind>(19)), std::out_of_range);
    EXPECT_THROW(KindEntry(static_cast<WindowKind>(-1)), std::out_of_range);
    EXPECT_FALSE(AllWindows().KindOfNumber(19).has_value());
    EXPECT_FALSE(AllWindows().KindOfNumber(-1).has_value());
}

// The defaults describe a kind that does nothing special, with 0, false or an empty optional for
// an absent value.
struct BehaviourRow {
    int kind = 0;
    WindowLevel level = WindowLevel::Main;
    int launcher = 0;
    bool firstPeriod = false;
    // Empty is not the same as 0. Kind 13 sets both coordinates to 0 when it opens, kind 6 sets
    // only the second, to -1, and the others set neither.
    std::optional<int> clickX;
    std::optional<int> clickY;
    bool takesClicks = false;
    int selectionRoutine = 0;
    int secondLevel = -1; // -1 for none
    // Compared only if the kind has a second-level window; with secondLevel at -1 this value is
    // not looked at.
    int secondLevelHelp = 0;
};

// What the program does for each kind: the launcher that opens it, the values
// it sets when it opens, whether clicks reach it, how it shows a changed
// selection and the window it opens above itself.
TEST(Resources, WhatEachKindDoes)
{
    using enum WindowLevel;
    const BehaviourRow rows[] = {
        {0, Main, 0, false, {}, {}, false, 0, -1, 0},
        {1, First, 1000, true, {}, {}, false, 0, -1, 0},
        {2, First, 1001, true, {}, {}, false, 0, -1, 0},
        {3, First, 1002, true, {}, {}, true, 0, -1, 0},
        {4, First, 1003, true, {}, {}, false, 0, -1, 0},
        {5, First, 1004, false, {}, {}, false, 0, 11, 1131},
        {6, First, 1005, true, {}, -1, true, 11116, -1, 0},
        {7, First, 1006, false, {}, {}, false, 0, 13, 1151},
        {8, First, 1007, false, {}, {}, false, 0, 12, 1161},
        {9, First, 1008, true, {}, {}, false, 11117, -1, 0},
        {10, First, 1009, false, {}, {}, false, 0, -1, 0},
        {11, Second, 0, false, {}, {}, false, 0, -1, 0},
        {12, Second, 0, false, {}, {}, false, 0, -1, 0},
        {13, Second, 0, false, 0, 0, true, 0, -1, 0},
        {14, First, 1211, false, {}, {}, true, 0, -1, 0},
        {15, First, 1212, true, {}, {}, false, 0, -1, 0},
        {16, First, 1215, false, {}, {}, false, 0, -1, 0},
        {17, First, 1216, true, {}, {}, false, 0, -1, 0},
        {18, First, 1217, false, {}, {}, false, 0, -1, 0},
    };
    ASSERT_EQ(KindTable().size(), std::size(rows));
    for (const BehaviourRow& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        const WindowDescription& entry = KindEntry(Kind(row.kind));
        EXPECT_EQ(AllWindows().LevelOf(entry.kind), row.level);
        EXPECT_EQ(LauncherOf(entry), row.launcher);
        // A window is opened from the main window, so its launcher must be offered there. Buttons
        // cover 1000 to 1009, and the menu covers the others, such as 1211. Kinds with launcher 0
        // skip this, having no command to look for.
        if (row.launcher != 0) {
            // A button of the main window, or an item of its "Tools" menu.
            EXPECT_TRUE(ButtonsOfKind(0).contains(row.launcher) || MenuItemsOfKind(0).contains(row.launcher));
        }
        EXPECT_EQ(entry.opening.firstPeriod, row.firstPeriod);
        // Two optionals are compared, so an empty one equals only another empty one and never
        // matches a stored 0.
        EXPECT_EQ(entry.opening.clickX, row.clickX);
        EXPECT_EQ(entry.opening.clickY, row.clickY);
        EXPECT_EQ(entry.takesClicks, row.takesClicks);
        EXPECT_EQ(entry.selectionRoutine, row.selectionRoutine);
        // Settles presence before the members are read. A row with -1 demands that there is no
        // second-level window.
        ASSERT_EQ(entry.secondLevel.has_value(), row.secondLevel >= 0);
        if (entry.secondLevel) {
            EXPECT_EQ(KindNumber(entry.secondLevel->kind), row.secondLevel);
            // The link must hold in both directions: kind 5 names 11 as the window above it, and
            // 11 must name 5 as its parent.
            EXPECT_EQ(KindEntry(entry.secondLevel->kind).parent, entry.kind);
            EXPECT_EQ(entry.secondLevel->helpItem, row.secondLevelHelp);
            // It is the item of the window's own "Help" pop-up.
            const std::vector<MenuEntry>& help = MenuOfKind(row.kind).menu.back().items;
            // help[0] is read next. Kinds 5, 7 and 8, which have a second level, hold one help
            // item each, unlike the main window with its ten.
            ASSERT_EQ(help.size(), 1U);
            EXPECT_EQ(help[0].id, row.secondLevelHelp);
        }
    }
}

// The index is the button's place in its window's list, so a row fixes the order of the buttons as
// well as their measures.
struct ButtonRow {
    int kind = 0;
    std::size_t index = 0;
    ButtonEntry button;
};

TEST(Resources, ButtonGeometry)
{
    // A selection of buttons, not all of them; WindowKinds checks how many there are. After id and
    // caption come x, y, width and height. Neighbours meet without a gap: in kind 1, the button at
    // 423 with width 104 ends at 527, where "Exit" begins.
    const ButtonRow rows[] = {
        {0, 0, {1000, "Frequency Analyses", 10, 260, 229, 35}},
        {0, 6, {1008, "Skipping Habit Table", 379, 295, 229, 35}},
        {0, 8, {1006, "Enter New or Change Old Data", 339, 365, 229, 35}},
        {0, 10, {1010, "Exit Program", 259, 260, 120, 70}},
        {1, 4, {1021, "1 Week", 423, 395, 104, 40}},
        {1, 5, {1013, "Exit", 527, 395, 105, 40}},
        {2, 0, {1015, "Number DOWN", 7, 395, 208, 40}},
        {3, 4, {1021, "1 Weeks", 423, 395, 104, 40}},
        {4, 0, {1013, "Exit", 7, 395, 625, 40}},
        {5, 0, {1023, "View Chart", 318, 310, 310, 60}},
        {5, 4, {1028, "First Entered Draw", 10, 390, 150, 40}},
        {6, 0, {1013, "Exit", 7, 395, 625, 40}},
        {7, 0, {1023, "Enter/Change Data", 318, 310, 310, 60}},
        {7, 6, {1029, "Last Entered Draw", 10, 390, 300, 40}},
        {8, 0, {1023, "View Graph", 318, 310, 310, 60}},
        {9, 0, {1015, "Number DN", 7, 395, 208, 40}},
        {10, 0, {1022, "Generate New Random Numbers", 7, 386, 410, 50}},
        {10, 1, {1013, "Exit", 417, 386, 215, 50}},
        {11, 0, {1012, "Exit", 383, 396, 250, 40}},
        {12, 2, {1012, "Exit", 423, 395, 209, 40}},
        {13, 0, {1000, "Save New Data and Exit", 353, 140, 279, 80}},
        {13, 1, {1012, "Exit without Saving", 353, 356, 279, 80}},
        {14, 0, {1030, "Clear Ticket", 7, 395, 208, 40}},
        {14, 1, {1031, "Random Ticket", 215, 395, 208, 40}},
        {14, 2, {1013, "Exit", 423, 395, 209, 40}},
        {15, 0, {1017, "6 Months", 7, 395, 104, 40}},
        {15, 4, {1021, "Past Week", 423, 395, 104, 40}},
        {15, 5, {1013, "Exit", 527, 395, 105, 40}},
        {16, 0, {1013, "Exit", 7, 395, 625, 40}},
        {17, 0, {1017, "6 Months", 7, 395, 104, 40}},
        {17, 4, {1021, "Past Week", 423, 395, 104, 40}},
        {17, 5, {1013, "Exit", 527, 395, 105, 40}},
        {18, 0, {1013, "Exit", 7, 395, 625, 40}},
    };
    for (const ButtonRow& row : rows) {
        const std::vector<ButtonEntry>& buttons = KindEntry(Kind(row.kind)).buttons;
        // The index comes from the row, so it is checked against the list before use.
        ASSERT_LT(row.index, buttons.size()) << "kind " << row.kind;
        const ButtonEntry& b = buttons[row.index];
        // Members are compared one at a time, so that a failure shows which of them differs.
        EXPECT_EQ(b.id, row.button.id) << "kind " << row.kind << " button " << row.index;
        EXPECT_EQ(b.caption, row.button.caption) << "kind " << row.kind << " button " << row.index;
        EXPECT_EQ(b.x, row.button.x) << "kind " << row.kind << " button " << row.index;
        EXPECT_EQ(b.y, row.button.y) << "kind " << row.kind << " button " << row.index;
        EXPECT_EQ(b.width, row.button.width) << "kind " << row.kind << " button " << row.index;
        EXPECT_EQ(b.height, row.button.height) << "kind " << row.kind << " button " << row.index;
    }
}

// The launchers stand in two staircases: the left one steps 20 pixels right
// per row, the right one 20 pixels left, each row 35 pixels below the last.
TEST(Resources, MainWindowLaunchersFormTwoStaircases)
{
    const std::vector<ButtonEntry>& buttons = KindEntry(WindowKind::Main).buttons;
    // Indexes 0 to 4 are the left column and 5 to 9 the right one. The eleventh button, "Exit
    // Program", belongs to neither.
    ASSERT_EQ(buttons.size(), 11U);
    for (int row = 0; row < 5; ++row) {
        const ButtonEntry& left = buttons[static_cast<std::size_t>(row)];
        const ButtonEntry& right = buttons[static_cast<std::size_t>(row) + 5];
        // In row 2 the left button is at x = 10 + 40 = 50 and the right one at 399 - 40 = 359,
        // both at y = 260 + 70 = 330.
        EXPECT_EQ(left.x, 10 + 20 * row);
        EXPECT_EQ(right.x, 399 - 20 * row);
        EXPECT_EQ(left.y, 260 + 35 * row);
        EXPECT_EQ(right.y, 260 + 35 * row);
        EXPECT_EQ(left.width, 229);
        EXPECT_EQ(right.height, 35);
    }
}

// The date windows of kinds 5 and 8 differ only in the caption of 1023.
TEST(Resources, TrendDateWindowRepeatsTheChartDateWindow)
{
    const std::vector<ButtonEntry>& chart = KindEntry(kSelectChartDateKind).buttons;
    const std::vector<ButtonEntry>& trend = KindEntry(kSelectGraphDateKind).buttons;
    ASSERT_EQ(chart.size(), trend.size());
    for (std::size_t i = 0; i < chart.size(); ++i) {
        EXPECT_EQ(chart[i].id, trend[i].id);
        // 1023 reads "View Chart" in one window and "View Graph" in the other. Only its caption is
        // let off; its id, place and size must still agree.
        if (chart[i].id != 1023) {
            EXPECT_EQ(chart[i].caption, trend[i].caption);
        }
        EXPECT_EQ(chart[i].x, trend[i].x);
        EXPECT_EQ(chart[i].y, trend[i].y);
        EXPECT_EQ(chart[i].width, trend[i].width);
        EXPECT_EQ(chart[i].height, trend[i].height);
    }
    // The date window of kind 7 has no "First Entered Draw" button. Its "Last Entered Draw", 1029,
    // starts at x = 10, where 1028 stands in kind 5.
    EXPECT_EQ(FindButton(7, 1028), nullptr);
}

// Ties a menu command to the name and the title of the dialog it brings up.
struct DialogRow {
    int command;
    std::string_view resource;
    std::string_view caption;
};

TEST(Resources, DialogForCommand)
{
    // Captions are compared exactly, including the space at the end of "About ". They can differ
    // from the menu text: item 109 says "Frequency Analyzer Help", its dialog "Frequency Analyses
    // Help".
    const DialogRow rows[] = {
        {12, "About", "About "},
        {109, "DIALOG_1", "Frequency Analyses Help"},
        {110, "DIALOG_2", "Regression Analyses Help"},
        {111, "DIALOG_3", "Conjunction Analyses Help"},
        {112, "DIALOG_4", "'OVERDUE' Chart Analyses Help"},
        {113, "DIALOG_5", "Frequency Chart Help"},
        {1131, "DIALOG_5a", "Frequency Chart - Select Date Help"},
        {1132, "DIALOG_5b", "Frequency Chart Help"},
        {114, "DIALOG_6", "'PATTERNS' Analyses Help"},
        {115, "DIALOG_7", "Enter New or Change Old Data Help"},
        {1151, "DIALOG_7a", "Enter New or Change Old Data - Select Date Help"},
        {1152, "DIALOG_7b", "Enter New or Change Old Data Help"},
        {116, "DIALOG_8", "Archives and Trend Graph Help"},
        {1161, "DIALOG_8a", "Archives and Trend Graph - Select Date Help"},
        {1162, "DIALOG_8b", "Trend Graph Help"},
        {117, "DIALOG_9", "Skipping Habit Table Help"},
        {118, "DIALOG_0", "Random Number Generator Help"},
        {1213, "DIALOG_14", "Ticket Check Help"},
        {1214, "DIALOG_15", "Chance Check Help"},
        {1218, "DIALOG_16", "Strategy Check Help"},
        {1219, "DIALOG_17", "Shape Check Help"},
        {1220, "DIALOG_18", "Pair Check Help"},
    };
    for (const DialogRow& row : rows) {
        // The lookup takes the command alone and no window. That is why chart help has three ids:
        // 113 in the main window, 1131 in the date window and 1132 in the chart.
        const DialogResource* dialog = AllWindows().DialogFor(row.command);
        ASSERT_NE(dialog, nullptr) << row.command;
        EXPECT_EQ(dialog->name, row.resource) << row.command;
        EXPECT_EQ(dialog->caption, row.caption) << row.command;
        // Compares addresses, so the search by name and the search by command must reach the same
        // object and not just equal ones.
        EXPECT_EQ(FindDialog(row.resource), dialog);
        // Every dialog ends with its "OK" button, the help dialogs' 40 x 18 in the system font.
        ASSERT_FALSE(dialog->controls.empty());
        const DialogControl& ok = dialog->controls.back();
        EXPECT_EQ(ok.type, DialogControlType::OkButton) << row.resource;
        EXPECT_EQ(ok.text, "OK") << row.resource;
        EXPECT_EQ(ok.width, 40) << row.resource;
        EXPECT_EQ(ok.height, 18) << row.resource;
        // Command 12, the About box, is the only dialog here with a font size of its own.
        EXPECT_EQ(dialog->fontPoints, row.command == 12 ? 10 : 0) << row.resource;
    }
    // These include ids just beside the valid runs, such as 108 and 119, the "Exit" button 1013,
    // and the launchers in the "Tools" menu, which open windows and not dialogs.
    for (int command : {0, 1, 100, 108, 119, 1130, 1133, 1163, 1013, 1211, 1212, 1215, 1216, 1217}) {
        EXPECT_EQ(AllWindows().DialogFor(command), nullptr) << command;
    }
    // The help dialog of kind 10 is named "DIALOG_0", so the name that its number suggests must
    // not exist.
    EXPECT_EQ(FindDialog("DIALOG_10"), nullptr);
}

// Compares the controls by position, so their order counts too. The ASSERT on the size leaves only
// this helper, after which the calling test goes on; it also needs the helper to return void.
void ExpectControls(const DialogResource& dialog, const std::vector<DialogControl>& expected)
{
    ASSERT_EQ(dialog.controls.size(), expected.size()) << dialog.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& c = dialog.controls[i];
        EXPECT_EQ(c.type, expected[i].type) << dialog.name << " control " << i;
        EXPECT_EQ(c.text, expected[i].text) << dialog.name << " control " << i;
        EXPECT_EQ(c.x, expected[i].x) << dialog.name << " control " << i;
        EXPECT_EQ(c.y, expected[i].y) << dialog.name << " control " << i;
        EXPECT_EQ(c.width, expected[i].width) << dialog.name << " control " << i;
        EXPECT_EQ(c.height, expected[i].height) << dialog.name << " control " << i;
    }
}

TEST(Resources, AboutBox)
{
    const DialogResource* about = FindDialog("About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->x, 82);
    EXPECT_EQ(about->y, 14);
    EXPECT_EQ(about->width, 154);
    EXPECT_EQ(about->height, 145);
    // The texts, the icon and the button share one middle line, at half the box's width of 154.
    // For the button that is 57 + 40 / 2 = 77, and for the first text 6 + 142 / 2 = 77.
    ExpectControls(*about,
        {
            {DialogControlType::CenteredText, "Tarvellia 'Lumostake!' Lottery Analyzer", 6, 15, 142, 9},
            {DialogControlType::CenteredText, kVersionLine, 51, 26, 52, 10},
            {DialogControlType::Icon, "TL", 69, 40, 16, 16},
            {DialogControlType::CenteredText, "for MS-Windows 3.0 and Up", 27, 64, 100, 10},
            {DialogControlType::BlackFrame, "", 5, 8, 143, 106},
            {DialogControlType::OkButton, "OK", 57, 121, 40, 18},
        });
}

// Checks two help dialogs control by control, and one text of a third.
TEST(Resources, HelpDialogTexts)
{
    const DialogResource* table = FindDialog("DIALOG_9");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->x, 56);
    EXPECT_EQ(table->y, 14);
    EXPECT_EQ(table->width, 207);
    EXPECT_EQ(table->height, 121);
    using T = DialogControlType;
    // String pieces that follow each other are joined into one text by the language, so the space
    // at the end of a piece is needed to keep the words apart.
    ExpectControls(*table,
        {
            {T::Text, "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.", 6, 4,
                185, 18},
            {T::Text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9},
            {T::Text, "Possible Selections:", 6, 40, 71, 9},
            {T::Text, "1. Past 6 Months", 86, 40, 57, 9},
            {T::Text, "2. Past 3 Months", 148, 40, 56, 9},
            {T::Text, "3. Past 6 Weeks", 20, 52, 59, 9},
            {T::Text, "4. Past 3 Weeks", 86, 52, 60, 9},
            {T::Text, "5. Past Week", 148, 52, 49, 9},
            {T::Text, "6. Since Monday February 4, 1991.", 20, 64, 125, 9},
            {T::Text,
                "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
                "Menu.",
                7, 77, 180, 18},
            {T::OkButton, "OK", 83, 98, 40, 18},
        });

    const DialogResource* select = FindDialog("DIALOG_5a");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->x, 44);
    EXPECT_EQ(select->width, 230);
    EXPECT_EQ(select->height, 140);
    ExpectControls(*select,
        {
            {T::Text, "Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.", 6, 3,
                202, 18},
            {T::Text, "First select End-Date for the Chart.", 6, 26, 116, 9},
            {T::Text, "To select Date:", 6, 39, 53, 9},
            {T::Text,
                "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or "
                "Forward, or/and",
                10, 52, 218, 18},
            {T::Text,
                "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 "
                "Draws Ahead, to First Entered Draw (Monday February 4, 1991), or to Last Entered Draw.",
                10, 73, 220, 27},
            {T::Text, "When Date is selected click on 'View Chart' Button to View the Chart.", 6, 104, 230, 9},
            {T::OkButton, "OK", 100, 117, 40, 18},
        });

    const DialogResource* entry = FindDialog("DIALOG_7b");
    ASSERT_NE(entry, nullptr);
    // Index 4 is read next. It is the last text, because the sixth control is the "OK" button that
    // DialogForCommand expects at the end.
    ASSERT_EQ(entry->controls.size(), 6U);
    EXPECT_EQ(entry->controls[4].text,
        "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New Input by "
        "Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit without Saving' "
        "Button.");
}

struct PictureRow {
    std::string_view name;
    int width;
    int height;
};

TEST(Resources, PicturesAreReadyPixelsOfTheirSizeInSixteenColours)
{
    const PictureRow rows[] = {
        {"BITMAP_1", 209, 163},
        {"TL", 32, 32},
    };
    for (const PictureRow& row : rows) {
        const PicturePixels picture = PictureOf(row.name);
        EXPECT_EQ(picture.width, row.width) << row.name;
        EXPECT_EQ(picture.height, row.height) << row.name;
        // One value is expected for each pixel, with no padding at the row ends: 209 * 163 = 34067
        // for the first picture and 32 * 32 = 1024 for the second.
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(row.width * row.height)) << row.name;
        // Whole 32-bit values are gathered, so two pixels that differ only in their top byte count
        // as two colours towards the limit of 16.
        const std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
        EXPECT_LE(colours.size(), 16U) << row.name;
        // The flag must agree with the pixels both ways: true if the top byte of every pixel is
        // 0xFF, and false as soon as one pixel has another value there. A pixel of 0xFF102030
        // shifted right by 24 leaves 0xFF.
        EXPECT_EQ(picture.opaque, std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) {
            return p >> 24 == 0xFF;
        })) << row.name;
    }
    // The main window's picture covers its place whole.
    EXPECT_TRUE(PictureOf("BITMAP_1").opaque);
    // An unknown name gives a picture without pixels and does not throw, so a caller can test for
    // emptiness.
    EXPECT_TRUE(PictureOf("BITMAP_2").pixels.empty());
    EXPECT_EQ(PictureOf("").width, 0);
}

} // namespace
} // namespace lumostake
