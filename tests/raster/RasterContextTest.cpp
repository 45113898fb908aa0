// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/RasterContext.h"

#include "desktop/ClientPixels.h"
#include "desktop/ScreenFont.h"
#include "raster/ImageSurface.h"
#include "raster/ViewFont.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumostake {
namespace {

// The application object the font database needs; it lives to the end of the
// test program.
void EnsureApplication()
{
    // Qt allows one application object at a time. SetUp comes here before each test, so only the
    // first call in a program that has none yet creates it.
    if (QCoreApplication::instance() == nullptr) {
        // QApplication takes argc by reference and goes on referring to argc and argv as long as
        // it lives, so all three are static; plain locals would dangle once this function returns.
        // The name is a writable array because argv holds char*.
        static int argc = 1;
        static char name[] = "desktop_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// The tests here draw through Draw, or through an ImageSurface, into an ordinary in-memory image
// and then read pixels back. At takes logical coordinates; image.pixel takes device ones, so tests
// at a ratio above 1 must not mix the two.
class RasterContextTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    // The client image after the drawing, at the ratio, inside the clip when
    // one is given.
    static QImage Draw(const std::function<void(DrawContext&)>& draw, qreal ratio = 1.0,
        const std::optional<Rect>& clip = std::nullopt)
    {
        // The context writes through a view of this image's own memory, so the image is declared
        // first and outlives the context. Each call starts from a new light grey image, so nothing
        // carries over between two drawings.
        QImage image = NewClientImage(ratio);
        RasterContext dc(PixelsOf(image), clip, ScreenFont());
        draw(dc);
        return image;
    }

    // The toolkit's colour of a 0xBBGGRR value.
    static QColor ColorOf(Color color)
    {
        // The low byte is red, the opposite of QRgb. Violet, 0xFF007F here, gives red 0x7F = 127,
        // green 0 and blue 0xFF = 255.
        return QColor(
            static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color >> 16 & 0xFF));
    }

    // The colour of logical pixel (x, y) as 0xBBGGRR.
    static Color At(const QImage& image, int x, int y)
    {
        // Reads one device pixel, the top left one of the logical pixel's block: at ratio 2, (10,
        // 10) reads device pixel (20, 20). A fault in the rest of the block goes unseen here, so
        // tests that care about it loop over the device pixels themselves.
        const qreal ratio = image.devicePixelRatio();
        const QRgb rgb = image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
        // Swaps red and blue back into the order of the colour constants. The alpha is dropped, so
        // a result compares directly with a constant such as colors::kRed.
        return static_cast<Color>(qRed(rgb)) | static_cast<Color>(qGreen(rgb)) << 8
            | static_cast<Color>(qBlue(rgb)) << 16;
    }

    // The first device pixel where the two images differ by more than the
    // tolerance in a colour channel, as "x,y"; empty when none does.
    static std::string FirstDifference(const QImage& a, const QImage& b, int tolerance = 0)
    {
        // Checked before the loops, because they use a's size to index b as well. The text
        // returned is not empty, so a caller comparing with "" fails on it.
        if (a.size() != b.size()) {
            return "sizes differ";
        }
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // A difference of exactly the tolerance still passes; with the default of 0 any
                // difference counts. Alpha is not compared.
                if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                    || std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                    return std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return {};
    }
};

// Drawings of every kind of call, some reaching past the client area as the
// trend graph's line does.
struct Sample {
    const char* name;
    std::function<void(DrawContext&)> draw;
};

// The list is built on the first call and kept, so the returned reference stays valid. The picture
// sample must stay last: the test of the drawing order takes it with back().
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"thin lines",
            [](DrawContext& dc) {
                dc.DrawLine(5, 120, 630, 121, PenStyle::Solid, 1, colors::kBlue);
                dc.DrawLine(300, 0, 340, 439, PenStyle::Solid, 1, colors::kDarkRed);
                // Enters left of the image and leaves right of it (x from -40 to 700 on a width of
                // 638), so the slope has to be right although both end points are cut off.
                dc.DrawLine(-40, 10, 700, 400, PenStyle::Solid, 1, colors::kPurple);
            }},
        {"dotted lines",
            [](DrawContext& dc) {
                dc.DrawLine(-3, 150, 700, 150, PenStyle::Dot, 1, colors::kYellow);
                dc.DrawLine(250, -9, 250, 500, PenStyle::Dot, 1, colors::kMagenta);
                dc.DrawLine(20, 20, 400, 300, PenStyle::Dot, 1, colors::kDarkGreen);
            }},
        {"wide lines",
            [](DrawContext& dc) {
                for (int width : {2, 3, 4, 5}) {
                    // Each width gets a place of its own: 2 stands at 80, 3 at 120, 4 at 160 and 5
                    // at 200, both as a column and as a row.
                    dc.DrawLine(40 * width, 60, 40 * width, 430, PenStyle::Solid, width, colors::kViolet);
                    dc.DrawLine(10, 40 * width, 600, 40 * width, PenStyle::Solid, width, colors::kGreen);
                }
                dc.DrawLine(-20, 300, 660, 300, PenStyle::Solid, 3, colors::kOrange);
            }},
        {"sloped wide lines",
            [](DrawContext& dc) {
                dc.DrawLine(47, 261, 594, 297, PenStyle::Solid, 3, colors::kBlue);
                dc.DrawLine(320, 219, 594, 263, PenStyle::Solid, 3, colors::kDarkGreen);
                // A zigzag of joined segments like a graph: each one ends where the next begins.
                // From x 100 it runs from y 200 + 700 % 31 = 218 to 200 + 735 % 31 = 222, and the
                // next starts at (105, 222).
                for (int x = 100; x < 600; x += 5) {
                    dc.DrawLine(
                        x, 200 + (x * 7) % 31, x + 5, 200 + ((x + 5) * 7) % 31, PenStyle::Solid, 4, colors::kRed);
                }
                // Ends at y 880, twice the height of the client area, so most of the line lies
                // below the image.
                dc.DrawLine(550, 300, 560, 880, PenStyle::Solid, 4, colors::kRed);
                dc.DrawLine(-30, -50, 40, 60, PenStyle::Solid, 5, colors::kCyan);
            }},
        {"frames",
            [](DrawContext& dc) {
                dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
                dc.FillFrame(355, 244, 630, 332, 5, colors::kRed);
                // The right and bottom edges are exclusive, so this frame is a single column, six
                // pixels high, with no inside to clear.
                dc.FillFrame(100, 24, 101, 30, 1, colors::kBlack);
                dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
                dc.DrawFrame(67, 146, 93, 172, 4, colors::kDarkBlue);
                dc.DrawFrame(200, 200, 260, 230, 1, colors::kBlack);
                dc.FillFrame(600, 400, 700, 500, 3, colors::kBlue);
            }},
        {"texts",
            [](DrawContext& dc) {
                dc.SetTextColor(colors::kDarkBlue);
                dc.DrawText(10, 3, "Tested Time-Period");
                dc.SetTextBackground(colors::kYellow);
                dc.SetTextColor(colors::kRed);
                dc.DrawText(320, 200, std::string(51, 'W'));
                dc.DrawText(600, 432, "Present->");
                // Starts left of and above the image, so its first glyphs are cut at both edges.
                dc.DrawText(-20, -4, "-0.1115");
            }},
        {"a picture under lines",
            [](DrawContext& dc) {
                // The picture covers x 215 to 423 and y 40 to 202. This line, at y 100, is drawn
                // before it and is hidden where they meet; the red one at y 120 is drawn after it
                // and stays visible.
                dc.DrawLine(200, 100, 500, 100, PenStyle::Solid, 3, colors::kGreen);
                dc.DrawBitmap("BITMAP_1", 215, 40);
                dc.DrawLine(200, 120, 500, 120, PenStyle::Solid, 3, colors::kRed);
            }},
    };
    return samples;
}

