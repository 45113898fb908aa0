// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ViewFont.h"

#include "desktop/ClientPixels.h"
#include "desktop/ScreenFont.h"
#include "drawing/TextFormat.h"
#include "raster/GlyphRasterizer.h"
#include "raster/RasterContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumostake {

namespace embedded {
std::span<const std::uint8_t> ViewFontFile();
} // namespace embedded

namespace {

// The device pixel edge of a logical coordinate, as the painter context
// rounds it.
int Device(int logical, double ratio)
{
    return static_cast<int>(std::floor(logical * ratio + 0.5));
}

// The device pixels a text drawn alone at (x, y) inks: its bounds, or an
// empty rectangle.
struct Ink {
    QRect bounds;
    QImage image;
};

Ink InkOf(const std::string& chars, int x, int y, double ratio)
{
    // A corner of the client area is room enough.
    QImage image(
        static_cast<int>(std::ceil(260 * ratio)), static_cast<int>(std::ceil(130 * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    EraseClientPixels(PixelsOf(image));
    {
        RasterContext dc(PixelsOf(image), std::nullopt, ScreenFont());
        dc.SetTextColor(colors::kBlack);
        dc.DrawText(x, y, chars);
    }
    QRect bounds;
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            if ((image.pixel(px, py) & 0xFFFFFF) != 0xC0C0C0) {
                bounds |= QRect(px, py, 1, 1);
            }
        }
    }
    return Ink{bounds, image};
}

const double kRatios[] = {1.0, 1.25, 1.5, 2.0, 3.0};

// Digits and capitals stand between y + 3 and y + 13, the rows that the
// skipping table wipes for a count drawn at y, at every ratio and wherever
// the text stands within a device pixel.
TEST(ViewFontTest, DigitsAndCapitalsStayBetweenTheirLines)
{
    for (double ratio : kRatios) {
        for (int y : {70, 71, 100, 103}) {
            for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
                for (int x : {147, 148}) {
                    const Ink ink = InkOf(std::string(1, c), x, y, ratio);
                    ASSERT_FALSE(ink.bounds.isEmpty()) << c;
                    EXPECT_GE(ink.bounds.top(), Device(y + 3, ratio)) << c << " ratio " << ratio << " y " << y;
                    EXPECT_LT(ink.bounds.bottom(), Device(y + 13, ratio)) << c << " ratio " << ratio << " y " << y;
                    EXPECT_GE(ink.bounds.left(), Device(x, ratio)) << c << " ratio " << ratio;
                    EXPECT_LT(ink.bounds.right(), Device(x + CharAdvance(static_cast<unsigned char>(c)), ratio))
                        << c << " ratio " << ratio;
                }
            }
        }
    }
    // At 100 % the capitals and digits fill the ten rows.
    for (char c : std::string("0123456789EHT")) {
        const Ink ink = InkOf(std::string(1, c), 100, 70, 1.0);
        EXPECT_EQ(ink.bounds.top(), 73) << c;
        EXPECT_EQ(ink.bounds.bottom(), 82) << c;
    }
}

// Every Latin-1 character stays inside its text line and its advance.
TEST(ViewFontTest, EveryCharacterStaysInItsLine)
{
    for (double ratio : kRatios) {
        for (int code = 32; code < 256; ++code) {
            const std::string chars(1, static_cast<char>(code));
            const Ink ink = InkOf(chars, 201, 41, ratio);
            if (ink.bounds.isEmpty()) {
                continue;
            }
            EXPECT_GE(ink.bounds.top(), Device(41, ratio)) << code << " ratio " << ratio;
            EXPECT_LT(ink.bounds.bottom(), Device(41 + kTextLineHeight, ratio)) << code << " ratio " << ratio;
            EXPECT_GE(ink.bounds.left(), Device(201, ratio)) << code << " ratio " << ratio;
            EXPECT_LT(ink.bounds.right(), Device(201 + CharAdvance(static_cast<unsigned char>(code)), ratio))
                << code << " ratio " << ratio;
        }
    }
}

// Numbers are right-aligned with leading blanks, so every digit has the same
// whole-pixel advance; the glyphs of a text follow each other by their
// advances.
TEST(ViewFontTest, DigitsShareOneAdvance)
{
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_EQ(CharAdvance(static_cast<unsigned char>(c)), CharAdvance('0')) << c;
    }
    EXPECT_EQ(TextAdvance("2215"), 4 * CharAdvance('0'));
    EXPECT_EQ(TextAdvance("Cor="), CharAdvance('C') + CharAdvance('o') + CharAdvance('r') + CharAdvance('='));
    EXPECT_EQ(TextAdvance(""), 0);
    EXPECT_GT(CharAdvance(' '), 0);
    // The views centre and right-align figures by FigureWidth.
    for (const char* figure : {"0123456789", "-3.81", "1,947,792", "14088.09", "-81"}) {
        EXPECT_EQ(FigureWidth(figure), TextAdvance(figure)) << figure;
    }
}

// The views right-align their figures by the widths they count for them:
// the font's own advances.
TEST(ViewFontTest, TheViewsCountTheWidthsOfFiguresAsTheFontHasThem)
{
    for (const std::string_view figures : {"0123456789", " ", ".", "-", "+", "<", "< 0.001", "+150000", "-1.29"}) {
        EXPECT_EQ(FigureTextWidth(figures), TextAdvance(figures)) << figures;
    }
}

