#pragma once

#include "app/Host.h"
#include "platform/PainterContext.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumostake {

// A window's client area as a backing image: every paint and internal
// routine draws into the image through a painter of its own, and a routine
// inside a paint through the paint's painter with its clip lifted. A widget
// only shows the image.
class ImageSurface final : public WindowSurface {
public:
    // Told, when a paint or a routine outside any paint has ended, the part
    // of the image it drew: its clip, or the whole image.
    using Drawn = std::function<void(const std::optional<Rect>& area)>;

    explicit ImageSurface(QImage& image, Drawn drawn = nullptr);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
    DrawContext& BeginRoutine(int n) override;
    DrawContext& BeginRoutineInPaint(int n) override;
    void End() override;

private:
    struct Open {
        // Its own painter; none for a routine that shares the paint's.
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<PainterContext> context;
    };

    DrawContext& Push(std::unique_ptr<QPainter> painter, QPainter& drawing);

    QImage& image_;
    Drawn drawn_;
    std::vector<Open> open_;
    // What the outermost paint or routine draws in: its clip, or everywhere.
    std::optional<Rect> area_;
};

} // namespace lumostake