TEST_F(RasterContextTest, ColoursKeepBlueInTheHighByte)
{
    struct Case {
        Color color;
        int red, green, blue;
    };
    // The expected channels are written out as numbers rather than computed from the constant, so
    // a swap of red and blue cannot cancel itself out. Violet and orange also tell a half channel
    // from a full one.
    const Case cases[] = {
        {colors::kRed, 255, 0, 0},
        {colors::kBlue, 0, 0, 255},
        {colors::kViolet, 127, 0, 255},
        {colors::kOrange, 255, 127, 0},
        {colors::kDarkGreen, 0, 127, 0},
        {colors::kCyan, 0, 255, 255},
    };
    for (const Case& c : cases) {
        // A thin line paints its first point, so (10, 10) has the pen's colour with no blending
        // from an edge.
        const QImage image = Draw([&](DrawContext& dc) { dc.DrawLine(10, 10, 20, 10, PenStyle::Solid, 1, c.color); });
        const QColor color = image.pixelColor(10, 10);
        EXPECT_EQ(color.red(), c.red) << std::hex << c.color;
        EXPECT_EQ(color.green(), c.green) << std::hex << c.color;
        EXPECT_EQ(color.blue(), c.blue) << std::hex << c.color;
        EXPECT_EQ(color.alpha(), 255) << std::hex << c.color;
        EXPECT_EQ(At(image, 10, 10), c.color);
        // Compares the whole 32-bit value, alpha included, so PixelOf has to agree with what the
        // context really wrote.
        EXPECT_EQ(image.pixel(10, 10), PixelOf(c.color)) << std::hex << c.color;
    }
}

TEST_F(RasterContextTest, NewImageIsLightGreyAtTheClientSize)
{
    // At ratio 2 the image has 1276 by 880 device pixels, while its logical size stays 638 by 440.
    // The opposite corners are read because a short fill would miss the last one.
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = NewClientImage(ratio);
        EXPECT_EQ(image.width(), static_cast<int>(638 * ratio));
        EXPECT_EQ(image.height(), static_cast<int>(440 * ratio));
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(638, 440));
        EXPECT_EQ(At(image, 0, 0), colors::kLightGrey);
        EXPECT_EQ(At(image, 637, 439), colors::kLightGrey);
    }
}

TEST_F(RasterContextTest, ThinLinesLeaveOutTheirEndPoint)
{
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> drawn;
        std::vector<std::pair<int, int>> notDrawn;
    };
    // The end left out is the second point, whichever way the line runs: 10 to 20 paints 10 to 19,
    // and 20 to 10 paints 20 down to 11. On the slope from (100, 100) to (106, 102), y rises a
    // third of a pixel per step: two steps give 100.67, so row 101, and five give 101.67, so row
    // 102. A line whose two points are equal paints nothing.
    const Case cases[] = {
        {10, 10, 20, 10, {{10, 10}, {19, 10}}, {{9, 10}, {20, 10}}},
        {20, 10, 10, 10, {{20, 10}, {11, 10}}, {{10, 10}, {21, 10}}},
        {30, 50, 30, 40, {{30, 50}, {30, 41}}, {{30, 40}, {30, 51}}},
        {0, 0, 5, 5, {{0, 0}, {2, 2}, {4, 4}}, {{5, 5}, {1, 0}, {0, 1}}},
        {100, 100, 106, 102, {{100, 100}, {102, 101}, {105, 102}}, {{106, 102}, {102, 100}}},
        {7, 7, 7, 7, {}, {{7, 7}}},
    };
    // Each case has an image of its own, so a pixel painted by one line cannot satisfy the check
    // of another.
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

