// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Windows.h"

#include "app/WindowDescription.h"
#include "resources/Commands.h"
#include "views/Catalogue.h"

#include <stdexcept>

namespace lumostake::bench {

std::optional<WindowKind> DateWindowBelow(WindowKind kind)
{
    return AllWindows().LevelOf(kind) == WindowLevel::Second ? AllWindows().Of(kind).parent : std::nullopt;
}

std::string KindText(WindowKind kind)
{
    return std::to_string(KindNumber(kind));
}

void Press(Program& program, WindowKind kind, int id)
{
    // The menu is tried only when no button took the id, so one call never triggers both.
    if (!program.PressButton(kind, id) && !program.ChooseMenuItem(kind, id)) {
        throw std::logic_error("window kind " + KindText(kind) + " has no button or item " + std::to_string(id));
    }
}

void OpenAsUser(Program& program, WindowKind kind)
{
    const Catalogue& windows = AllWindows();
    if (const std::optional<WindowKind> below = DateWindowBelow(kind)) {
        // A second-level window is reached in two steps: the main window's launcher opens the date
        // window, whose own button then opens the window asked for. The order matters because the
        // second press goes to the date window.
        Press(program, WindowKind::Main, windows.Of(*below).launcher->command);
        Press(program, *below, command::kOpenSecondLevel);
    } else if (kind != WindowKind::Main) {
        Press(program, WindowKind::Main, windows.Of(kind).launcher->command);
    }
    // For the main window nothing was pressed, so this requires it to be active already.
    if (program.state().activeKind != kind) {
        throw std::logic_error("window kind " + KindText(kind) + " did not open");
    }
}

} // namespace lumostake::bench
