// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Pictures.h"

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace lumostake {
namespace {

// The pictures compiled in as ready pixels are the artwork's PNG files as
// the toolkit reads them, pixel for pixel and alpha for alpha; showing them
// decodes nothing.
TEST(PicturesTest, ReadyPixelsAreTheArtworkFiles)
{
    for (const std::string name : {"BITMAP_1", "TL"}) {
        SCOPED_TRACE(name);
        const QImage file(QString::fromStdString(LUMOSTAKE_RESOURCES "/" + name + ".png"));
        ASSERT_FALSE(file.isNull());
        const QImage& picture = Picture(name);
        ASSERT_EQ(picture.size(), file.size());
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
        // An image over the compiled pixels, not a copy of them.
        EXPECT_EQ(picture.constBits(), reinterpret_cast<const uchar*>(PictureOf(name).pixels.data()));
        EXPECT_EQ(picture.format(), PictureOf(name).opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    }
    EXPECT_TRUE(Picture("BITMAP_2").isNull());
}

} // namespace
} // namespace lumostake
