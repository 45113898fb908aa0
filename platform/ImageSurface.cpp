/*
 * Hands out draw contexts on one image and keeps them on a stack, so each Begin call needs its own
 * End, innermost first. When the last one ends, the callback gets the area drawn, where no value
 * means the whole image.
 */
#include "platform/ImageSurface.h"

namespace lumostake {

ImageSurface::ImageSurface(QImage& image, Drawn drawn)
    : image_(image)
    , drawn_(std::move(drawn))
{
}

ImageSurface::~ImageSurface() = default;

DrawContext& ImageSurface::Push(std::unique_ptr<QPainter> painter, QPainter& drawing)
{
    auto context = std::make_unique<PainterContext>(drawing);
    DrawContext& dc = *context;
    open_.push_back(Open{std::move(painter), std::move(context)});
    return dc;
}

DrawContext& ImageSurface::BeginPaint(const std::optional<Rect>& clip)
{
    if (!clip) {
        EraseClientImage(image_);
    }
    auto painter = std::make_unique<QPainter>(&image_);
    if (clip) {
        painter->setClipRect(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    }
    area_ = clip;
    QPainter& drawing = *painter;
    return Push(std::move(painter), drawing);
}

DrawContext& ImageSurface::BeginRoutine(int /*n*/)
{
    auto painter = std::make_unique<QPainter>(&image_);
    area_.reset();
    QPainter& drawing = *painter;
    return Push(std::move(painter), drawing);
}

DrawContext& ImageSurface::BeginRoutineInPaint(int /*n*/)
{
    // The top entry must own its painter; the routine borrows it, so its own entry holds none.
    QPainter& paint = *open_.back().painter;
    paint.save();
    paint.setClipping(false);
    // The routine draws outside the paint's clip too.
    area_.reset();
    return Push(nullptr, paint);
}

void ImageSurface::End()
{
    // Popped first, so that for a borrowed painter the top entry is again the paint to restore.
    Open ended = std::move(open_.back());
    open_.pop_back();
    ended.context.reset();
    if (ended.painter) {
        ended.painter->end();
    } else {
        open_.back().painter->restore();
    }
    // The painter has ended by now, so the callback can use the image freely.
    if (open_.empty() && drawn_) {
        drawn_(area_);
    }
}

} // namespace lumostake