TEST_F(RasterContextTest, DottedLineAlternatesPenAndBackground)
{
    const QImage image = Draw([](DrawContext& dc) {
        // The black band under the dots covers rows 29 to 31. On the bare light grey image a gap
        // that was painted could not be told from one that was skipped.
        dc.DrawLine(40, 30, 60, 30, PenStyle::Solid, 3, colors::kBlack);
        dc.DrawLine(41, 30, 51, 30, PenStyle::Dot, 1, colors::kMagenta);
    });
    for (int x = 41; x < 51; ++x) {
        // Even distances from the first point take the pen, odd ones the background: 41 is
        // magenta, 42 light grey, 43 magenta again. The gaps are painted over the black, not left
        // open.
        EXPECT_EQ(At(image, x, 30), (x - 41) % 2 == 0 ? colors::kMagenta : colors::kLightGrey) << x;
    }
    // The dotted line leaves out its end point too, and it is one row thick, so the band still
    // shows at x 51 and in row 29.
    EXPECT_EQ(At(image, 51, 30), colors::kBlack);
    EXPECT_EQ(At(image, 45, 29), colors::kBlack);
}

TEST_F(RasterContextTest, WideLineIsCentredOnItsPoints)
{
    const QImage image = Draw([](DrawContext& dc) { dc.DrawLine(10, 20, 30, 20, PenStyle::Solid, 3, colors::kRed); });
    // A pen of 3 takes the line's own row and one on either side, here 19 to 21.
    for (int y = 19; y <= 21; ++y) {
        EXPECT_EQ(At(image, 20, y), colors::kRed) << y;
    }
    EXPECT_EQ(At(image, 20, 18), colors::kLightGrey);
    EXPECT_EQ(At(image, 20, 22), colors::kLightGrey);
    // Round ends reach one pixel beyond both points.
    EXPECT_EQ(At(image, 9, 20), colors::kRed);
    // Unlike a thin line, a wide one covers its second point and goes past it: 30 is the point, 31
    // the round end, 32 is free again.
    EXPECT_EQ(At(image, 31, 20), colors::kRed);
    EXPECT_EQ(At(image, 8, 20), colors::kLightGrey);
    EXPECT_EQ(At(image, 32, 20), colors::kLightGrey);
}

TEST_F(RasterContextTest, FillFrameOutlinesAndClearsItsInside)
{
    const QImage thin = Draw([](DrawContext& dc) {
        // The green band gives the frame something to clear. Without it, an inside left untouched
        // would look the same as one filled with light grey.
        dc.DrawLine(0, 50, 200, 50, PenStyle::Solid, 5, colors::kGreen);
        dc.FillFrame(20, 40, 120, 60, 1, colors::kRed);
    });
    EXPECT_EQ(At(thin, 20, 40), colors::kRed);
    // The right and bottom coordinates are exclusive: a frame to (120, 60) has its last pixel at
    // (119, 59), and column 120 keeps the green band.
    EXPECT_EQ(At(thin, 119, 59), colors::kRed);
    EXPECT_EQ(At(thin, 20, 50), colors::kRed);
    EXPECT_EQ(At(thin, 119, 50), colors::kRed);
    EXPECT_EQ(At(thin, 120, 50), colors::kGreen);
    EXPECT_EQ(At(thin, 19, 50), colors::kGreen);
    EXPECT_EQ(At(thin, 60, 50), colors::kLightGrey);
    EXPECT_EQ(At(thin, 21, 50), colors::kLightGrey);

    const QImage wide = Draw([](DrawContext& dc) {
        dc.DrawLine(0, 200, 637, 200, PenStyle::Solid, 5, colors::kGreen);
        // With a pen of 3 the outline is centred on the border pixels of the thin frame. The left
        // border at column 1 spreads over 0 to 2; the right one at column 636, one before 637,
        // spreads over 635 to 637.
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
    });
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}, {636, 438}, {637, 439}, {0, 200}, {637, 200}}) {
        EXPECT_EQ(At(wide, x, y), colors::kRed) << x << "," << y;
    }
    // These are points just inside the outline: 3 follows the left and top borders, 634 comes
    // before the right one and 436 before the bottom one.
    for (auto [x, y] : {std::pair{3, 3}, {300, 200}, {634, 200}, {300, 436}}) {
        EXPECT_EQ(At(wide, x, y), colors::kLightGrey) << x << "," << y;
    }
}

TEST_F(RasterContextTest, FrameDrawnAgainInLightGreyErasesIt)
{
    for (qreal ratio : {1.0, 2.0}) {
        for (int width : {1, 3}) {
            const QImage marked
                = Draw([&](DrawContext& dc) { dc.DrawFrame(25, 91, 54, 116, width, colors::kRed); }, ratio);
            EXPECT_EQ(At(marked, 25, 91), colors::kRed);
            // DrawFrame includes its right and bottom coordinates, where FillFrame stops one pixel
            // earlier: even a pen of 1 paints column 54 and row 116.
            EXPECT_EQ(At(marked, 54, 100), colors::kRed);
            EXPECT_EQ(At(marked, 40, 116), colors::kRed);
            EXPECT_EQ(At(marked, 40, 100), colors::kLightGrey);
            const QImage erased = Draw(
                [&](DrawContext& dc) {
                    dc.DrawFrame(25, 91, 54, 116, width, colors::kRed);
                    dc.DrawFrame(25, 91, 54, 116, width, colors::kLightGrey);
                },
                ratio);
            // The whole image is compared, so the second frame has to cover every pixel of the
            // first. One pixel left red, at either ratio or width, fails the test.
            EXPECT_EQ(erased, NewClientImage(ratio)) << "ratio " << ratio << " width " << width;
        }
    }
}

