/*
 * Checks, pixel by pixel, what a painter-backed drawing context leaves in the client image, along
 * with the colour conversion and the measures of the view font. A drawing is passed as a function
 * to the fixture, which runs it on a new light grey image and returns the result, so no test
 * depends on what another one drew. Pixels are mostly read back in logical coordinates and in the
 * context's own colour order, so expectations use the same numbers as the drawing calls. The tests
 * share only the application object, which has to exist before a font is used.
 */
#include "platform/PainterContext.h"

#include "platform/ViewFont.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <functional>

namespace lumostake {
namespace {

// The application object the font database needs; it lives to the end of the
// test program.
void EnsureApplication()
{
    // Set-up runs before every test, so only the first call may create the object: Qt allows one
    // application object at a time.
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and not locals of this call.
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

class PainterContextTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    // The client image after the drawing, at the ratio.
    static QImage Draw(const std::function<void(DrawContext&)>& draw, qreal ratio = 1.0)
    {
        QImage image = NewClientImage(ratio);
        QPainter painter(&image);
        {
            // The inner block ends the context's life while its painter is still active; the
            // painter is ended after it, before the image is returned.
            PainterContext dc(painter);
            draw(dc);
        }
        painter.end();
        return image;
    }

    // The colour of logical pixel (x, y) as 0xBBGGRR.
    static Color At(const QImage& image, int x, int y)
    {
        // Reads the top left device pixel of the logical one: at ratio 2, (25, 91) is read at
        // device (50, 182). QRgb holds red in the high byte, so the channels are put together
        // again in reverse; 255, 127, 0 becomes 0x007FFF.
        const qreal ratio = image.devicePixelRatio();
        const QRgb rgb = image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        return static_cast<Color>(qRed(rgb)) | static_cast<Color>(qGreen(rgb)) << 8
            | static_cast<Color>(qBlue(rgb)) << 16;
    }
};

TEST_F(PainterContextTest, ColoursKeepBlueInTheHighByte)
{
    struct Case {
        Color color;
        int red, green, blue;
    };
    const Case cases[] = {
        {colors::kRed, 255, 0, 0},
        {colors::kBlue, 0, 0, 255},
        {colors::kViolet, 127, 0, 255},
        {colors::kOrange, 255, 127, 0},
        {colors::kDarkGreen, 0, 127, 0},
        {colors::kCyan, 0, 255, 255},
    };
    // Two independent checks for each colour: the conversion alone, then a drawn pixel read back.
    // Red and blue differ in every row but dark green's, so swapping the two channels cannot go
    // unnoticed.
    for (const Case& c : cases) {
        const QColor color = ToQColor(c.color);
        EXPECT_EQ(color.red(), c.red) << std::hex << c.color;
        EXPECT_EQ(color.green(), c.green) << std::hex << c.color;
        EXPECT_EQ(color.blue(), c.blue) << std::hex << c.color;
        const QImage image = Draw([&](DrawContext& dc) { dc.DrawLine(10, 10, 20, 10, PenStyle::Solid, 1, c.color); });
        EXPECT_EQ(At(image, 10, 10), c.color);
    }
}

TEST_F(PainterContextTest, NewImageIsLightGreyAtTheClientSize)
{
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = NewClientImage(ratio);
        // At ratio 2 the image has 1276 by 880 device pixels but still measures 638 by 440 logical
        // ones, so drawing code needs no knowledge of the ratio.
        EXPECT_EQ(image.width(), static_cast<int>(638 * ratio));
        EXPECT_EQ(image.height(), static_cast<int>(440 * ratio));
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(638, 440));
        EXPECT_EQ(At(image, 0, 0), colors::kLightGrey);
        EXPECT_EQ(At(image, 637, 439), colors::kLightGrey);
    }
}

