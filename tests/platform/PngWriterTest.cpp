#include "platform/PngWriter.h"

#include "platform/PainterContext.h"

#include <gtest/gtest.h>

#include <QPainter>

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
QImage PaintedClientArea()
{
    QImage image = NewClientImage();
    QPainter painter(&image);
    PainterContext dc(painter);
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
// size and resolution; also a picture no compression can shrink.
TEST(PngWriterTest, KeepsEveryPixel)
{
    QImage noise(638, 440, QImage::Format_RGB32);
    std::mt19937 random(19);
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int column = 0; column < noise.width(); ++column) {
            row[column] = 0xFF000000 | (random() & 0xFFFFFF);
        }
    }
    for (const QImage& image : {PaintedClientArea(), noise}) {
        const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(image);
        ASSERT_TRUE(bytes);
        ASSERT_GT(bytes->size(), 33U);
        // IHDR: width, height, depth 8, colour type 2 (RGB).
        EXPECT_EQ(BigEndian32(*bytes, 16), 638U);
        EXPECT_EQ(BigEndian32(*bytes, 20), 440U);
        EXPECT_EQ((*bytes)[24], 8);
        EXPECT_EQ((*bytes)[25], 2);
        const QImage decoded = Decoded(*bytes);
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(decoded.dotsPerMeterX(), image.dotsPerMeterX());
        EXPECT_EQ(decoded.dotsPerMeterY(), image.dotsPerMeterY());
    }
    // The views' pictures compress well.
    EXPECT_LT(EncodePng(PaintedClientArea())->size(), 638U * 440U / 4);
}

// An image of another format is written as the toolkit turns it into 32-bit
// RGB; there is nothing to write of a null image.
TEST(PngWriterTest, OtherFormatsAreConvertedAndNullImagesRefused)
{
    QImage translucent(40, 30, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 128));
    translucent.setPixel(3, 4, qRgba(0, 255, 0, 255));
    const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(translucent);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Decoded(*bytes).convertToFormat(QImage::Format_RGB32), translucent.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(EncodePng(QImage()));
}

} // namespace
} // namespace lumostake