TEST_F(RasterContextTest, LinesStayCrispOnADenseScreen)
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
            // Only the four colours used may occur, since a blended edge pixel would have some
            // value in between. The mask drops the alpha; the constants here are in QRgb order,
            // red in the high byte, so 0x0000FF is blue.
            const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(rgb == 0xC0C0C0 || rgb == 0x0000FF || rgb == 0xFF0000 || rgb == 0x007F00)
                << x << "," << y << " " << std::hex << rgb;
        }
    }
    // One logical pixel is two by two device pixels.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
    // Device pixels (20, 20) and (21, 21) are opposite corners of the block for logical pixel (10,
    // 10), the line's first point.
    EXPECT_EQ(image.pixel(21, 21) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(RasterContextTest, TextIsOpaqueOverItsCharacterBox)
{
    const QImage image = Draw([](DrawContext& dc) {
        dc.FillFrame(0, 0, 300, 100, 1, colors::kBlack);
        // A wide yellow band lies behind the text and reaches past its box on every side, so the
        // box's edges can be found from the colour change.
        dc.DrawLine(0, 50, 300, 50, PenStyle::Solid, 40, colors::kYellow);
        dc.SetTextBackground(colors::kLightGrey);
        dc.SetTextColor(colors::kRed);
        // Spaces have no ink, so what is seen is the background box alone. It starts at the given
        // point and is as wide as the text's advance and one text line high.
        dc.DrawText(100, 40, "     ");
    });
    const int width = TextAdvance("     ");
    const int height = kTextLineHeight;
    EXPECT_EQ(At(image, 100, 40), colors::kLightGrey);
    // The last column and row of the box are one less than its start plus its size; the checks
    // after this one look for yellow outside it.
    EXPECT_EQ(At(image, 100 + width - 1, 40 + height - 1), colors::kLightGrey);
    EXPECT_EQ(At(image, 100, 40 + height - 1), colors::kLightGrey);
    EXPECT_EQ(At(image, 100 + width + 1, 45), colors::kYellow);
    EXPECT_EQ(At(image, 99, 45), colors::kYellow);
    EXPECT_EQ(At(image, 110, 39), colors::kYellow);
    EXPECT_EQ(At(image, 110, 40 + height), colors::kYellow);
}

TEST_F(RasterContextTest, TextUsesTheTextColour)
{
    const QImage image = Draw([](DrawContext& dc) {
        dc.SetTextColor(colors::kBlue);
        dc.DrawText(50, 50, "MMMMMMMM");
    });
    // Antialiased glyphs: count the pixels that turned towards blue.
    int blue = 0;
    for (int y = 50; y < 61; ++y) {
        for (int x = 50; x < 100; ++x) {
            const QColor c = ColorOf(At(image, x, y));
            // Light grey has equal red and blue, 192 each, so background pixels never count. A
            // pixel half covered by blue ink has red near 96 and blue near 224 and does. The
            // margin of 40 leaves out the faintest edges.
            blue += c.blue() > c.red() + 40 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(At(image, 50, 61), colors::kLightGrey);
}

TEST_F(RasterContextTest, BitmapIsCopiedAtItsNaturalSize)
{
    // The artwork as the toolkit reads it from its file.
    const QImage picture(QStringLiteral(LUMOSTAKE_RESOURCES "/BITMAP_1.png"));
    // Fixes the size the loops below rely on: from (215, 40) the picture takes columns 215 to 423
    // and rows 40 to 202, which lie wholly inside the image.
    ASSERT_EQ(picture.size(), QSize(209, 163));
    const QImage image = Draw([](DrawContext& dc) { dc.DrawBitmap("BITMAP_1", 215, 40); });
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // At ratio 1 each pixel of the picture lands on exactly one pixel of the image, so
            // they are compared one to one, without tolerance.
            ASSERT_EQ(image.pixel(215 + x, 40 + y), picture.pixel(x, y)) << x << "," << y;
        }
    }
    // The column just left of the picture stays as it was, so the copy does not start early.
    EXPECT_EQ(At(image, 214, 40), colors::kLightGrey);
}

// On a denser image a picture is scaled as the toolkit's painter scales it
// (each device pixel takes the picture's pixel under its centre), and one
// with alpha is laid over what is there as the painter lays it: the same
// pixels at every ratio a screen and a zoom give, wherever the picture
// stands and however the paint is clipped.
TEST_F(RasterContextTest, PicturesAreScaledAndBlendedAsTheToolkitDoes)
{
    struct Case {
        const char* name = nullptr;
        int x = 0;
        int y = 0;
        std::optional<Rect> clip;
    };
    // The positions and clips cut the picture in different ways. At (-9, 331) it loses its left
    // and bottom parts, since 331 + 163 is past 440; at (517, 7) its right part, since 517 + 209
    // is past 638; the narrow clip keeps only a piece from its middle.
    const Case cases[] = {
        {"BITMAP_1", 215, 40, std::nullopt},
        {"BITMAP_1", 215, 40, Rect{3, 3, 637, 394}},
        {"BITMAP_1", 215, 40, Rect{250, 61, 300, 150}},
        {"BITMAP_1", -9, 331, std::nullopt},
        {"BITMAP_1", 517, 7, std::nullopt},
        {"TL", 100, 100, std::nullopt},
        {"TL", 631, 433, std::nullopt},
    };
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.75, 4.5}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) + " ratio "
                + std::to_string(ratio) + (c.clip ? " clipped" : ""));
            const auto scene = [&c](DrawContext& dc) {
                // Gives the picture two colours to lie on, the dark blue outline and the light
                // grey inside, which matters for one with alpha at the image's edge.
                dc.FillFrame(0, 0, 638, 440, 5, colors::kDarkBlue);
                dc.DrawBitmap(c.name, c.x, c.y);
            };
            const QImage drawn = Draw(scene, ratio, c.clip);
            // The reference begins with the same frame drawn by the same context, so a difference
            // found later can come only from the picture.
            QImage painted
                = Draw([](DrawContext& dc) { dc.FillFrame(0, 0, 638, 440, 5, colors::kDarkBlue); }, ratio, c.clip);
            {
                // The painter lives in a block of its own so that it has finished with the image
                // before the pixels are compared.
                QPainter painter(&painted);
                if (c.clip) {
                    // QRect takes a width and a height where Rect holds exclusive edges: the clip
                    // {250, 61, 300, 150} becomes 50 wide and 89 high. The painter takes logical
                    // coordinates, as the image carries its ratio.
                    painter.setClipRect(
                        QRect(c.clip->left, c.clip->top, c.clip->right - c.clip->left, c.clip->bottom - c.clip->top));
                }
                const PicturePixels picture = PictureOf(c.name);
                // This QImage wraps the picture's pixels without copying them, so they must stay
                // alive until drawImage is done. A row takes the width times four bytes.
                const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                    static_cast<qsizetype>(picture.width) * 4,
                    picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
                painter.drawImage(QPoint(c.x, c.y), image);
            }
            EXPECT_EQ(FirstDifference(drawn, painted), "");
        }
    }
}

