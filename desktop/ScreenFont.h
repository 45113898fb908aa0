// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/ViewFont.h"

namespace lumostake {

// The view font as the desktop program draws it, at the device pixel ratio
// of any screen and zoom: the glyphs the build prepared at its ratios, and at
// any other (a screen of another density) each glyph drawn by the font
// engine when it is first needed. For one thread.
ViewFont& ScreenFont();

} // namespace lumostake
