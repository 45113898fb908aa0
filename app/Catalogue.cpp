// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Catalogue.h"

#include <stdexcept>
#include <string>

namespace lumostake {

// Checks the list and builds byNumber_, the index that the lookups by kind go through. An empty
// list, a list that does not start with the main window, a negative number or a repeated kind
// throws, so no half-valid catalogue comes into being.
Catalogue::Catalogue(std::vector<WindowDescription> windows)
    : windows_(std::move(windows))
{
    if (windows_.empty() || windows_.front().kind != WindowKind::Main) {
        throw std::invalid_argument("the catalogue starts with the main window");
    }
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const int n = KindNumber(windows_[i].kind);
        if (n < 0) {
            throw std::invalid_argument("window kind " + std::to_string(n) + " has no number");
        }
        // Numbers may have gaps and come in any order: if 14 follows 0, the table grows to 15
        // entries and 1 to 13 stay -1 until a window claims them.
        if (static_cast<std::size_t>(n) >= byNumber_.size()) {
            byNumber_.resize(static_cast<std::size_t>(n) + 1, -1);
        }
        int& place = byNumber_[static_cast<std::size_t>(n)];
        if (place != -1) {
            throw std::invalid_argument("window kind " + std::to_string(n) + " is described twice");
        }
        place = static_cast<int>(i);
    }
}

const WindowDescription& Catalogue::Of(WindowKind kind) const
{
    // This check must precede the indexing below: a free number holds -1, which would become a
    // huge index.
    const std::optional<WindowKind> known = KindOfNumber(KindNumber(kind));
    if (!known) {
        throw std::out_of_range("no window kind " + std::to_string(KindNumber(kind)));
    }
    return windows_[static_cast<std::size_t>(byNumber_[KindIndex(kind)])];
}

std::optional<WindowKind> Catalogue::KindOfNumber(int n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= byNumber_.size() || byNumber_[static_cast<std::size_t>(n)] == -1) {
        return std::nullopt;
    }
    return static_cast<WindowKind>(n);
}

WindowLevel Catalogue::LevelOf(WindowKind kind) const
{
    // No parent means the main level, a parent without a parent the first, and anything deeper the
    // second. Of throws if the kind or its parent is not in the catalogue.
    const std::optional<WindowKind> parent = Of(kind).parent;
    if (!parent) {
        return WindowLevel::Main;
    }
    return Of(*parent).parent ? WindowLevel::Second : WindowLevel::First;
}

const WindowDescription* Catalogue::LaunchedBy(int command) const
{
    for (const WindowDescription& window : windows_) {
        if (window.launcher && window.launcher->command == command) {
            // The pointer leads into windows_, so it must not outlive the catalogue.
            return &window;
        }
    }
    return nullptr;
}

const DialogResource* Catalogue::DialogFor(int command) const
{
    for (const WindowDescription& window : windows_) {
        for (const CommandDialog& dialog : window.dialogs) {
            if (dialog.command == command) {
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

const WindowDescription* Catalogue::Named(std::string_view name) const
{
    for (const WindowDescription& window : windows_) {
        // Windows without a tool name are skipped, so an empty name finds nothing.
        if (!window.tool.name.empty() && window.tool.name == name) {
            return &window;
        }
    }
    return nullptr;
}

} // namespace lumostake