TEST_F(RasterContextTest, ClippedDrawingChangesOnlyTheClip)
{
    // One clip in the middle, a strip along the top, the bottom right corner, and one that is
    // partly off the image: of the last only columns 0 to 49 and rows 430 to 439 exist.
    const Rect clips[] = {
        Rect{100, 37, 401, 240},
        Rect{0, 0, 638, 12},
        Rect{560, 250, 638, 440},
        Rect{-50, 430, 50, 530},
    };
    for (qreal ratio : {1.0, 2.0}) {
        for (const Sample& sample : Samples()) {
            // The unclipped drawing is the reference for all the clips, so it is made once for
            // each sample and ratio.
            const QImage whole = Draw(sample.draw, ratio);
            for (const Rect& clip : clips) {
                const QImage clipped = Draw(sample.draw, ratio, clip);
                int inside = 0;
                for (int y = 0; y < clipped.height(); ++y) {
                    for (int x = 0; x < clipped.width(); ++x) {
                        // The clip is given in logical pixels, so the device position is brought
                        // back to them first: at ratio 2 the columns 200 and 201 are both logical
                        // column 100. The left and top edges belong to the clip, the right and
                        // bottom ones do not.
                        const int lx = static_cast<int>(x / ratio);
                        const int ly = static_cast<int>(y / ratio);
                        const bool in = clip.left <= lx && lx < clip.right && clip.top <= ly && ly < clip.bottom;
                        inside += in ? 1 : 0;
                        // Inside, clipping must not move or recolour anything, even where a line
                        // starts outside the clip; outside, the light grey of the new image has to
                        // be untouched.
                        const QRgb expected = in ? whole.pixel(x, y) : qRgb(0xC0, 0xC0, 0xC0);
                        ASSERT_EQ(clipped.pixel(x, y), expected)
                            << sample.name << " ratio " << ratio << " clip " << clip.left << "," << clip.top << " at "
                            << x << "," << y;
                    }
                }
                // Makes sure the clip met the image at all; otherwise the loop would have checked
                // only the outside.
                EXPECT_GT(inside, 0);
            }
        }
    }
}

// An internal routine that a paint runs draws on the paint's pixels without
// its clip; after it the paint goes on inside its clip.
TEST_F(RasterContextTest, InternalRoutineDrawsOutsideThePaintsClip)
{
    for (qreal ratio : {1.0, 2.0}) {
        QImage image = NewClientImage(ratio);
        std::vector<std::optional<Rect>> shown;
        // The surface gets its pixels from the first function and reports what to show through the
        // second, which here only records the areas.
        ImageSurface surface([&image] { return PixelsOf(image); }, ScreenFont(),
            [&shown](const std::optional<Rect>& area) { shown.push_back(area); });
        DrawContext& paint = surface.BeginPaint(Rect{0, 0, 100, 100});
        // Runs across the clip's right edge at 100, so that one line shows both sides: column 99
        // is painted, column 100 is not.
        paint.DrawLine(10, 50, 300, 50, PenStyle::Solid, 3, colors::kRed);
        {
            DrawContext& routine = surface.BeginRoutineInPaint(11116);
            routine.DrawLine(10, 150, 300, 150, PenStyle::Solid, 3, colors::kBlue);
            routine.SetTextColor(colors::kBlue);
            routine.DrawText(200, 200, "18");
            // Each End closes the innermost Begin: this one ends the routine, and the paint
            // started before it stays open.
            surface.End();
        }
        // Drawn through the reference taken before the routine. It is cut at column 100 again,
        // which shows that the routine did not leave its missing clip behind.
        paint.DrawLine(10, 70, 300, 70, PenStyle::Solid, 1, colors::kGreen);
        // Ending the routine reports nothing by itself; the one report comes when the paint ends.
        EXPECT_TRUE(shown.empty());
        surface.End();
        EXPECT_EQ(At(image, 99, 50), colors::kRed);
        EXPECT_EQ(At(image, 100, 50), colors::kLightGrey);
        EXPECT_EQ(At(image, 250, 150), colors::kBlue);
        int glyphs = 0;
        for (int y = 200; y < 211; ++y) {
            for (int x = 200; x < 212; ++x) {
                glyphs += At(image, x, y) != colors::kLightGrey ? 1 : 0;
            }
        }
        // Antialiased digits have no fixed pixels to check, so it is enough that some pixels
        // differ from the background where the text was drawn.
        EXPECT_GT(glyphs, 5);
        EXPECT_EQ(At(image, 99, 70), colors::kGreen);
        EXPECT_EQ(At(image, 100, 70), colors::kLightGrey);
        // The routine drew outside the clip: the widget is asked to show it all.
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_FALSE(shown[0].has_value());
    }
}

