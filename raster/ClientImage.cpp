// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ClientImage.h"

#include "drawing/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <sys/mman.h>

namespace lumostake {

// Maps the memory of a window's client area at a device pixel ratio, and erases such pixels to
// light grey. The constructor rounds both sides up, so at 1.25 an area of 638 x 440 becomes 798 x
// 550, with no padding between rows.
int DeviceLength(int logical, double ratio)
{
    return static_cast<int>(std::ceil(logical * ratio));
}

void EraseClientPixels(const PixelView& pixels)
{
    const std::uint32_t grey = PixelOf(colors::kLightGrey);
    // Rows without padding are filled as one run; otherwise the words past the width stay
    // untouched.
    if (pixels.stride == pixels.width) {
        std::fill_n(pixels.bits, static_cast<std::ptrdiff_t>(pixels.height) * pixels.stride, grey);
        return;
    }
    for (int y = 0; y < pixels.height; ++y) {
        std::fill_n(pixels.Row(y), pixels.width, grey);
    }
}

ClientImage::ClientImage(double ratio)
    : ratio_(ratio > 0 ? ratio : 1.0)
    , width_(DeviceLength(kClientWidth, ratio_))
    , height_(DeviceLength(kClientHeight, ratio_))
    , bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * sizeof(std::uint32_t))
{
    void* pages = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap reports failure by MAP_FAILED, not by a null pointer.
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    pixels_ = static_cast<std::uint32_t*>(pages);
}

ClientImage::~ClientImage()
{
    ::munmap(pixels_, bytes_);
}

PixelView ClientImage::view() const
{
    return PixelView{pixels_, width_, height_, width_, ratio_};
}

} // namespace lumostake
