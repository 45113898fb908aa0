#pragma once

#include "app/DrawContext.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>

class QPainter;

namespace lumostake {

// The client area every view draws on.
inline constexpr int kClientWidth = 638;
inline constexpr int kClientHeight = 440;

// A client area image of 638 x 440 logical pixels at the device pixel ratio,
// filled with light grey.
QImage NewClientImage(qreal devicePixelRatio = 1.0);
// Fills the image with light grey, as a window's background is erased.
void EraseClientImage(QImage& image);

// The colour of a 0xBBGGRR value.
QColor ToQColor(Color color);

// Draws on a painter already begun on a client image, pixel for pixel as the
// views expect: lines without their end point, crisp (not antialiased) lines
// and frames, opaque text in the view font at its top-left point.
class PainterContext final : public DrawContext {
public:
    explicit PainterContext(QPainter& painter);
    ~PainterContext() override;
    PainterContext(const PainterContext&) = delete;
    PainterContext& operator=(const PainterContext&) = delete;

    void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) override;
    void FillFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void DrawFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void SetTextColor(Color color) override { textColor_ = ToQColor(color); }
    void SetTextBackground(Color color) override { textBackground_ = ToQColor(color); }
    void DrawText(int x, int y, std::string_view chars) override;
    void DrawBitmap(std::string_view name, int x, int y) override;

private:
    // A one-pixel line stepped pixel by pixel; a dotted one alternates the
    // colour with the background colour, as an opaque styled pen does.
    void ThinLine(int x1, int y1, int x2, int y2, bool dotted, const QColor& color);
    void WideLine(int x1, int y1, int x2, int y2, int width, const QColor& color);

    QPainter& painter_;
    QFontMetricsF metrics_;
    int ascent_;
    int cellHeight_;
    QColor textColor_;
    QColor textBackground_;
};

} // namespace lumostake