// A window's surface: a whole paint erases first; a clipped one draws only
// inside its clip and leaves the rest as it was; a routine outside any paint
// draws everywhere and erases nothing. The widget is asked to show what each
// drew.
TEST_F(RasterContextTest, ImageSurfacePaintsWholeClippedAndRoutines)
{
    QImage image = NewClientImage();
    std::vector<std::optional<Rect>> shown;
    ImageSurface surface([&image] { return PixelsOf(image); }, ScreenFont(),
        [&shown](const std::optional<Rect>& area) { shown.push_back(area); });

    // Black instead of the usual light grey, so that erased pixels can be told from those left
    // alone.
    image.fill(Qt::black);
    surface.BeginPaint(std::nullopt).FillFrame(1, 1, 637, 439, 3, colors::kRed);
    surface.End();
    EXPECT_EQ(At(image, 300, 200), colors::kLightGrey);
    EXPECT_EQ(At(image, 1, 200), colors::kRed);

    // Wipes the first paint's result. Anything that is not black after the next paint was drawn by
    // it.
    image.fill(Qt::black);
    DrawContext& clipped = surface.BeginPaint(Rect{3, 3, 637, 394});
    // Both lines run from edge to edge, past the clip on either side, and the checks below read
    // them inside and outside it.
    clipped.DrawLine(0, 200, 637, 200, PenStyle::Solid, 1, colors::kBlue);
    clipped.DrawLine(300, 0, 300, 439, PenStyle::Solid, 1, colors::kBlue);
    surface.End();
    EXPECT_EQ(At(image, 1, 200), colors::kBlack);
    EXPECT_EQ(At(image, 100, 200), colors::kBlue);
    EXPECT_EQ(At(image, 300, 1), colors::kBlack);
    // The clip's bottom of 394 is exclusive: row 393 is the last one painted, and row 400 keeps
    // the black.
    EXPECT_EQ(At(image, 300, 393), colors::kBlue);
    EXPECT_EQ(At(image, 300, 400), colors::kBlack);

    // Row 420 lies below the clip of the paint before, so a clip left over from that paint would
    // hide this line.
    surface.BeginRoutine(11117).DrawLine(0, 420, 637, 420, PenStyle::Solid, 1, colors::kGreen);
    surface.End();
    EXPECT_EQ(At(image, 100, 420), colors::kGreen);
    // Still black from the fill: the routine, unlike a whole paint, did not erase first.
    EXPECT_EQ(At(image, 1, 200), colors::kBlack);

    // One report for each End, in order: no area for the whole paint, the clip for the clipped
    // one, and no area again for the routine, which may have drawn anywhere.
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_FALSE(shown[0].has_value());
    ASSERT_TRUE(shown[1].has_value());
    EXPECT_EQ(shown[1]->left, 3);
    EXPECT_EQ(shown[1]->bottom, 394);
    EXPECT_FALSE(shown[2].has_value());
}

// Lines of one pixel and of an odd width along the axes, and frames, are the
// same on a dense screen with every logical pixel two by two device pixels.
TEST_F(RasterContextTest, DenseScreenDoublesEveryPixelOfStraightDrawings)
{
    const auto draw = [](DrawContext& dc) {
        dc.DrawLine(5, 120, 630, 121, PenStyle::Solid, 1, colors::kBlue);
        dc.DrawLine(-40, 10, 700, 400, PenStyle::Solid, 1, colors::kPurple);
        dc.DrawLine(-3, 150, 700, 150, PenStyle::Dot, 1, colors::kYellow);
        // Drawn upwards from below the image, so its dots are counted from a first point that is
        // not visible. At both ratios they must fall on the same logical rows.
        dc.DrawLine(250, 500, 250, -9, PenStyle::Dot, 1, colors::kMagenta);
        dc.DrawLine(20, 20, 400, 300, PenStyle::Dot, 1, colors::kDarkGreen);
        dc.DrawLine(80, 60, 80, 430, PenStyle::Solid, 3, colors::kViolet);
        dc.DrawLine(600, 200, 10, 200, PenStyle::Solid, 5, colors::kGreen);
        dc.FillFrame(1, 1, 637, 439, 3, colors::kRed);
        dc.FillFrame(355, 244, 630, 332, 5, colors::kRed);
        dc.FillFrame(100, 24, 101, 30, 1, colors::kBlack);
        dc.DrawFrame(5, 5, 313, 434, 3, colors::kMagenta);
        dc.DrawFrame(200, 200, 260, 230, 1, colors::kBlack);
    };
    const QImage single = Draw(draw);
    const QImage dense = Draw(draw, 2.0);
    ASSERT_EQ(dense.size(), single.size() * 2);
    for (int y = 0; y < dense.height(); ++y) {
        for (int x = 0; x < dense.width(); ++x) {
            // The integer division finds the logical pixel of a device pixel: 6 and 7 both give 3.
            // Comparing all the device pixels this way checks each block of two by two in full.
            ASSERT_EQ(dense.pixel(x, y), single.pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
}

// The regression lines and the trend graph's segments: solid, crisp, as thick
// as the pen across the line, with round ends half the pen beyond the points.
TEST_F(RasterContextTest, SlopedWideLineIsSolidAndCrisp)
{
    struct Case {
        int x1, y1, x2, y2, width;
    };
    // A flat slope, a steep one, and two at 45 degrees, one running leftwards, with odd and even
    // pens. The two points of a case must differ, because the length and the step count are
    // divided by below.
    const Case cases[]
        = {{47, 261, 594, 297, 3}, {100, 100, 130, 400, 4}, {300, 50, 200, 150, 5}, {400, 300, 410, 290, 2}};
    for (qreal ratio : {1.0, 2.0}) {
        for (const Case& c : cases) {
            const QImage image = Draw(
                [&](DrawContext& dc) { dc.DrawLine(c.x1, c.y1, c.x2, c.y2, PenStyle::Solid, c.width, colors::kRed); },
                ratio);
            const std::string label = std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2)
                + "," + std::to_string(c.y2) + " ratio " + std::to_string(ratio);
            // Every point of the line between and at its two points.
            const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) * 4;
            for (int i = 0; i <= steps; ++i) {
                // The added 0.5 goes through the centres of the logical pixels. The first case
                // starts at (47.5, 261.5), which at ratio 2 is device pixel (95, 523).
                const double x = c.x1 + 0.5 + (c.x2 - c.x1) * static_cast<double>(i) / steps;
                const double y = c.y1 + 0.5 + (c.y2 - c.y1) * static_cast<double>(i) / steps;
                ASSERT_EQ(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) & 0xFFFFFF, 0xFF0000u)
                    << label << " step " << i;
            }
            const double dx = c.x2 - c.x1;
            const double dy = c.y2 - c.y1;
            const double length = std::hypot(dx, dy);
            int red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
                    // A pixel has the pen's colour or the background's and nothing in between,
                    // which rules out antialiased edges.
                    ASSERT_TRUE(rgb == 0xFF0000 || rgb == 0xC0C0C0) << label << " at " << x << "," << y;
                    if (rgb != 0xFF0000) {
                        continue;
                    }
                    ++red;
                    // Within half the pen (and the pixel's own half diagonal)
                    // of the segment.
                    const double px = (x + 0.5) / ratio - c.x1 - 0.5;
                    // The device pixel's centre in logical units, measured from the centre of the
                    // line's first point.
                    const double py = (y + 0.5) / ratio - c.y1 - 0.5;
                    // The nearest place on the segment, as a share of its length. Clamping to 0
                    // and 1 makes pixels past an end measure their distance from the end point,
                    // which is what allows a round end there.
                    const double t = std::clamp((px * dx + py * dy) / (length * length), 0.0, 1.0);
                    // The 0.71 is half the diagonal of a device pixel, in logical units after the
                    // division. A pen of 3 allows 1.5 + 0.71 = 2.21 at ratio 1 and 1.5 + 0.355 =
                    // 1.855 at ratio 2.
                    ASSERT_LE(std::hypot(px - t * dx, py - t * dy), c.width / 2.0 + 0.71 / ratio)
                        << label << " at " << x << "," << y;
                }
            }
            // As much as the pen's width times the length, the ends as good as
            // another pen's width.
            const double area = c.width * (length + c.width) * ratio * ratio;
            // The distance check alone would accept a line that is too thin, so the red pixels are
            // counted too. The first case is about 548 long: with a pen of 3 at ratio 1 the count
            // must lie between about 1316 and 1819.
            EXPECT_GT(red, 0.8 * c.width * length * ratio * ratio) << label;
            EXPECT_LT(red, 1.1 * area) << label;
        }
    }
}

