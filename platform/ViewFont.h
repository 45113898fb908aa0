#pragma once

#include <QFont>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumostake {

// The one font of everything the views draw: DejaVu Sans Mono, compiled into
// the program, 10 pixels high with unhinted advances (6 pixels a character,
// 11 pixels a line), so that it looks the same on every machine. Needs the
// application object.
const QFont& ViewFont();

// How much of each device pixel one glyph covers (0..255), as the font
// engine draws it antialiased in the view font.
struct GlyphMask {
    // The top-left pixel, from the whole device pixel the pen stands on and
    // from the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // width * height values, a row after the other.
    std::vector<std::uint8_t> coverage;

    bool operator==(const GlyphMask&) const = default;
};

// The view font at one device pixel ratio, measured once and each glyph drawn
// once, so that a text is only copied: the character advances (logical
// pixels, exact multiples of 1/64 like the font engine's own, so that a
// text's advance is their sum), the line's ascent and height, and a mask of
// every Latin-1 character for each pen position within a device pixel that
// the engine tells apart (unhinted glyphs stand on fractional positions).
// For the thread of the application object.
class ViewGlyphs {
public:
    // The pen positions within a device pixel, in 64ths as the font engine
    // keeps them.
    static constexpr int kPositions = 64;

    explicit ViewGlyphs(qreal devicePixelRatio);

    qreal devicePixelRatio() const { return ratio_; }
    int ascent() const { return ascent_; }
    int height() const { return height_; }
    double Advance(unsigned char c);
    // The glyph drawn with the pen position / kPositions of a device pixel
    // right of a whole pixel.
    const GlyphMask& Mask(unsigned char c, int position);

private:
    qreal ratio_;
    int ascent_;
    int height_;
    // Negative until measured.
    std::array<double, 256> advances_;
    // The pen positions the engine draws every glyph alike at form a group
    // (it rounds them to a few); a glyph is drawn once a group, at the
    // group's first position.
    std::array<int, kPositions> group_;
    std::vector<int> groupPosition_;
    // 256 a group; empty until drawn.
    std::vector<std::unique_ptr<GlyphMask>> masks_;
};

// The glyphs at a device pixel ratio, kept to the end of the program.
ViewGlyphs& ViewGlyphsAt(qreal devicePixelRatio);

} // namespace lumostake
