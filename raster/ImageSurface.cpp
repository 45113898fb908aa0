// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ImageSurface.h"

namespace lumostake {

// Keeps a stack of drawing contexts over one image. A paint or an outer routine fetches the pixels
// anew, a routine inside a paint draws on those already fetched, and every Begin needs its own
// End.
ImageSurface::ImageSurface(Pixels pixels, ViewFont& font, Drawn drawn)
    : pixels_(std::move(pixels))
    , font_(font)
    , drawn_(std::move(drawn))
{
}

ImageSurface::ImageSurface(const ClientImage& image)
    : ImageSurface([&image] { return image.view(); }, PreparedFont())
{
}

ImageSurface::~ImageSurface() = default;

DrawContext& ImageSurface::Push(const PixelView& pixels, const std::optional<Rect>& clip)
{
    return *open_.emplace_back(std::make_unique<RasterContext>(pixels, clip, font_));
}

DrawContext& ImageSurface::BeginPaint(const std::optional<Rect>& clip)
{
    drawing_ = pixels_();
    if (!clip) {
        EraseClientPixels(drawing_);
    }
    area_ = clip;
    return Push(drawing_, clip);
}

DrawContext& ImageSurface::BeginRoutine(int /*n*/)
{
    drawing_ = pixels_();
    area_.reset();
    return Push(drawing_, std::nullopt);
}

DrawContext& ImageSurface::BeginRoutineInPaint(int /*n*/)
{
    // The routine draws outside the paint's clip too.
    area_.reset();
    return Push(drawing_, std::nullopt);
}

void ImageSurface::End()
{
    open_.pop_back();
    // Only the End that empties the stack reports. A routine inside a paint has reset area_ by
    // then, so that paint reports the whole image.
    if (open_.empty() && drawn_) {
        drawn_(area_);
    }
}

} // namespace lumostake