// A text looks the same wherever it stands on the grid of logical pixels
// (at 1.5, a logical pixel starts on a device pixel or halfway into one).
TEST_F(RasterContextTest, TextLooksTheSameAtEveryPoint)
{
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        for (const std::string chars : {"Tested Number:", "Wednesday February 26, 1997", "{16.67%} -0.1115"}) {
            const int width = TextAdvance(chars);
            const QImage base = Draw([&](DrawContext& dc) { dc.DrawText(10, 10, chars); }, ratio);
            const auto deviceBox = [ratio](int x, int y, int w, int h) {
                // Rounds to the nearest device pixel, halves upwards: at 1.5, logical 10 gives 15
                // and logical 11 gives 16.5, so 17.
                const auto device = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 0.5)); };
                // The size is the difference of the rounded edges, not a rounded size, so the box
                // ends exactly where a neighbour at that logical position would start.
                return QRect(device(x), device(y), device(x + w) - device(x), device(y + h) - device(y));
            };
            // The reference stands at (10, 10), which is a whole device pixel at every ratio
            // tested, 15 at the ratio of 1.5.
            const QImage expected = base.copy(deviceBox(10, 10, width, kTextLineHeight));
            for (const auto& at : {std::pair{11, 11}, {12, 10}, {301, 227}, {400, 35}}) {
                // Plain names rather than a structured binding, which clang 14
                // (clang-tidy's) cannot capture in a lambda.
                const int x = at.first;
                const int y = at.second;
                const QImage moved = Draw([&](DrawContext& dc) { dc.DrawText(x, y, chars); }, ratio);
                const QRect box = deviceBox(x, y, width, kTextLineHeight);
                // At 1.5 a box starting halfway into a device pixel begins on
                // the next one; the glyphs keep their exact places.
                const bool samePhase = std::floor(x * ratio) == x * ratio && std::floor(y * ratio) == y * ratio;
                // At 1.5 only (12, 10) passes, as (18, 15) in device pixels; the other three
                // places have a coordinate ending in a half. At the whole ratios all four are
                // compared. The check below, that nothing lies outside the box, runs in every
                // case.
                if (samePhase || ratio == std::floor(ratio)) {
                    EXPECT_EQ(moved.copy(box), expected) << chars << " at " << x << "," << y << " ratio " << ratio;
                }
                // Nothing outside the box.
                for (int py = 0; py < moved.height(); ++py) {
                    for (int px = 0; px < moved.width(); ++px) {
                        if (!box.contains(px, py)) {
                            ASSERT_EQ(moved.pixel(px, py) & 0xFFFFFF, 0xC0C0C0u)
                                << chars << " at " << x << "," << y << " ratio " << ratio << ": " << px << "," << py;
                        }
                    }
                }
            }
        }
    }
}

