// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/PngWriter.h"

#include <png.h>

#include <bit>
#include <cmath>
#include <csetjmp>

namespace lumostake {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

void NoFlush(png_structp /*png*/)
{
}

// libpng reports an error by a jump back to the point set before the first
// call; everything that lives across it is made before that point.
bool Encode(const PixelView& pixels, std::vector<std::uint8_t>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &Append, &NoFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
        PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A logical pixel at 96 dots an inch.
    const auto dotsPerMeter = static_cast<png_uint_32>(std::lround(96 / 0.0254 * pixels.ratio));
    png_set_pHYs(png, info, dotsPerMeter, dotsPerMeter, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // A pixel of 32-bit RGB is one word 0xFFRRGGBB: in memory blue, green,
    // red and the byte that is dropped, on a big-endian machine the other
    // way round.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_set_bgr(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < pixels.height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.Row(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const PixelView& pixels)
{
    if (pixels.bits == nullptr || pixels.width <= 0 || pixels.height <= 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // About a tenth of the pixels' bytes for the views' pictures.
    bytes.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) / 4 + 1024);
    if (!Encode(pixels, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace lumostake
