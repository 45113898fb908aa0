// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/MainWindow.h"

#include "resources/Commands.h"
#include "resources/Menus.h"

namespace lumostake {

namespace {

// The main window draws its picture and nothing else.
class MainWindowView final : public View {
public:
    void Paint(DrawContext& dc) override { dc.DrawBitmap("BITMAP_1", 215, 40); }
};

// The environment is ignored because the picture depends on no state.
std::unique_ptr<View> MakeMainWindowView(ViewEnv /*env*/)
{
    return std::make_unique<MainWindowView>();
}

DialogResource AboutBox()
{
    // The frame spans heights 8 to 114 around the texts and the icon; the OK button starts below
    // it, at 121.
    return {"About", "About ", 82, 14, 154, 145, 10,
        {
            {DialogControlType::CenteredText, "Tarvellia 'Lumostake!' Lottery Analyzer", 6, 15, 142, 9},
            {DialogControlType::CenteredText, kVersionLine, 51, 26, 52, 10},
            {DialogControlType::Icon, "TL", 69, 40, 16, 16},
            {DialogControlType::CenteredText, "for MS-Windows 3.0 and Up", 27, 64, 100, 10},
            {DialogControlType::BlackFrame, "", 5, 8, 143, 106},
            {DialogControlType::OkButton, "OK", 57, 121, 40, 18},
        }};
}

} // namespace

// Sorts the launchers into three lists in one pass and then moves them into the description, so
// the order of the given windows is also the order of the buttons, the "Tools" items and the help
// items.
WindowDescription MainWindow(std::span<const WindowDescription> windows)
{
    using namespace command;
    std::vector<ButtonEntry> buttons;
    std::vector<MenuEntry> tools;
    std::vector<MenuEntry> help;
    for (const WindowDescription& window : windows) {
        // Windows that are opened from another window, such as the frequency chart, carry no
        // launcher and add nothing here.
        if (!window.launcher) {
            continue;
        }
        // A launcher gets a button or a "Tools" item, not both.
        if (window.launcher->button) {
            buttons.push_back(*window.launcher->button);
        } else {
            tools.push_back(MenuItem(window.launcher->toolsItem, window.launcher->command));
        }
        // Independent of the choice above: a window of either sort can add a help item.
        if (window.launcher->mainHelp) {
            help.push_back(*window.launcher->mainHelp);
        }
    }
    // Added after the loop so that it stays last, whatever windows are given.
    buttons.push_back({kExitProgram, "Exit Program", 259, 260, 120, 70});
    // kAbout appears twice, on the menu item and as the key of its dialog, and the two must match.
    return {
        .kind = WindowKind::Main,
        .caption = "Tarvellia 'Lumostake!' Lottery Analyzer",
        .menuName = "menum",
        .menu
        = {Popup("History", {MenuItem("Import Draws...", kImportDraws), MenuItem("Export History...", kExportHistory)}),
            Popup("Tools", std::move(tools)),
            Popup("About", {MenuItem("About Tarvellia 'Lumostake!' Analyzer", kAbout)}), HelpPopup(std::move(help))},
        .buttons = std::move(buttons),
        .dialogs = {{kAbout, AboutBox()}},
        .greyedAbove = {"About", "Help", "History", "Tools"},
        .makeView = &MakeMainWindowView,
    };
}

} // namespace lumostake