// At 100 % the upright stems are whole device pixels of (nearly) full ink,
// with no half-inked pixel beside them; at twice the density the curves are
// smooth.
TEST(ViewFontTest, CrispAtHundredPercentSmoothAbove)
{
    ViewGlyphs& grid = ScreenFont().GlyphsAt(1.0);
    for (const char c : std::string_view("IlH1LT|")) {
        const GlyphMask& mask = grid.Mask(static_cast<unsigned char>(c), 0);
        // The middle row of the stems: every pixel is ink or no ink.
        int full = 0;
        const int row = mask.height / 2 + (c == 'H' ? 2 : 0);
        for (int column = 0; column < mask.width; ++column) {
            const int coverage = mask.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width)
                + static_cast<std::size_t>(column)];
            EXPECT_TRUE(coverage <= 16 || coverage >= 200) << c << " column " << column << ": " << coverage;
            full += coverage >= 200 ? 1 : 0;
        }
        EXPECT_GE(full, 2) << c;
    }
    const GlyphMask& smooth = ScreenFont().GlyphsAt(2.0).Mask('O', 0);
    int shades = 0;
    for (std::uint8_t coverage : smooth.coverage) {
        shades += coverage != 0 && coverage != 255 ? 1 : 0;
    }
    EXPECT_GT(shades, 20);
    EXPECT_EQ(ScreenFont().GlyphsAt(1.5).phases(), 2);
    EXPECT_EQ(ScreenFont().GlyphsAt(3.0).phases(), 1);
}

// The glyphs the build drew are the font engine's, pixel for pixel, at every
// ratio the desktop shows the windows at, for every character and phase;
// so are the advances.
TEST(ViewFontTest, PreparedGlyphsAreTheFontEnginesOwn)
{
    const std::array<int, 256> advances = MeasureAdvances(embedded::ViewFontFile());
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(CharAdvance(static_cast<unsigned char>(c)), advances[static_cast<std::size_t>(c)]) << c;
    }
    std::vector<double> ratios;
    for (const PreparedGlyphs& set : PreparedGlyphSets()) {
        ratios.push_back(set.devicePixelRatio);
        const GlyphRasterizer rasterizer(embedded::ViewFontFile(), set.devicePixelRatio, advances);
        ASSERT_EQ(set.phases, rasterizer.phases());
        ASSERT_EQ(set.masks.size(), 256U * static_cast<std::size_t>(set.phases));
        ViewGlyphs& glyphs = ScreenFont().GlyphsAt(set.devicePixelRatio);
        EXPECT_EQ(&glyphs, PreparedGlyphsAt(set.devicePixelRatio));
        EXPECT_EQ(&glyphs, &PreparedFont().GlyphsAt(set.devicePixelRatio));
        int inked = 0;
        for (int phase = 0; phase < set.phases; ++phase) {
            for (int c = 0; c < 256; ++c) {
                SCOPED_TRACE("ratio " + std::to_string(set.devicePixelRatio) + " phase " + std::to_string(phase)
                    + " character " + std::to_string(c));
                const RenderedGlyph drawn = rasterizer.Render(static_cast<unsigned char>(c), phase);
                const GlyphMask& mask = glyphs.Mask(static_cast<unsigned char>(c), phase);
                EXPECT_EQ(mask.left, drawn.left);
                EXPECT_EQ(mask.top, drawn.top);
                EXPECT_EQ(mask.width, drawn.width);
                EXPECT_EQ(mask.height, drawn.height);
                EXPECT_TRUE(std::equal(
                    mask.coverage.begin(), mask.coverage.end(), drawn.coverage.begin(), drawn.coverage.end()));
                inked += drawn.coverage.empty() ? 0 : 1;
            }
        }
        // Latin-1 has 190 characters to see, and the font's box stands for
        // the control characters.
        EXPECT_GE(inked, 190 * set.phases);
    }
    EXPECT_EQ(ratios, (std::vector<double>{1.0, 1.5, 2.0, 3.0}));
}

// At any other ratio the desktop program's glyphs are drawn when first
// needed, the same as the font engine draws them; the headless tool, which
// draws at 100 %, has none.
TEST(ViewFontTest, OtherRatiosAreDrawnOnFirstUse)
{
    EXPECT_EQ(PreparedGlyphsAt(1.25), nullptr);
    EXPECT_THROW(PreparedFont().GlyphsAt(1.25), std::invalid_argument);
    ViewGlyphs& glyphs = ScreenFont().GlyphsAt(1.25);
    EXPECT_EQ(&ScreenFont().GlyphsAt(1.25), &glyphs);
    EXPECT_EQ(glyphs.phases(), 4);
    std::array<int, 256> advances{};
    for (int c = 0; c < 256; ++c) {
        advances[static_cast<std::size_t>(c)] = CharAdvance(static_cast<unsigned char>(c));
    }
    const GlyphRasterizer rasterizer(embedded::ViewFontFile(), 1.25, advances);
    for (const char letter : std::string_view("0Ag|")) {
        const auto c = static_cast<unsigned char>(letter);
        for (int phase = 0; phase < 4; ++phase) {
            const RenderedGlyph drawn = rasterizer.Render(c, phase);
            const GlyphMask& mask = glyphs.Mask(c, phase);
            ASSERT_FALSE(drawn.coverage.empty()) << c;
            EXPECT_EQ(mask.left, drawn.left) << c << " phase " << phase;
            EXPECT_EQ(mask.top, drawn.top) << c << " phase " << phase;
            EXPECT_TRUE(
                std::equal(mask.coverage.begin(), mask.coverage.end(), drawn.coverage.begin(), drawn.coverage.end()))
                << c << " phase " << phase;
            // Asked for again: the same glyph, not drawn anew.
            EXPECT_EQ(&glyphs.Mask(c, phase), &mask);
        }
    }
}

} // namespace
} // namespace lumostake
