#pragma once

#include <QIcon>
#include <QImage>

#include <string_view>

namespace lumostake {

// A picture of the resources (BITMAP_1, TL) decoded once; a null image for
// another name.
const QImage& Picture(std::string_view name);

// The icon TL of every window.
QIcon ProgramIcon();

} // namespace lumostake
