// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ScreenFont.h"

#include "raster/GlyphRasterizer.h"

#include <array>
#include <memory>
#include <vector>

namespace lumostake {

namespace embedded {
// Compiled in by the build from LiberationSans-Bold.ttf (fonts-liberation2).
std::span<const std::uint8_t> ViewFontFile();
} // namespace embedded

namespace {

std::array<int, 256> Advances()
{
    std::array<int, 256> advances{};
    for (int c = 0; c < 256; ++c) {
        advances[static_cast<std::size_t>(c)] = CharAdvance(static_cast<unsigned char>(c));
    }
    return advances;
}

// The glyphs of a ratio the build did not prepare, each drawn on first use.
class DrawnGlyphs final : public ViewGlyphs {
public:
    explicit DrawnGlyphs(double ratio)
        : ratio_(ratio)
        , rasterizer_(embedded::ViewFontFile(), ratio, Advances())
        , glyphs_(256 * static_cast<std::size_t>(rasterizer_.phases()))
        , masks_(glyphs_.size())
    {
    }

    double devicePixelRatio() const override { return ratio_; }
    int phases() const override { return rasterizer_.phases(); }
    const GlyphMask& Mask(unsigned char c, int phase) override
    {
        const std::size_t at = static_cast<std::size_t>(phase) * 256 + c;
        std::unique_ptr<RenderedGlyph>& glyph = glyphs_[at];
        GlyphMask& mask = masks_[at];
        if (glyph == nullptr) {
            glyph = std::make_unique<RenderedGlyph>(rasterizer_.Render(c, phase));
            mask = GlyphMask{glyph->left, glyph->top, glyph->width, glyph->height, glyph->coverage};
        }
        return mask;
    }

private:
    double ratio_;
    GlyphRasterizer rasterizer_;
    // 256 a phase; a glyph is drawn the first time it is asked for.
    std::vector<std::unique_ptr<RenderedGlyph>> glyphs_;
    std::vector<GlyphMask> masks_;
};

class Screen final : public ViewFont {
public:
    ViewGlyphs& GlyphsAt(double devicePixelRatio) override
    {
        if (ViewGlyphs* prepared = PreparedGlyphsAt(devicePixelRatio)) {
            return *prepared;
        }
        // A screen of another density, or a zoom of one.
        for (const auto& glyphs : drawn_) {
            if (glyphs->devicePixelRatio() == devicePixelRatio) {
                return *glyphs;
            }
        }
        return *drawn_.emplace_back(std::make_unique<DrawnGlyphs>(devicePixelRatio));
    }

private:
    std::vector<std::unique_ptr<DrawnGlyphs>> drawn_;
};

} // namespace

ViewFont& ScreenFont()
{
    static Screen font;
    return font;
}

} // namespace lumostake
