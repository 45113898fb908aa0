#include "raster/ClientImage.h"

#include "drawing/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace lumostake {

int DeviceLength(int logical, double ratio)
{
    return static_cast<int>(std::ceil(logical * ratio));
}

void EraseClientPixels(const PixelView& pixels)
{
    const std::uint32_t grey = PixelOf(colors::kLightGrey);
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
    , pixels_(std::make_unique_for_overwrite<std::uint32_t[]>(
          static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)))
{
}

PixelView ClientImage::view() const
{
    return PixelView{pixels_.get(), width_, height_, width_, ratio_};
}

} // namespace lumostake
