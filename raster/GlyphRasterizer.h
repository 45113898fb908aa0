// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lumostake {

// The view font's glyphs drawn by FreeType: what the build prepares for the
// program's pixel ratios, and what the program draws itself at any other.
// Uses no toolkit.

// Logical pixels a character advances, measured from the font's outlines.
std::array<int, 256> MeasureAdvances(std::span<const std::uint8_t> font);

// The positions within a device pixel that glyphs are drawn at, at a ratio:
// one at a whole ratio, two at a half (1.5), four at any other.
int GlyphPhasesOf(double devicePixelRatio);

// How much of each device pixel one glyph covers (0..255), with its own
// storage.
struct RenderedGlyph {
    // The top-left pixel, from the device pixel the pen stands on and from
    // the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // width * height values, a row after the other.
    std::vector<std::uint8_t> coverage;
};

// The glyphs at one device pixel ratio. At 100 % they are hinted to the
// pixel grid (whole-pixel stems, the capitals exactly ten pixels high); at
// higher ratios they are the smooth outlines, snapped only vertically, at
// the same proportions and centred in the same whole-pixel advances. Digits
// and capitals are kept between the baseline and the capital height;
// nothing reaches past the text line. For one thread.
class GlyphRasterizer {
public:
    // The font's bytes must outlive the rasterizer.
    GlyphRasterizer(std::span<const std::uint8_t> font, double devicePixelRatio, const std::array<int, 256>& advances);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    int phases() const { return phases_; }
    // The glyph with its pen phase / phases() of a device pixel right of the
    // device pixel it stands on; no pixels for a character without ink.
    RenderedGlyph Render(unsigned char c, int phase) const;

private:
    struct Face;

    double ratio_;
    int phases_;
    std::array<int, 256> advances_;
    std::unique_ptr<Face> face_;
};

} // namespace lumostake
