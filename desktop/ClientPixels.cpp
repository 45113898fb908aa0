// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ClientPixels.h"

#include <cmath>
#include <stdexcept>

namespace lumostake {

// Makes a window's backing image and exposes its memory to the raster code: the image gets its
// size and ratio before PixelsOf wraps it for erasing, which accepts the format chosen here.
QImage NewClientImage(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(DeviceLength(kClientWidth, ratio), DeviceLength(kClientHeight, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Dots per metre from 96 per inch: 3780 at ratio 1, 7559 at ratio 2.
    const int dotsPerMeter = static_cast<int>(std::lround(96 / 0.0254 * ratio));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    EraseClientPixels(PixelsOf(image));
    return image;
}

PixelView PixelsOf(QImage& image)
{
    if (image.format() != QImage::Format_RGB32) {
        throw std::invalid_argument("the views draw only into images of 32-bit RGB pixels");
    }
    // Detached from any copy before it is written.
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    // The row stride is counted in pixels, hence the bytes divided by 4.
    return PixelView{bits, image.width(), image.height(), image.bytesPerLine() / 4, image.devicePixelRatio()};
}

} // namespace lumostake
