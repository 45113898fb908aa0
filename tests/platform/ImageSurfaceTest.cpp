#include "platform/ImageSurface.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <optional>
#include <vector>

namespace lumostake {
namespace {

void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// The colour of pixel (x, y) as 0xBBGGRR.
Color At(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return static_cast<Color>(qBlue(rgb)) << 16 | static_cast<Color>(qGreen(rgb)) << 8 | static_cast<Color>(qRed(rgb));
}

class ImageSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    // A red frame over the whole client area, from (1, 1) to (637, 439).
    static void FrameAll(DrawContext& dc) { dc.FillFrame(1, 1, 637, 439, 3, colors::kRed); }

    QImage image_ = NewClientImage();
    std::vector<std::optional<Rect>> drawn_;
    ImageSurface surface_{image_, [this](const std::optional<Rect>& area) { drawn_.push_back(area); }};
};

// A whole paint erases first; a clipped one leaves what lies outside its
// clip as it was.
TEST_F(ImageSurfaceTest, AWholePaintErasesAndAClippedOneDrawsOnlyInsideItsClip)
{
    image_.fill(Qt::black);
    FrameAll(surface_.BeginPaint(std::nullopt));
    surface_.End();
    EXPECT_EQ(At(image_, 300, 200), colors::kLightGrey);
    EXPECT_EQ(At(image_, 1, 200), colors::kRed);

    image_.fill(Qt::black);
    DrawContext& dc = surface_.BeginPaint(Rect{3, 3, 637, 394});
    dc.DrawLine(0, 200, 637, 200, PenStyle::Solid, 1, colors::kBlue);
    dc.DrawLine(300, 0, 300, 439, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    EXPECT_EQ(At(image_, 1, 200), 0x000000U);
    EXPECT_EQ(At(image_, 100, 200), colors::kBlue);
    EXPECT_EQ(At(image_, 300, 1), 0x000000U);
    EXPECT_EQ(At(image_, 300, 400), 0x000000U);
    EXPECT_EQ(At(image_, 300, 393), colors::kBlue);
    ASSERT_EQ(drawn_.size(), 2U);
    EXPECT_FALSE(drawn_[0].has_value());
    ASSERT_TRUE(drawn_[1].has_value());
    EXPECT_EQ(drawn_[1]->bottom, 394);
}

// A routine inside a clipped paint draws outside the clip, on the paint's
// painter; the paint's clip holds again after it.
TEST_F(ImageSurfaceTest, ARoutineInsideAPaintDrawsUnclippedOnThePaintsPainter)
{
    DrawContext& paint = surface_.BeginPaint(Rect{3, 3, 637, 394});
    DrawContext& routine = surface_.BeginRoutineInPaint(11115);
    routine.DrawLine(0, 420, 637, 420, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    paint.DrawLine(0, 430, 637, 430, PenStyle::Solid, 1, colors::kGreen);
    EXPECT_TRUE(drawn_.empty());
    surface_.End();
    EXPECT_EQ(At(image_, 100, 420), colors::kBlue);
    EXPECT_EQ(At(image_, 100, 430), colors::kLightGrey);
    // What the routine drew outside the clip is shown too.
    ASSERT_EQ(drawn_.size(), 1U);
    EXPECT_FALSE(drawn_[0].has_value());
}

// A routine outside any paint draws on a painter of its own, unclipped, and
// erases nothing.
TEST_F(ImageSurfaceTest, ARoutineOnItsOwnDrawsEverywhereAndErasesNothing)
{
    image_.fill(Qt::black);
    surface_.BeginRoutine(11117).DrawLine(0, 420, 637, 420, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    EXPECT_EQ(At(image_, 100, 420), colors::kBlue);
    EXPECT_EQ(At(image_, 100, 100), 0x000000U);
    ASSERT_EQ(drawn_.size(), 1U);
    EXPECT_FALSE(drawn_[0].has_value());
}

} // namespace
} // namespace lumostake
