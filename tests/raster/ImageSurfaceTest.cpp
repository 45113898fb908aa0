// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ImageSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace lumostake {
namespace {

// The colour of pixel (x, y) as 0xBBGGRR.
Color At(const ClientImage& image, int x, int y)
{
    const std::uint32_t pixel = image.view().Row(y)[x];
    return (pixel & 0xFFU) << 16 | (pixel & 0xFF00U) | (pixel >> 16 & 0xFFU);
}

void FillBlack(const ClientImage& image)
{
    const PixelView pixels = image.view();
    for (int y = 0; y < pixels.height; ++y) {
        std::fill_n(pixels.Row(y), pixels.width, 0xFF000000U);
    }
}

class ImageSurfaceTest : public ::testing::Test {
protected:
    // A red frame over the whole client area, from (1, 1) to (637, 439).
    static void FrameAll(DrawContext& dc) { dc.FillFrame(1, 1, 637, 439, 3, colors::kRed); }

    std::unique_ptr<ClientImage> image_ = std::make_unique<ClientImage>();
    std::vector<std::optional<Rect>> drawn_;
    ImageSurface surface_{[this] { return image_->view(); }, PreparedFont(),
        [this](const std::optional<Rect>& area) { drawn_.push_back(area); }};
};

// A whole paint erases first; a clipped one leaves what lies outside its
// clip as it was.
TEST_F(ImageSurfaceTest, AWholePaintErasesAndAClippedOneDrawsOnlyInsideItsClip)
{
    FillBlack(*image_);
    FrameAll(surface_.BeginPaint(std::nullopt));
    surface_.End();
    EXPECT_EQ(At(*image_, 300, 200), colors::kLightGrey);
    EXPECT_EQ(At(*image_, 1, 200), colors::kRed);

    FillBlack(*image_);
    DrawContext& dc = surface_.BeginPaint(Rect{3, 3, 637, 394});
    dc.DrawLine(0, 200, 637, 200, PenStyle::Solid, 1, colors::kBlue);
    dc.DrawLine(300, 0, 300, 439, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    EXPECT_EQ(At(*image_, 1, 200), 0x000000U);
    EXPECT_EQ(At(*image_, 100, 200), colors::kBlue);
    EXPECT_EQ(At(*image_, 300, 1), 0x000000U);
    EXPECT_EQ(At(*image_, 300, 400), 0x000000U);
    EXPECT_EQ(At(*image_, 300, 393), colors::kBlue);
    ASSERT_EQ(drawn_.size(), 2U);
    EXPECT_FALSE(drawn_[0].has_value());
    ASSERT_TRUE(drawn_[1].has_value());
    EXPECT_EQ(drawn_[1]->bottom, 394);
}

// A routine inside a clipped paint draws outside the clip, on the paint's
// pixels; the paint's clip holds again after it.
TEST_F(ImageSurfaceTest, ARoutineInsideAPaintDrawsUnclippedOnThePaintsPixels)
{
    surface_.BeginPaint(std::nullopt);
    surface_.End();
    drawn_.clear();
    DrawContext& paint = surface_.BeginPaint(Rect{3, 3, 637, 394});
    DrawContext& routine = surface_.BeginRoutineInPaint(11115);
    routine.DrawLine(0, 420, 637, 420, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    paint.DrawLine(0, 430, 637, 430, PenStyle::Solid, 1, colors::kGreen);
    EXPECT_TRUE(drawn_.empty());
    surface_.End();
    EXPECT_EQ(At(*image_, 100, 420), colors::kBlue);
    EXPECT_EQ(At(*image_, 100, 430), colors::kLightGrey);
    // What the routine drew outside the clip is shown too.
    ASSERT_EQ(drawn_.size(), 1U);
    EXPECT_FALSE(drawn_[0].has_value());
}

// A routine outside any paint draws on a context of its own, unclipped, and
// erases nothing.
TEST_F(ImageSurfaceTest, ARoutineOnItsOwnDrawsEverywhereAndErasesNothing)
{
    FillBlack(*image_);
    surface_.BeginRoutine(11117).DrawLine(0, 420, 637, 420, PenStyle::Solid, 1, colors::kBlue);
    surface_.End();
    EXPECT_EQ(At(*image_, 100, 420), colors::kBlue);
    EXPECT_EQ(At(*image_, 100, 100), 0x000000U);
    ASSERT_EQ(drawn_.size(), 1U);
    EXPECT_FALSE(drawn_[0].has_value());
}

// The image a window shows is made anew at another pixel ratio: every paint
// and routine draws into the pixels the window has at that moment.
TEST_F(ImageSurfaceTest, EachPaintDrawsIntoTheImageOfTheMoment)
{
    FrameAll(surface_.BeginPaint(std::nullopt));
    surface_.End();
    image_ = std::make_unique<ClientImage>(2.0);
    FillBlack(*image_);
    FrameAll(surface_.BeginPaint(std::nullopt));
    surface_.End();
    EXPECT_EQ(image_->view().width, 2 * 638);
    EXPECT_EQ(At(*image_, 2, 400), colors::kRed);
    EXPECT_EQ(At(*image_, 1275, 879), colors::kRed);
    EXPECT_EQ(At(*image_, 600, 400), colors::kLightGrey);
}

} // namespace
} // namespace lumostake
