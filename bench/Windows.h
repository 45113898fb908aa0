// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks that run the program on a host of their own share: the
// host's and the store's parts that do nothing, and the windows opened the
// way a user opens them.

#include "app/Host.h"
#include "app/Program.h"
#include "app/Store.h"

#include <optional>
#include <string>

namespace lumostake::bench {

// A host whose windows only paint: no window is taken down, no menu item
// greyed, no dialog shown and no quitting done on the screen.
class PaintingHost : public Host {
public:
    void DestroyWindow(WindowKind /*kind*/) override { }
    void SetMenuItemEnabled(WindowKind /*kind*/, int /*id*/, bool /*enabled*/) override { }
    void RunDialog(WindowKind /*owner*/, const DialogResource& /*dialog*/) override { }
    void Quit(int /*code*/) override { }
};

// Saves are refused: a benchmark writes no store.
class NoStore final : public Store {
public:
    Opened Open() override { return {}; }
    std::optional<std::string> Write(const DrawHistory& /*history*/) override { return "not in a benchmark"; }
};

// The date window below a second-level window; nothing for the others.
std::optional<WindowKind> DateWindowBelow(WindowKind kind);

// "N", the kind's number, for messages.
std::string KindText(WindowKind kind);

// A press of button id of window kind, or a choice of its menu item id (the
// main window's "Tools" items open windows as its launcher buttons do);
// throws when the window has neither.
void Press(Program& program, WindowKind kind, int id);

// Opens window kind above the main window as a user does: its launcher, and
// for a second-level window the launcher of the date window below it and
// the date window's button that opens it. Throws when it does not open.
void OpenAsUser(Program& program, WindowKind kind);

} // namespace lumostake::bench
