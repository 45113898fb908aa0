// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/GlyphRasterizer.h"

#include "raster/ViewFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumostake {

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

FT_Face NewFace(std::span<const std::uint8_t> font)
{
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), font.data(), static_cast<FT_Long>(font.size()), 0, &face) != 0) {
        throw std::runtime_error("the view font cannot be read");
    }
    return face;
}

// The glyph of a Latin-1 character (its code is its Unicode code point).
FT_UInt GlyphIndex(FT_Face face, unsigned char c)
{
    return FT_Get_Char_Index(face, c);
}

bool IsDigitOrCapital(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::array<int, 256> MeasureAdvances(std::span<const std::uint8_t> font)
{
    FT_Face face = NewFace(font);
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

int GlyphPhasesOf(double devicePixelRatio)
{
    if (devicePixelRatio == std::floor(devicePixelRatio)) {
        return 1;
    }
    if (2 * devicePixelRatio == std::floor(2 * devicePixelRatio)) {
        return 2;
    }
    return 4;
}

struct GlyphRasterizer::Face {
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() { FT_Done_Face(face); }

    FT_Face face = nullptr;
};

GlyphRasterizer::GlyphRasterizer(
    std::span<const std::uint8_t> font, double devicePixelRatio, const std::array<int, 256>& advances)
    : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
    , phases_(GlyphPhasesOf(ratio_))
    , advances_(advances)
    , face_(std::make_unique<Face>())
{
    face_->face = NewFace(font);
    FT_Set_Char_Size(face_->face, std::lround(kEmWidth * ratio_ * 64), std::lround(kEmHeight * ratio_ * 64), 72, 72);
}

GlyphRasterizer::~GlyphRasterizer() = default;

RenderedGlyph GlyphRasterizer::Render(unsigned char c, int phase) const
{
    FT_Face face = face_->face;
    // At 100 % the hinter fits stems and heights to whole pixels; above it
    // only the heights, so that the outlines stay smooth.
    const bool grid = ratio_ == 1.0;
    const FT_Int32 flags = FT_LOAD_FORCE_AUTOHINT | (grid ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, GlyphIndex(face, c), flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return {};
    }
    FT_GlyphSlot slot = face->glyph;
    // The glyph centred in its whole-pixel advance; at 100 % by whole pixels.
    const FT_Pos cell = static_cast<FT_Pos>(std::lround(advances_[c] * ratio_ * 64));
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
    RenderedGlyph glyph;
    if (endColumn <= firstColumn) {
        return glyph;
    }
    firstRow = usedFirst;
    endRow = usedEnd;
    glyph.left = slot->bitmap_left + firstColumn;
    glyph.top = top + firstRow;
    glyph.width = endColumn - firstColumn;
    glyph.height = endRow - firstRow;
    glyph.coverage.reserve(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            glyph.coverage.push_back(at(row, column));
        }
    }
    return glyph;
}

} // namespace lumostake
