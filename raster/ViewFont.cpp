// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ViewFont.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lumostake {

namespace {

// One set of glyphs the build drew, only read.
class PreparedSet final : public ViewGlyphs {
public:
    explicit PreparedSet(const PreparedGlyphs& set)
        : set_(set)
    {
    }
    double devicePixelRatio() const override { return set_.devicePixelRatio; }
    int phases() const override { return set_.phases; }
    const GlyphMask& Mask(unsigned char c, int phase) override
    {
        // The masks lie phase after phase, 256 to a phase: phase 1 and character 65 give index 1 *
        // 256 + 65 = 321. Nothing is checked here, so phase has to be from 0 to phases() - 1.
        return set_.masks[static_cast<std::size_t>(phase) * 256 + c];
    }

private:
    PreparedGlyphs set_;
};

std::vector<PreparedSet>& PreparedSets()
{
    // Filled once, on the first call, and not resized afterwards: PreparedGlyphsAt hands out
    // pointers to the elements, and a reallocation would leave them dangling.
    static std::vector<PreparedSet> sets = [] {
        std::vector<PreparedSet> made;
        for (const PreparedGlyphs& set : PreparedGlyphSets()) {
            made.emplace_back(set);
        }
        return made;
    }();
    return sets;
}

class Prepared final : public ViewFont {
public:
    ViewGlyphs& GlyphsAt(double devicePixelRatio) override
    {
        if (ViewGlyphs* glyphs = PreparedGlyphsAt(devicePixelRatio)) {
            return *glyphs;
        }
        throw std::invalid_argument(
            "the view font's glyphs were not prepared at the pixel ratio " + std::to_string(devicePixelRatio));
    }
};

} // namespace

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

ViewGlyphs* PreparedGlyphsAt(double devicePixelRatio)
{
    for (PreparedSet& set : PreparedSets()) {
        // The ratios are compared exactly, with no tolerance: 1.5 finds the set made for 1.5,
        // while 1.4999 finds none, and Prepared::GlyphsAt turns that nullptr into an exception.
        if (set.devicePixelRatio() == devicePixelRatio) {
            return &set;
        }
    }
    return nullptr;
}

ViewFont& PreparedFont()
{
    static Prepared font;
    return font;
}

} // namespace lumostake
