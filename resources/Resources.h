// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lumostake {

// A menu bar entry: a pop-up (id 0) with its items, or an item with its
// command number. The "Help" pop-up is always the last entry of a bar.
struct MenuEntry {
    std::string_view text;
    int id = 0;
    std::vector<MenuEntry> items = {};

    bool IsPopup() const { return id == 0; }
};

enum class DialogControlType { Text, CenteredText, Icon, BlackFrame, OkButton };

// Boxes in dialog units: a quarter of the dialog font's average character
// width horizontally, an eighth of its height vertically.
struct DialogControl {
    DialogControlType type = DialogControlType::Text;
    std::string_view text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DialogResource {
    std::string_view name;
    std::string_view caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int fontPoints = 0; // 0: the system font
    std::vector<DialogControl> controls;
};

// A file dialog of the program: its name (as the trace writes it), its
// caption, the file name it fills in (none when empty), and the kind of file
// it lists with the patterns of their names (all files can be listed too).
struct FileDialogResource {
    std::string_view name;
    std::string_view caption;
    std::string_view suggestedName;
    std::string_view fileKind;
    std::string_view patterns;
};

// "Import Draws...": the file to read draws from.
inline constexpr FileDialogResource kImportDrawsDialog{"ImportDraws", "Import Draws", "", "CSV files", "*.csv *.txt"};
// "Export History...": where to write the whole history as CSV.
inline constexpr FileDialogResource kExportHistoryDialog{
    "ExportHistory", "Export History", "lumostake-history.csv", "CSV files", "*.csv"};

// The program's version (the build's project version), and its line in the
// About box.
inline constexpr std::string_view kProgramVersion = LUMOSTAKE_VERSION;
inline constexpr std::string_view kVersionLine = "Version " LUMOSTAKE_VERSION;

// The built-in draw history, compiled into the program.
std::span<const std::uint8_t> BuiltinHistoryBytes();

// A picture as ready pixels: one 32-bit word 0xAARRGGBB a pixel (alpha not
// premultiplied), a row after the other.
struct PicturePixels {
    int width = 0;
    int height = 0;
    // Every alpha is 0xFF.
    bool opaque = true;
    std::span<const std::uint32_t> pixels;
};

// The pictures compiled into the program, decoded from resources/*.png when
// the program was built: BITMAP_1 (209 x 163) and the icon TL (32 x 32); no
// pixels for another name.
PicturePixels PictureOf(std::string_view name);

} // namespace lumostake
