// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumostake {

// The desktop program lumostake: one copy per user (a second start brings
// the running copy to the front and ends with 0; when the running copy does
// not answer, or without any instance lock, the program says so and ends
// with 1), the main window and the message
// loop; its exit status. A hidden option for the start-up benchmark,
// --quit-after-first-paint, ends it with 0 once the main window has first
// been shown.
int RunDesktopProgram(int argc, char** argv);

} // namespace lumostake