// Where the views put texts closer than a text line (axis labels 11 pixels
// apart, rows 15 apart), the later text's box leaves the earlier one's ink;
// at the same point a text replaces the one before it.
TEST_F(RasterContextTest, TextsOfOneDrawingKeepEachOthersInk)
{
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        // Each text is first drawn alone, to learn which pixels are its ink; the image with both
        // is then checked against the two.
        const QImage upper = Draw([](DrawContext& dc) { dc.DrawText(3, 344, " 325"); }, ratio);
        const QImage lower = Draw([](DrawContext& dc) { dc.DrawText(3, 355, " 324"); }, ratio);
        const QImage both = Draw(
            [](DrawContext& dc) {
                dc.DrawText(3, 344, " 325");
                dc.DrawText(3, 355, " 324");
            },
            ratio);
        int kept = 0;
        for (int y = 0; y < both.height(); ++y) {
            for (int x = 0; x < both.width(); ++x) {
                const bool upperInk = (upper.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0;
                const bool lowerInk = (lower.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0;
                // At this distance the inks do not touch, so each pixel has one expected value and
                // the comparisons below cannot contradict each other.
                ASSERT_FALSE(upperInk && lowerInk) << "ratio " << ratio << " " << x << "," << y;
                if (upperInk) {
                    ASSERT_EQ(both.pixel(x, y), upper.pixel(x, y)) << "ratio " << ratio << " " << x << "," << y;
                    // Counts the upper text's ink in rows at or below the lower text's start, 355
                    // in logical pixels. Those are the pixels an ordinary opaque box would have
                    // wiped out.
                    kept += y >= static_cast<int>(355 * ratio) ? 1 : 0;
                } else {
                    ASSERT_EQ(both.pixel(x, y), lower.pixel(x, y)) << "ratio " << ratio << " " << x << "," << y;
                }
            }
        }
        // The digits of the upper text reach into the lower one's box.
        EXPECT_GT(kept, 0) << ratio;

        // Nine pixels apart the digits would meet: the upper text stays whole,
        // the lower one gives way.
        const QImage first = Draw([](DrawContext& dc) { dc.DrawText(3, 346, "5200"); }, ratio);
        const QImage second = Draw(
            [](DrawContext& dc) {
                dc.DrawText(3, 346, "5200");
                dc.DrawText(3, 355, "5199");
            },
            ratio);
        int lowerInk = 0;
        for (int y = 0; y < second.height(); ++y) {
            for (int x = 0; x < second.width(); ++x) {
                if ((first.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0) {
                    // Every ink pixel of the earlier text keeps its exact value, half-covered edge
                    // pixels included, although the later text's box and digits reach it.
                    ASSERT_EQ(second.pixel(x, y), first.pixel(x, y)) << "ratio " << ratio << " " << x << "," << y;
                } else if ((second.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0) {
                    ++lowerInk;
                }
            }
        }
        // The later text gives way only where it meets the earlier ink, so much of it must remain.
        // The bound grows with the area: 30 pixels at ratio 1, 270 at ratio 3.
        EXPECT_GT(lowerInk, 30 * ratio * ratio) << ratio;

        const QImage replaced = Draw(
            [](DrawContext& dc) {
                // At the same point the earlier ink must not survive: if it were kept, the 1 and 2
                // would show around the 7. The result has to equal the new text drawn alone.
                dc.SetTextColor(colors::kYellow);
                dc.DrawText(604, 7, "12 ");
                dc.DrawText(604, 7, " 7 ");
            },
            ratio);
        const QImage alone = Draw(
            [](DrawContext& dc) {
                dc.SetTextColor(colors::kYellow);
                dc.DrawText(604, 7, " 7 ");
            },
            ratio);
        EXPECT_EQ(replaced, alone) << ratio;
    }
}

TEST_F(RasterContextTest, DrawingsPastTheImageStopAtItsEdges)
{
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = Draw(
            [](DrawContext& dc) {
                // The outline is centred on the frame's border, so a pen of 5 at -5 covers -7 to
                // -3 and misses the image.
                dc.FillFrame(-5, -5, 2000, 2000, 5, colors::kMagenta);
                dc.DrawLine(600, 400, 700, 880, PenStyle::Solid, 4, colors::kRed);
                dc.DrawLine(-50, 20, 700, 20, PenStyle::Dot, 1, colors::kBlue);
                dc.DrawLine(-10, 435, 700, 450, PenStyle::Solid, 1, colors::kGreen);
                dc.SetTextBackground(colors::kYellow);
                dc.DrawText(630, 430, "WWWW");
                dc.DrawText(-30, -5, "WWWWWWWWW");
            },
            ratio);
        // The frame's outline is all outside, its light grey inside is all of
        // the image.
        EXPECT_EQ(At(image, 3, 300), colors::kLightGrey) << ratio;
        // The trend line crosses the bottom scan line at x 608.
        EXPECT_EQ(At(image, 601, 401), colors::kRed) << ratio;
        // From (600, 400) the line moves one column for every 4.8 rows, so 39 rows further down it
        // has reached 608.
        EXPECT_EQ(At(image, 608, 439), colors::kRed) << ratio;
        // The dots keep their rhythm from the first point on.
        EXPECT_EQ(At(image, 0, 20), colors::kBlue) << ratio;
        // The first dot is at -50, so column 0 is 50 steps on, an even number, and painted; column
        // 1 is odd and gets the background. At the far edge 636 is 686 steps on and 637 is 687.
        EXPECT_EQ(At(image, 1, 20), colors::kLightGrey) << ratio;
        EXPECT_EQ(At(image, 636, 20), colors::kBlue) << ratio;
        EXPECT_EQ(At(image, 637, 20), colors::kLightGrey) << ratio;
        // The line climbs in y by 15 over 710 columns. Ten columns after its start it is at 435.2,
        // so it enters the image in row 435.
        EXPECT_EQ(At(image, 0, 435), colors::kGreen) << ratio;
        // The text boxes up to the edges.
        EXPECT_EQ(At(image, 637, 430), colors::kYellow) << ratio;
        EXPECT_EQ(At(image, 0, 5), colors::kYellow) << ratio;
        // The text's box begins at -30, so this is the first column to its right. Cutting the text
        // at the left edge must not shift or widen the box.
        EXPECT_EQ(At(image, -30 + TextAdvance("WWWWWWWWW"), 5), colors::kLightGrey) << ratio;
    }
}

TEST_F(RasterContextTest, PictureAndLinesKeepTheOrderTheyAreDrawnIn)
{
    for (qreal ratio : {1.0, 2.0}) {
        const QImage picture = Draw([](DrawContext& dc) { dc.DrawBitmap("BITMAP_1", 215, 40); }, ratio);
        // The last sample draws a green line, the picture, then a red line. A context that drew
        // lines and pictures in separate passes would get one of the two crossings wrong.
        const QImage image = Draw(Samples().back().draw, ratio);
        // The green line under the picture, the red one over it.
        EXPECT_EQ(At(image, 300, 100), At(picture, 300, 100)) << ratio;
        // Column 210 lies between the line's start at 200 and the picture's left edge at 215, so
        // the green line must be visible there. This shows that it was drawn at all, and not
        // merely missing under the picture.
        EXPECT_EQ(At(image, 210, 100), colors::kGreen) << ratio;
        EXPECT_EQ(At(image, 300, 120), colors::kRed) << ratio;
    }
}

} // namespace
} // namespace lumostake
