// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/ClientImage.h"

#include <QImage>

namespace lumostake {

// A window's client area image on the desktop: 638 x 440 logical pixels at
// the device pixel ratio, 32-bit RGB, a logical pixel at 96 dots an inch,
// filled with light grey.
QImage NewClientImage(qreal devicePixelRatio = 1.0);

// The pixels of a 32-bit RGB image (QImage::Format_RGB32) for the raster
// context to draw into; std::invalid_argument for another format.
PixelView PixelsOf(QImage& image);

} // namespace lumostake
