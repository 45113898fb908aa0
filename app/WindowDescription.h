// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Figures.h"
#include "app/View.h"
#include "app/WindowKind.h"
#include "resources/Resources.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lumostake {

// A push button of a window: its command number, caption and box in client
// pixels.
struct ButtonEntry {
    int id = 0;
    std::string_view caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class WindowLevel { Main, First, Second };

// The program-wide values a window sets when it opens, besides activeKind;
// its view sets the values of its own.
struct OpeningValues {
    // periodChoice starts again at 1, the six-month period.
    bool firstPeriod = false;
    std::optional<std::int16_t> clickX;
    std::optional<std::int16_t> clickY;
};

// The window a date window opens above itself, and the item of the date
// window's "Help" menu that is grey while that window is open.
struct SecondLevelEntry {
    WindowKind kind = WindowKind::Main;
    int helpItem = 0;
};

// How the main window opens a first-level window: the command, sent by a push
// button of the main window or by an item of its "Tools" menu; and the
// window's item in the main window's "Help" menu, if it has one.
struct Launcher {
    int command = 0;
    // The main window's button (its id is the command).
    std::optional<ButtonEntry> button;
    // The text of the "Tools" item (its id is the command).
    std::string_view toolsItem;
    std::optional<MenuEntry> mainHelp;
};

// A dialog that a menu item opens.
struct CommandDialog {
    int command = 0;
    DialogResource dialog;
};

// How the headless tool sets the tested number of a view, as its user would:
// through its "Number to Test" menu, or by a click on the number's column
// (the conjunction analyzer) or row (the patterns).
enum class NumberSetting { None, Menu, ColumnClick, RowClick };
// How it sets the look-back period: the period buttons (1..5), the "Time
// Period" menu (1..6), or the period buttons and the menu's one item of the
// whole history (1..6).
enum class PeriodSetting { None, Buttons, Menu, ButtonsAndWhole };
// What --date picks in the view's date window: the last draw counted, or the
// first draw shown.
enum class DateSetting { None, EndDate, StartDate };

struct ClientPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};

// A view as the headless tool's verbs name it: its name, the choices it
// reads and the figures behind it. A window without a name is not offered.
struct ToolEntry {
    std::string_view name;
    NumberSetting number = NumberSetting::None;
    PeriodSetting period = PeriodSetting::None;
    DateSetting date = DateSetting::None;
    // The view reads a ticket, whose numbers are clicked on its own grid;
    // or, with ticketFrom, on the grid of that first-level window, which keeps
    // it, opened and left by its "Exit" before the view opens.
    bool ticket = false;
    std::optional<WindowKind> ticketFrom;
    FigureFunction figures = nullptr;
};

// The parts of the name under which a picture of the window is saved besides
// its caption: the date it stands on, the number it tests.
struct PictureName {
    bool date = false;
    bool number = false;
};

// The whole description of a kind of window: how it looks (caption, menu,
// push buttons in their creation order), where it stands (its parent, how the
// main window opens it), what the program does for it (the dialogs its menu
// opens, the values it sets when it opens, whether clicks reach its view, how
// it shows a changed shared selection, the window it opens above itself, the
// view that draws it) and how the headless tool and the picture file name it.
struct WindowDescription {
    WindowKind kind = WindowKind::Main;
    std::string_view caption;
    // The menu resource's name, and its bar (the "Help" pop-up last).
    std::string_view menuName;
    std::vector<MenuEntry> menu;
    // The window it stands above; none for the main window.
    std::optional<WindowKind> parent;
    std::vector<ButtonEntry> buttons;
    // A first-level window's launcher; none for the others.
    std::optional<Launcher> launcher;
    std::vector<CommandDialog> dialogs;
    OpeningValues opening;
    // Left clicks in the client area reach the view.
    bool takesClicks = false;
    // Where a click chooses number n (its column, its row or its box) in a
    // window whose numbers are chosen by a click: a number typed on the
    // keyboard clicks there, and so do the headless tool's --number and
    // --ticket. Nothing for the other windows.
    ClientPoint (*clickOn)(int n) = nullptr;
    // The button that Ctrl+S presses, or 0.
    int saveButton = 0;
    // The internal command whose routine shows a changed tested number or
    // period; 0 where the plot area is repainted instead.
    int selectionRoutine = 0;
    std::optional<SecondLevelEntry> secondLevel;
    // The main window's: the pop-ups of its menu whose items are grey while
    // a window is open above it, greyed and enabled pop-up by pop-up, each
    // one's items in the order of their command numbers.
    std::vector<std::string_view> greyedAbove;
    ViewFactory makeView = nullptr;
    ToolEntry tool;
    PictureName picture;
};

} // namespace lumostake
