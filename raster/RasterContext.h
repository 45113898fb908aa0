// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "drawing/DrawContext.h"
#include "raster/ClientImage.h"
#include "raster/ViewFont.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumostake {

// Draws into a client area's pixels, pixel for pixel as the views expect:
// lines without their end point, crisp (not antialiased) lines and frames,
// opaque text in the view font at its top-left point, one text line (16
// pixels) high, pictures copied as they are. Everything is written straight
// into the scan lines (a logical pixel is a block of device pixels at the
// pixels' ratio), inside the clip when there is one (logical pixels
// [left, right) x [top, bottom)). A text leaves alone the ink of the texts
// drawn before it at other points by the same context: its opaque box and
// its glyphs go around it.
class RasterContext final : public DrawContext {
public:
    RasterContext(const PixelView& pixels, const std::optional<Rect>& clip, ViewFont& font);
    RasterContext(const RasterContext&) = delete;
    RasterContext& operator=(const RasterContext&) = delete;
    ~RasterContext() override = default;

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
    std::uint32_t* Row(int y) const { return pixels_.Row(y); }
    // The part of the box inside the clip.
    void FillDevice(const Box& box, std::uint32_t pixel);
    // Logical pixels [left, right) x [top, bottom).
    void FillLogical(int left, int top, int right, int bottom, std::uint32_t pixel);
    // A one-pixel line stepped pixel by pixel; a dotted one alternates the
    // colour with the background colour, as an opaque styled pen does.
    void ThinLine(int x1, int y1, int x2, int y2, bool dotted, std::uint32_t pixel);
    void WideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel);
    void SlopedWideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel);
    // The ink of the earlier texts elsewhere that a text at (x, y) with the
    // box meets.
    std::vector<Box> KeptInk(const Box& box, int x, int y) const;
    // The text's opaque box, but for that ink.
    void FillBackground(const Box& box, const std::vector<Box>& kept);
    // The glyph in the text colour over what is there, its pen at device
    // pixel (x, baseline), only the part within the box and outside the kept
    // ink.
    void BlendGlyph(const GlyphMask& mask, int x, int baseline, const Box& within, const std::vector<Box>& kept);

    PixelView pixels_;
    ViewFont& font_;
    double ratio_;
    // The ratio when it is a whole number, else 0.
    int scale_;
    // The clip in device pixels inside the image; the whole image when there
    // is none.
    Box clip_;
    // The view font at the image's ratio, from the first text on.
    ViewGlyphs* glyphs_ = nullptr;
    // Where each text drawn so far put its ink (device pixels), and its point.
    struct Inked {
        int x = 0;
        int y = 0;
        Box ink;
    };
    std::vector<Inked> inked_;
    std::uint32_t textColor_;
    std::uint32_t textBackground_;
};

} // namespace lumostake