TEST_F(PainterContextTest, ThinLinesLeaveOutTheirEndPoint)
{
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> drawn;
        std::vector<std::pair<int, int>> notDrawn;
    };
    // The point left out is the second one given, not the right or lower one: 20 to 10 draws 20
    // down to 11. The flat slope rounds to the nearest row: from (100, 100) to (106, 102), x = 102
    // lies at 100.67 and is drawn on row 101. A line between equal points draws nothing.
    const Case cases[] = {
        {10, 10, 20, 10, {{10, 10}, {19, 10}}, {{9, 10}, {20, 10}}},
        {20, 10, 10, 10, {{20, 10}, {11, 10}}, {{10, 10}, {21, 10}}},
        {30, 50, 30, 40, {{30, 50}, {30, 41}}, {{30, 40}, {30, 51}}},
        {0, 0, 5, 5, {{0, 0}, {2, 2}, {4, 4}}, {{5, 5}, {1, 0}, {0, 1}}},
        {100, 100, 106, 102, {{100, 100}, {102, 101}, {105, 102}}, {{106, 102}, {102, 100}}},
        {7, 7, 7, 7, {}, {{7, 7}}},
    };
    for (const Case& c : cases) {
        const QImage image
            = Draw([&](DrawContext& dc) { dc.DrawLine(c.x1, c.y1, c.x2, c.y2, PenStyle::Solid, 1, colors::kBlue); });
        for (auto [x, y] : c.drawn) {
            EXPECT_EQ(At(image, x, y), colors::kBlue)
                << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " at " << x << "," << y;
        }
        for (auto [x, y] : c.notDrawn) {
            EXPECT_EQ(At(image, x, y), colors::kLightGrey)
                << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " at " << x << "," << y;
        }
    }
}

TEST_F(PainterContextTest, DottedLineAlternatesPenAndBackground)
{
    const QImage image = Draw([](DrawContext& dc) {
        // The black bar underneath fills rows 29 to 31. It shows that the gaps of the dotted line
        // are painted light grey and do not let the bar through, and that x = 51 and row 29 stay
        // untouched.
        dc.DrawLine(40, 30, 60, 30, PenStyle::Solid, 3, colors::kBlack);
        dc.DrawLine(41, 30, 51, 30, PenStyle::Dot, 1, colors::kMagenta);
    });
    for (int x = 41; x < 51; ++x) {
        EXPECT_EQ(At(image, x, 30), (x - 41) % 2 == 0 ? colors::kMagenta : colors::kLightGrey) << x;
    }
    EXPECT_EQ(At(image, 51, 30), colors::kBlack);
    EXPECT_EQ(At(image, 45, 29), colors::kBlack);
}

TEST_F(PainterContextTest, WideLineIsCentredOnItsPoints)
{
    const QImage image = Draw([](DrawContext& dc) { dc.DrawLine(10, 20, 30, 20, PenStyle::Solid, 3, colors::kRed); });
    // Width 3 on row 20 covers rows 19 to 21, one on each side of the centre.
    for (int y = 19; y <= 21; ++y) {
        EXPECT_EQ(At(image, 20, y), colors::kRed) << y;
    }
    EXPECT_EQ(At(image, 20, 18), colors::kLightGrey);
    EXPECT_EQ(At(image, 20, 22), colors::kLightGrey);
    // Round ends reach one pixel beyond both points.
    EXPECT_EQ(At(image, 9, 20), colors::kRed);
    EXPECT_EQ(At(image, 31, 20), colors::kRed);
    EXPECT_EQ(At(image, 8, 20), colors::kLightGrey);
    EXPECT_EQ(At(image, 32, 20), colors::kLightGrey);
}

