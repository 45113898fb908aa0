// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/PngPixels.h"

#include <png.h>

namespace lumostake::testing {

// Decodes a PNG held in memory with libpng's simplified API: the header gives the size, the pixels
// are read as 8-bit RGB, and every three bytes become one 0xRRGGBB number. Either step failing
// gives an empty optional.
std::optional<PngPixels> ReadPng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    const std::size_t count = std::size_t{image.width} * image.height;
    std::vector<png_byte> channels(3 * count);
    // Reads the pixels and frees what libpng holds, whether they could be read or not.
    if (png_image_finish_read(&image, nullptr, channels.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    PngPixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgb.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Red ends up highest: the bytes 0x12, 0x34, 0x56 give 0x123456.
        pixels.rgb[i]
            = std::uint32_t{channels[3 * i]} << 16 | std::uint32_t{channels[3 * i + 1]} << 8 | channels[3 * i + 2];
    }
    return pixels;
}

} // namespace lumostake::testing
