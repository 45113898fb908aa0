// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/ClientImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumostake {

// The pixels as the bytes of a PNG file: eight-bit RGB without alpha, the
// pixels exactly, and the resolution of a logical pixel at 96 dots an inch;
// written by libpng with fast compression (zlib's fastest level after the
// "up" filter, which suits pictures whose rows repeat each other). Nothing
// when there are no pixels or libpng fails.
std::optional<std::vector<std::uint8_t>> EncodePng(const PixelView& pixels);

} // namespace lumostake