TEST_F(PainterContextTest, FillFrameOutlinesAndClearsItsInside)
{
    const QImage thin = Draw([](DrawContext& dc) {
        // The green band crosses both sides of the frame, so one row shows the outside kept, the
        // border drawn and the inside cleared. Right and bottom are exclusive here: the border's
        // last column is 119 and its last row 59.
        dc.DrawLine(0, 50, 200, 50, PenStyle::Solid, 5, colors::kGreen);
        dc.FillFrame(20, 40, 120, 60, 1, colors::kRed);
    });
    EXPECT_EQ(At(thin, 20, 40), colors::kRed);
    EXPECT_EQ(At(thin, 119, 59), colors::kRed);
    EXPECT_EQ(At(thin, 20, 50), colors::kRed);
    EXPECT_EQ(At(thin, 119, 50), colors::kRed);
    EXPECT_EQ(At(thin, 120, 50), colors::kGreen);
    EXPECT_EQ(At(thin, 19, 50), colors::kGreen);
    EXPECT_EQ(At(thin, 60, 50), colors::kLightGrey);
    EXPECT_EQ(At(thin, 21, 50), colors::kLightGrey);

    const QImage wide = Draw([](DrawContext& dc) {
        dc.DrawLine(0, 200, 637, 200, PenStyle::Solid, 5, colors::kGreen);
        // A wide border is centred on the thin one's pixels and so reaches outside the rectangle.
        // With width 3 the left side centred on 1 covers 0 to 2, and the right side centred on 636
        // covers 635 to 637, which leaves 3 to 634 clear.
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    });
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}, {636, 438}, {637, 439}, {0, 200}, {637, 200}}) {
        EXPECT_EQ(At(wide, x, y), colors::kRed) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{3, 3}, {300, 200}, {634, 200}, {300, 436}}) {
        EXPECT_EQ(At(wide, x, y), colors::kLightGrey) << x << "," << y;
    }
}

TEST_F(PainterContextTest, FrameDrawnAgainInLightGreyErasesIt)
{
    for (qreal ratio : {1.0, 2.0}) {
        for (int width : {1, 3}) {
            const QImage marked
                = Draw([&](DrawContext& dc) { dc.DrawFrame(25, 91, 54, 116, width, colors::kRed); }, ratio);
            // Unlike the filled frame, this one includes its right and bottom coordinates, 54 and
            // 116.
            EXPECT_EQ(At(marked, 25, 91), colors::kRed);
            EXPECT_EQ(At(marked, 54, 100), colors::kRed);
            EXPECT_EQ(At(marked, 40, 116), colors::kRed);
            EXPECT_EQ(At(marked, 40, 100), colors::kLightGrey);
            const QImage erased = Draw(
                [&](DrawContext& dc) {
                    dc.DrawFrame(25, 91, 54, 116, width, colors::kRed);
                    dc.DrawFrame(25, 91, 54, 116, width, colors::kLightGrey);
                },
                ratio);
            // Comparing whole images demands that the second frame hits exactly the device pixels
            // of the first. Blended edges would fail here, since grey over a half-tinted pixel
            // leaves some of the red.
            EXPECT_EQ(erased, NewClientImage(ratio)) << "ratio " << ratio << " width " << width;
        }
    }
}

TEST_F(PainterContextTest, LinesStayCrispOnADenseScreen)
{
    const QImage image = Draw(
        [](DrawContext& dc) {
            dc.DrawLine(10, 10, 300, 200, PenStyle::Solid, 1, colors::kBlue);
            dc.DrawLine(10, 300, 400, 250, PenStyle::Solid, 3, colors::kRed);
            dc.FillFrame(400, 20, 500, 120, 5, colors::kDarkGreen);
        },
        2.0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte. These values are in QRgb order, so 0x0000FF is blue,
            // the reverse of the context's colours.
            const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
            // An assertion that stops at the first blended pixel; otherwise one smoothed line
            // could report a failure for each of its pixels.
            ASSERT_TRUE(rgb == 0xC0C0C0 || rgb == 0x0000FF || rgb == 0xFF0000 || rgb == 0x007F00)
                << x << "," << y << " " << std::hex << rgb;
        }
    }
    // One logical pixel is two by two device pixels.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(21, 21) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(PainterContextTest, TextIsOpaqueOverItsCharacterBox)
{
    const QImage image = Draw([](DrawContext& dc) {
        dc.FillFrame(0, 0, 300, 100, 1, colors::kBlack);
        dc.DrawLine(0, 50, 300, 50, PenStyle::Solid, 40, colors::kYellow);
        dc.SetTextBackground(colors::kLightGrey);
        dc.SetTextColor(colors::kRed);
        // Spaces have no ink, so whatever changes over the yellow band is the text's background
        // box alone.
        dc.DrawText(100, 40, "     ");
    });
    // The advance may be fractional and is cut down to whole pixels, so the column at 100 + width
    // is left unchecked and yellow is expected only one further right.
    const int width = static_cast<int>(QFontMetricsF(ViewFont()).horizontalAdvance(QStringLiteral("     ")));
    const int height = QFontMetrics(ViewFont()).height();
    EXPECT_EQ(At(image, 100, 40), colors::kLightGrey);
    EXPECT_EQ(At(image, 100 + width - 1, 40 + height - 1), colors::kLightGrey);
    EXPECT_EQ(At(image, 100, 40 + height - 1), colors::kLightGrey);
    EXPECT_EQ(At(image, 100 + width + 1, 45), colors::kYellow);
    EXPECT_EQ(At(image, 99, 45), colors::kYellow);
    EXPECT_EQ(At(image, 110, 39), colors::kYellow);
    EXPECT_EQ(At(image, 110, 40 + height), colors::kYellow);
}

