#pragma once

// The desktop program as the module lumostake-desktop.so that the launcher
// `lumostake` loads: its one exported function runs the program and gives
// its exit status. Just before the program shows its first window it calls
// fontsRead(context), which returns once the launcher has read the font
// configuration.
extern "C" __attribute__((visibility("default"))) int lumostake_desktop_main(
    int argc, char** argv, void (*fontsRead)(void* context), void* context);

namespace lumostake {

// The module's file name, and the function the launcher looks up in it.
inline constexpr const char* kDesktopModuleName = "lumostake-desktop.so";
inline constexpr const char* kDesktopModuleEntry = "lumostake_desktop_main";
using DesktopModuleEntry = int (*)(int argc, char** argv, void (*fontsRead)(void* context), void* context);

} // namespace lumostake
