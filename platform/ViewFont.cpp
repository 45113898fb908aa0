#include "platform/ViewFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace lumostake {

namespace embedded {
// Compiled in by the build from LiberationSans-Bold.ttf (fonts-liberation2).
std::span<const std::uint8_t> ViewFontFile();
} // namespace embedded

namespace {

// The font's size in logical pixels: 13 across, 14 up, so that its capitals,
// 0.716 of the height, are ten pixels high at the width of a 13-pixel face.
constexpr double kEmWidth = 13.0;
constexpr double kEmHeight = 14.0;

FT_Library Library()
{
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            throw std::runtime_error("the font engine cannot start");
        }
        return made;
    }();
    return library;
}

FT_Face NewFace()
{
    const auto bytes = embedded::ViewFontFile();
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        throw std::runtime_error("the view font cannot be read");
    }
    return face;
}

// The glyph of a Latin-1 character (its code is its Unicode code point).
FT_UInt GlyphIndex(FT_Face face, unsigned char c)
{
    return FT_Get_Char_Index(face, c);
}

std::array<int, 256> MeasureAdvances()
{
    FT_Face face = NewFace();
    std::array<int, 256> advances{};
    for (int c = 0; c < 256; ++c) {
        FT_Fixed units = 0;
        FT_Get_Advance(face, GlyphIndex(face, static_cast<unsigned char>(c)), FT_LOAD_NO_SCALE, &units);
        advances[static_cast<std::size_t>(c)]
            = static_cast<int>(std::lround(static_cast<double>(units) * kEmWidth / face->units_per_EM));
    }
    FT_Done_Face(face);
    return advances;
}

const std::array<int, 256>& Advances()
{
    static const std::array<int, 256> advances = MeasureAdvances();
    return advances;
}

bool IsDigitOrCapital(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

int PhasesOf(double ratio)
{
    if (ratio == std::floor(ratio)) {
        return 1;
    }
    if (2 * ratio == std::floor(2 * ratio)) {
        return 2;
    }
    return 4;
}

} // namespace

int CharAdvance(unsigned char c)
{
    return Advances()[c];
}

int TextAdvance(std::string_view chars)
{
    int advance = 0;
    for (char c : chars) {
        advance += CharAdvance(static_cast<unsigned char>(c));
    }
    return advance;
}

struct ViewGlyphs::Engine {
    FT_Face face = nullptr;
    ~Engine() { FT_Done_Face(face); }
};

ViewGlyphs::ViewGlyphs(double devicePixelRatio)
    : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
    , phases_(PhasesOf(ratio_))
    , engine_(std::make_unique<Engine>())
    , masks_(256 * static_cast<std::size_t>(phases_))
{
    engine_->face = NewFace();
    FT_Set_Char_Size(engine_->face, std::lround(kEmWidth * ratio_ * 64), std::lround(kEmHeight * ratio_ * 64), 72, 72);
}

ViewGlyphs::~ViewGlyphs() = default;

const GlyphMask& ViewGlyphs::Mask(unsigned char c, int phase)
{
    std::unique_ptr<GlyphMask>& mask = masks_[static_cast<std::size_t>(phase) * 256 + c];
    if (mask == nullptr) {
        mask = std::make_unique<GlyphMask>(Render(c, phase));
    }
    return *mask;
}

GlyphMask ViewGlyphs::Render(unsigned char c, int phase) const
{
    FT_Face face = engine_->face;
    // At 100 % the hinter fits stems and heights to whole pixels; above it
    // only the heights, so that the outlines stay smooth.
    const bool grid = ratio_ == 1.0;
    const FT_Int32 flags = FT_LOAD_FORCE_AUTOHINT | (grid ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, GlyphIndex(face, c), flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return {};
    }
    FT_GlyphSlot slot = face->glyph;
    // The glyph centred in its whole-pixel advance; at 100 % by whole pixels.
    const FT_Pos cell = static_cast<FT_Pos>(std::lround(CharAdvance(c) * ratio_ * 64));
    FT_Pos shift = 0;
    if (grid) {
        shift = (cell - slot->advance.x) / 128 * 64;
    } else {
        shift = (cell - (slot->linearHoriAdvance >> 10)) / 2 + phase * 64 / phases_;
    }
    FT_Outline_Translate(&slot->outline, shift, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // The rows the glyph may use, from the baseline: the text line, and for
    // digits and capitals the capital height; the same for every top of a
    // text at this ratio.
    const int lowest
        = IsDigitOrCapital(c) ? 0 : static_cast<int>(std::floor((kTextLineHeight - kTextBaseline) * ratio_));
    const int highest = -static_cast<int>(std::floor((IsDigitOrCapital(c) ? kCapitalHeight : kTextBaseline) * ratio_));
    const int top = -slot->bitmap_top;
    int firstRow = std::max(0, highest - top);
    int endRow = std::min(static_cast<int>(bitmap.rows), lowest - top);
    int firstColumn = static_cast<int>(bitmap.width);
    int endColumn = 0;
    auto at = [&](int row, int column) { return bitmap.buffer[row * bitmap.pitch + column]; };
    int usedFirst = endRow;
    int usedEnd = firstRow;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            if (at(row, column) != 0) {
                firstColumn = std::min(firstColumn, column);
                endColumn = std::max(endColumn, column + 1);
                usedFirst = std::min(usedFirst, row);
                usedEnd = std::max(usedEnd, row + 1);
            }
        }
    }
    GlyphMask mask;
    if (endColumn <= firstColumn) {
        return mask;
    }
    firstRow = usedFirst;
    endRow = usedEnd;
    mask.left = slot->bitmap_left + firstColumn;
    mask.top = top + firstRow;
    mask.width = endColumn - firstColumn;
    mask.height = endRow - firstRow;
    mask.coverage.reserve(static_cast<std::size_t>(mask.width * mask.height));
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            mask.coverage.push_back(at(row, column));
        }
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
