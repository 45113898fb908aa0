#pragma once

namespace lumostake::bench {

// The hidden option of the desktop program (and of the minimal Qt program
// it is measured against) that ends it with 0 once its main window has first
// been painted.
inline constexpr const char* kQuitAfterFirstPaint = "--quit-after-first-paint";

} // namespace lumostake::bench
