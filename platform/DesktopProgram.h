#pragma once

#include <functional>

namespace lumostake {

// The desktop program lumostake: one copy per user (a second start brings
// the running copy to the front and ends with 0; when the running copy does
// not answer, or without any instance lock, the program says so and ends
// with 1), the main window and the message
// loop; its exit status. A hidden option for the start-up benchmark,
// --quit-after-first-paint, ends it with 0 once the main window has first
// been shown. fontsRead returns once the font configuration, read ahead by
// the launcher, is read: the program calls it just before it shows its
// first window.
int RunDesktopProgram(int argc, char** argv, const std::function<void()>& fontsRead);

} // namespace lumostake
