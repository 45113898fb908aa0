// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

#include <string_view>

namespace lumostake {

// A picture of the resources (BITMAP_1, TL): an image over its ready pixels,
// opaque pictures as 32-bit RGB, the others with their alpha; a null image for
// another name.
const QImage& Picture(std::string_view name);

// The icon TL of every window.
QIcon ProgramIcon();

} // namespace lumostake
