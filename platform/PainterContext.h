#pragma once

#include "drawing/DrawContext.h"
#include "platform/ViewFont.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <vector>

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
// and frames, opaque text in the view font at its top-left point, one text
// line (16 pixels) high. Everything but the pictures is written straight into
// the image's scan lines (a logical pixel is a block of device pixels at the
// image's ratio), inside the clip the painter has when the context is made;
// the painter itself has no transformation (the hosts set none). A text
// leaves alone the ink of the texts drawn before it at other points by the
// same context: its opaque box and its glyphs go around it.
class PainterContext final : public DrawContext {
public:
    explicit PainterContext(QPainter& painter);
    PainterContext(const PainterContext&) = delete;
    PainterContext& operator=(const PainterContext&) = delete;
    ~PainterContext() override = default;

    void DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) override;
    void FillFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void DrawFrame(int left, int top, int right, int bottom, int width, Color color) override;
    void SetTextColor(Color color) override;
    void SetTextBackground(Color color) override;
    void DrawText(int x, int y, std::string_view chars) override;
    void DrawBitmap(std::string_view name, int x, int y) override;

private:
    // Device pixels [left, right) x [top, bottom).
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // Device pixels [from, to).
    struct Span {
        int from;
        int to;
    };

    // A device coordinate far enough outside any image to stand for any
    // point beyond it, and within reach of int arithmetic.
    static constexpr int kFar = 1 << 30;

    // The whole number at or below v, or above it, within kFar (std::floor
    // and std::ceil without the library call).
    static int FloorOf(double v);
    static int CeilOf(double v);
    // The device pixel edge of a logical coordinate.
    int Device(double logical) const;
    int Device(int logical) const
    {
        if (scale_ == 0) {
            return Device(static_cast<double>(logical));
        }
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(logical) * scale_, -kFar, kFar));
    }
    // The device pixels a pen of the width covers across a line through the
    // centre of logical pixel p: those whose centre lies past the pen's near
    // edge and not past its far edge, as the raster engine fills a stroke.
    Span Across(int p, int width) const;
    // Along a line from p to q: its round ends reach half the width beyond
    // both, the pixels on their very edge left out.
    Span Along(int p, int q, int width) const;
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
    // The part of the box inside the clip, one rectangle after the other.
    void FillDevice(const Box& box, QRgb pixel);
    // Logical pixels [left, right) x [top, bottom).
    void FillLogical(int left, int top, int right, int bottom, QRgb pixel);
    // A one-pixel line stepped pixel by pixel; a dotted one alternates the
    // colour with the background colour, as an opaque styled pen does.
    void ThinLine(int x1, int y1, int x2, int y2, bool dotted, QRgb pixel);
    void WideLine(int x1, int y1, int x2, int y2, int width, QRgb pixel);
    void SlopedWideLine(int x1, int y1, int x2, int y2, int width, QRgb pixel);
    // The ink of the earlier texts elsewhere that a text at (x, y) with the
    // box meets.
    std::vector<Box> KeptInk(const Box& box, int x, int y) const;
    // The text's opaque box, but for that ink.
    void FillBackground(const Box& box, const std::vector<Box>& kept);
    // The glyph in the text colour over what is there, its pen at device
    // pixel (x, baseline), only the part within the box and outside the kept
    // ink.
    void BlendGlyph(const GlyphMask& mask, int x, int baseline, const Box& within, const std::vector<Box>& kept);

    QPainter& painter_;
    uchar* bits_;
    qsizetype bytesPerLine_;
    double ratio_;
    // The ratio when it is a whole number, else 0.
    int scale_;
    // The painter's clip in device pixels inside the image, rectangles that do
    // not overlap; the whole image when it has none.
    std::vector<Box> clip_;
    Box clipBounds_;
    // The view font at the image's ratio, from the first text on.
    ViewGlyphs* glyphs_ = nullptr;
    // Where each text drawn so far put its ink (device pixels), and its point.
    struct Inked {
        int x = 0;
        int y = 0;
        Box ink;
    };
    std::vector<Inked> inked_;
    QRgb textColor_;
    QRgb textBackground_;
};

} // namespace lumostake
