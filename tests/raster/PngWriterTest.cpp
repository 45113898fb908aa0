// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/PngWriter.h"

#include "desktop/ClientPixels.h"
#include "desktop/ScreenFont.h"
#include "raster/RasterContext.h"

#include <gtest/gtest.h>

#include <random>

namespace lumostake {
namespace {

QImage Decoded(const std::vector<std::uint8_t>& bytes)
{
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8
        | std::uint32_t{bytes[at + 3]};
}

// A client area as the views draw it: every colour, frames, lines, text, the
// picture.
QImage PaintedClientArea(qreal ratio = 1.0)
{
    QImage image = NewClientImage(ratio);
    RasterContext dc(PixelsOf(image), std::nullopt, ScreenFont());
    dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    const Color palette[] = {colors::kBlack, colors::kRed, colors::kDarkRed, colors::kDarkGreen, colors::kYellow,
        colors::kBlue, colors::kDarkBlue, colors::kMagenta, colors::kPurple, colors::kViolet, colors::kDarkGrey,
        colors::kGreen, colors::kCyan, colors::kOrange};
    int x = 20;
    for (Color color : palette) {
        dc.DrawLine(x, 30, x + 15, 380, PenStyle::Solid, 3, color);
        dc.DrawLine(x + 5, 30, x + 5, 380, PenStyle::Dot, 1, color);
        dc.SetTextColor(color);
        dc.DrawText(x, 400, "Ag9");
        x += 40;
    }
    dc.DrawBitmap("BITMAP_1", 215, 40);
    return image;
}

// The file holds the picture's pixels exactly, as eight-bit RGB, at its
// size and at the resolution of a logical pixel at 96 dots an inch; also a
// picture no compression can shrink.
TEST(PngWriterTest, KeepsEveryPixel)
{
    QImage noise = NewClientImage();
    std::mt19937 random(19);
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int column = 0; column < noise.width(); ++column) {
            row[column] = 0xFF000000 | (random() & 0xFFFFFF);
        }
    }
    for (QImage image : {PaintedClientArea(), noise, PaintedClientArea(2.0)}) {
        const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(PixelsOf(image));
        ASSERT_TRUE(bytes);
        ASSERT_GT(bytes->size(), 33U);
        // IHDR: width, height, depth 8, colour type 2 (RGB).
        EXPECT_EQ(BigEndian32(*bytes, 16), static_cast<std::uint32_t>(image.width()));
        EXPECT_EQ(BigEndian32(*bytes, 20), static_cast<std::uint32_t>(image.height()));
        EXPECT_EQ((*bytes)[24], 8);
        EXPECT_EQ((*bytes)[25], 2);
        const QImage decoded = Decoded(*bytes);
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(decoded.dotsPerMeterX(), image.devicePixelRatio() == 1.0 ? 3780 : 7559);
        EXPECT_EQ(decoded.dotsPerMeterY(), decoded.dotsPerMeterX());
    }
    // The views' pictures compress well.
    QImage painted = PaintedClientArea();
    EXPECT_LT(EncodePng(PixelsOf(painted))->size(), 638U * 440U / 4);
}

// There is nothing to write without pixels; the views draw only into
// 32-bit RGB images.
TEST(PngWriterTest, NoPixelsNoFile)
{
    EXPECT_FALSE(EncodePng(PixelView{}));
    QImage translucent(40, 30, QImage::Format_ARGB32);
    EXPECT_THROW(PixelsOf(translucent), std::invalid_argument);
}

} // namespace
} // namespace lumostake
