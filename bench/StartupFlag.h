// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumostake::bench {

// The hidden option of the desktop program (and of the minimal Qt program
// it is measured against) that writes "painted" on a line of its own to
// standard output once its main window has first been painted, and then
// ends it with 0.
inline constexpr const char* kQuitAfterFirstPaint = "--quit-after-first-paint";

} // namespace lumostake::bench
