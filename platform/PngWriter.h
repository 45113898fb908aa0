#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumostake {

// The image as the bytes of a PNG file: eight-bit RGB without alpha, its
// pixels exactly, and its resolution; written by libpng with fast
// compression (zlib's fastest level after the "up" filter, which suits
// pictures whose rows repeat each other). Images of another format than
// 32-bit RGB are converted first. Nothing for a null image.
std::optional<std::vector<std::uint8_t>> EncodePng(const QImage& image);

} // namespace lumostake
