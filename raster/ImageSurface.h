// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "raster/ClientImage.h"
#include "raster/RasterContext.h"
#include "raster/ViewFont.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumostake {

// A window's client area as a backing image: every paint and internal
// routine draws into the image's pixels through a drawing context of its
// own, a whole paint erasing them first; a routine inside a paint draws with
// the paint's clip lifted. A widget only shows the image.
class ImageSurface final : public WindowSurface {
public:
    // The image's pixels as they are now, asked for at every paint and
    // routine outside a paint (a window's image is made anew at another pixel
    // ratio).
    using Pixels = std::function<PixelView()>;
    // Told, when a paint or a routine outside any paint has ended, the part
    // of the image it drew: its clip, or the whole image.
    using Drawn = std::function<void(const std::optional<Rect>& area)>;

    ImageSurface(Pixels pixels, ViewFont& font, Drawn drawn = nullptr);
    // On an image of its own, in the font the build prepared.
    explicit ImageSurface(const ClientImage& image);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
    DrawContext& BeginRoutine(int n) override;
    DrawContext& BeginRoutineInPaint(int n) override;
    void End() override;

private:
    DrawContext& Push(const PixelView& pixels, const std::optional<Rect>& clip);

    Pixels pixels_;
    ViewFont& font_;
    Drawn drawn_;
    // The paint and the routines begun and not ended, outermost first, and
    // the pixels the outermost draws on.
    std::vector<std::unique_ptr<RasterContext>> open_;
    PixelView drawing_;
    // What the outermost paint or routine draws in: its clip, or everywhere.
    std::optional<Rect> area_;
};

} // namespace lumostake
