#include "platform/ViewFont.h"

#include "platform/GlyphRasterizer.h"

#include <vector>

namespace lumostake {

namespace embedded {
// Compiled in by the build from LiberationSans-Bold.ttf (fonts-liberation2).
std::span<const std::uint8_t> ViewFontFile();
} // namespace embedded

int CharAdvance(unsigned char c)
{
    return PreparedAdvances()[c];
}

int TextAdvance(std::string_view chars)
{
    int advance = 0;
    for (char c : chars) {
        advance += CharAdvance(static_cast<unsigned char>(c));
    }
    return advance;
}

// The glyphs of a ratio the build did not prepare, each drawn on first use.
struct ViewGlyphs::Drawn {
    Drawn(double ratio, int phases)
        : rasterizer(embedded::ViewFontFile(), ratio,
            [] {
                std::array<int, 256> advances{};
                for (int c = 0; c < 256; ++c) {
                    advances[static_cast<std::size_t>(c)] = CharAdvance(static_cast<unsigned char>(c));
                }
                return advances;
            }())
        , glyphs(256 * static_cast<std::size_t>(phases))
        , masks(glyphs.size())
    {
    }

    GlyphRasterizer rasterizer;
    // 256 a phase; a glyph is drawn the first time it is asked for.
    std::vector<std::unique_ptr<RenderedGlyph>> glyphs;
    std::vector<GlyphMask> masks;
};

ViewGlyphs::ViewGlyphs(double devicePixelRatio)
    : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
    , phases_(GlyphPhasesOf(ratio_))
{
    for (const PreparedGlyphs& set : PreparedGlyphSets()) {
        if (set.devicePixelRatio == ratio_) {
            prepared_ = set.masks;
            return;
        }
    }
    drawn_ = std::make_unique<Drawn>(ratio_, phases_);
}

ViewGlyphs::~ViewGlyphs() = default;

const GlyphMask& ViewGlyphs::Mask(unsigned char c, int phase)
{
    const std::size_t at = static_cast<std::size_t>(phase) * 256 + c;
    if (!prepared_.empty()) {
        return prepared_[at];
    }
    std::unique_ptr<RenderedGlyph>& glyph = drawn_->glyphs[at];
    GlyphMask& mask = drawn_->masks[at];
    if (glyph == nullptr) {
        glyph = std::make_unique<RenderedGlyph>(drawn_->rasterizer.Render(c, phase));
        mask = GlyphMask{glyph->left, glyph->top, glyph->width, glyph->height, glyph->coverage};
    }
    return mask;
}

ViewGlyphs& ViewGlyphsAt(double devicePixelRatio)
{
    // One a screen density and zoom the windows have been shown at.
    static std::vector<std::unique_ptr<ViewGlyphs>> sets;
    for (const auto& glyphs : sets) {
        if (glyphs->devicePixelRatio() == devicePixelRatio) {
            return *glyphs;
        }
    }
    return *sets.emplace_back(std::make_unique<ViewGlyphs>(devicePixelRatio));
}

} // namespace lumostake
