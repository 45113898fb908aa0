// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumostake {

// The one font of everything the views draw: Liberation Sans Bold, compiled
// into the program, laid out for the views' places. In logical pixels, the
// same at every device pixel ratio:
// - a text line is 16 pixels high: a text drawn at (x, y) fills its opaque box
//   from y to y + 15;
// - digits and capitals stand on y + 13 and reach up to y + 3, ten pixels;
//   descenders go down to y + 15;
// - every character advances by a whole number of pixels, so a text's box
//   is the same at every ratio.
inline constexpr int kTextLineHeight = 16;
inline constexpr int kTextBaseline = 13;
inline constexpr int kCapitalHeight = 10;

// The advance of a character and of a whole text, in logical pixels.
int CharAdvance(unsigned char c);
int TextAdvance(std::string_view chars);

// How much of each device pixel one glyph covers (0..255).
struct GlyphMask {
    // The top-left pixel, from the device pixel the pen stands on and from
    // the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // width * height values, a row after the other.
    std::span<const std::uint8_t> coverage;
};

// The view font's glyphs at one device pixel ratio. At 100 % they are
// hinted to the pixel grid (whole-pixel stems, the capitals exactly ten
// pixels high); at higher ratios they are the smooth outlines, snapped only
// vertically, at the same proportions and within the same advances. A
// logical pixel that starts within a device pixel (at ratio 1.5, every other
// one) has glyphs of their own: one set a phase. Digits and capitals are kept
// between the baseline and the capital height; nothing reaches past the text
// line.
class ViewGlyphs {
public:
    virtual ~ViewGlyphs() = default;
    virtual double devicePixelRatio() const = 0;
    // The positions within a device pixel that glyphs are drawn at.
    virtual int phases() const = 0;
    // The glyph with its pen phase / phases() of a device pixel right of
    // the device pixel it stands on.
    virtual const GlyphMask& Mask(unsigned char c, int phase) = 0;
};

// The view font at the device pixel ratios a program draws its windows at.
class ViewFont {
public:
    virtual ~ViewFont() = default;
    // The glyphs at a ratio, kept as long as the font.
    virtual ViewGlyphs& GlyphsAt(double devicePixelRatio) = 0;
};

// The glyphs drawn when the program was built, at the ratios the desktop
// shows the windows at (1, 1.5, 2 and 3): they are only read. At another
// ratio std::invalid_argument (the desktop program draws the glyphs of a
// screen of another density itself).
ViewFont& PreparedFont();
// Those glyphs at a ratio, or nullptr when the build drew none there.
ViewGlyphs* PreparedGlyphsAt(double devicePixelRatio);

// The glyphs the build drew: a set a device pixel ratio, 256 masks a phase,
// phase after phase, and the advances. Made by raster/MakeGlyphTable.cpp.
struct PreparedGlyphs {
    double devicePixelRatio;
    int phases;
    std::span<const GlyphMask> masks;
};
std::span<const PreparedGlyphs> PreparedGlyphSets();
const std::array<std::uint8_t, 256>& PreparedAdvances();

} // namespace lumostake