TEST_F(PainterContextTest, TextUsesTheTextColour)
{
    const QImage image = Draw([](DrawContext& dc) {
        dc.SetTextColor(colors::kBlue);
        dc.DrawText(50, 50, "MMMMMMMM");
    });
    // Antialiased glyphs: count the pixels that turned towards blue.
    int blue = 0;
    for (int y = 50; y < 61; ++y) {
        for (int x = 50; x < 100; ++x) {
            const QColor c = ToQColor(At(image, x, y));
            // The grey background has equal red and blue and never counts; the margin of 40 also
            // leaves out faintly tinted edge pixels.
            blue += c.blue() > c.red() + 40 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(At(image, 50, 61), colors::kLightGrey);
}

// The places the views give their texts: "Reg.Factor=" at 130 before a field
// at 205, "Cor=" at 280 before a field at 310, labels 13 pixels apart, the
// date selector's 51-character line from 320 inside its frame at 632, and 38
// characters from 373 inside the frame at 637.
TEST_F(PainterContextTest, ViewFontFitsTheViewsPlaces)
{
    const QFontMetricsF metrics(ViewFont());
    // QFontInfo describes the font really matched, not the one requested, so a proportional
    // substitute fails here. With a fixed pitch, each measured string stands for any text of its
    // length.
    EXPECT_TRUE(QFontInfo(ViewFont()).fixedPitch());
    EXPECT_LE(130 + metrics.horizontalAdvance(QStringLiteral("Reg.Factor=")), 205);
    EXPECT_LE(280 + metrics.horizontalAdvance(QStringLiteral("Cor=")), 310);
    EXPECT_LE(QFontMetrics(ViewFont()).height(), 13);
    // The tightest of the widths: 51 characters in 312 pixels allow just under 6.12 each, while
    // the lower bound below asks for at least 6.
    EXPECT_LT(320 + metrics.horizontalAdvance(QString(51, QLatin1Char('W'))), 632);
    EXPECT_LE(373 + metrics.horizontalAdvance(QStringLiteral("Use  Left Mouse Button  to  Select  or")), 635);
    EXPECT_GE(metrics.horizontalAdvance(QLatin1Char('0')), 6.0);
    EXPECT_GE(QFontMetrics(ViewFont()).height(), 11);
}

TEST_F(PainterContextTest, BitmapIsCopiedAtItsNaturalSize)
{
    const auto bytes = PictureBytes("BITMAP_1");
    // Qt decodes the same bytes directly to give the expected pixels. The size is asserted first,
    // because a failed decode gives an empty image whose pixels cannot be read.
    const QImage picture = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    ASSERT_EQ(picture.size(), QSize(kBitmap1Width, kBitmap1Height));
    const QImage image = Draw([](DrawContext& dc) { dc.DrawBitmap("BITMAP_1", 215, 40); });
    for (auto [x, y] : {std::pair{0, 0}, {104, 81}, {208, 162}, {50, 20}, {150, 140}}) {
        // The image has ratio 1, so device and logical pixels coincide and an offset into the
        // picture is simply added to the drawing position; any scaling would shift the sampled
        // points.
        EXPECT_EQ(image.pixel(215 + x, 40 + y), picture.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(At(image, 214, 40), colors::kLightGrey);
}

} // namespace
} // namespace lumostake
