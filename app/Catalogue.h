// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumostake {

// Every kind of window the program has, each by its whole description: the
// one table the program, its hosts and the headless tool read what a window
// is and does from. The main window comes first; then the windows in the
// order the main window offers them (its buttons, then its "Tools" items),
// each followed by the windows it opens above itself where the list puts them.
class Catalogue {
public:
    // windows: the main window's description first, every kind once.
    explicit Catalogue(std::vector<WindowDescription> windows);

    std::span<const WindowDescription> Windows() const { return windows_; }
    // The description of kind; throws std::out_of_range for a kind it lacks.
    const WindowDescription& Of(WindowKind kind) const;
    // The kind numbered n, or nothing when no window has that number.
    std::optional<WindowKind> KindOfNumber(int n) const;
    // The highest number a kind has.
    int HighestKindNumber() const { return static_cast<int>(byNumber_.size()) - 1; }
    WindowLevel LevelOf(WindowKind kind) const;
    // The first-level window that a command of the main window opens, or
    // nullptr.
    const WindowDescription* LaunchedBy(int command) const;
    // The dialog a menu command opens (the About item and every "Help"
    // item), or nullptr.
    const DialogResource* DialogFor(int command) const;
    // The window the headless tool names so, or nullptr.
    const WindowDescription* Named(std::string_view name) const;

private:
    std::vector<WindowDescription> windows_;
    // The place in windows_ of the kind numbered n; -1 for a free number.
    std::vector<int> byNumber_;
};

} // namespace lumostake
