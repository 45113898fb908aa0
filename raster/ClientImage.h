// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/DrawContext.h"

#include <cstddef>
#include <cstdint>

namespace lumostake {

// The pixels of a client area as the views are drawn into them: one 32-bit
// word a pixel, 0xFFRRGGBB (the toolkit's 32-bit RGB), rows stride words
// apart, a logical pixel ratio device pixels wide and high. It does not own
// them.
struct PixelView {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    double ratio = 1.0;

    std::uint32_t* Row(int y) const { return bits + y * stride; }
};

// The device pixels across a logical length at a ratio: the whole number at
// or above it.
int DeviceLength(int logical, double ratio);

// The pixel word of a 0xBBGGRR colour.
constexpr std::uint32_t PixelOf(std::uint32_t color)
{
    return 0xFF000000U | (color & 0xFFU) << 16 | (color & 0xFF00U) | (color >> 16 & 0xFFU);
}

// Fills the pixels with light grey, as a window's background is erased.
void EraseClientPixels(const PixelView& pixels);

// A window's client area as an image of its own: 638 x 440 logical pixels at
// a device pixel ratio. Its pixels are what they happen to be until the
// window's first whole paint erases them (the program paints every new
// window whole before anything shows it). Its pages are given by the system
// at once, in one call, rather than one fault a page in the first paint.
class ClientImage {
public:
    explicit ClientImage(double ratio = 1.0);
    ~ClientImage();
    ClientImage(const ClientImage&) = delete;
    ClientImage& operator=(const ClientImage&) = delete;

    PixelView view() const;
    double ratio() const { return ratio_; }

private:
    double ratio_;
    int width_;
    int height_;
    std::size_t bytes_;
    std::uint32_t* pixels_ = nullptr;
};

} // namespace lumostake
