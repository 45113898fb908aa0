/*
 * Steps through the table of zooms, works out window sizes and fonts for them, and keeps the
 * chosen zoom in the settings. The two searches need kZooms in ascending order.
 */
#include "platform/Zoom.h"

#include "raster/ClientImage.h"

#include <QApplication>
#include <QSettings>

#include <algorithm>

namespace lumostake {

namespace {

const QString kZoomKey = QStringLiteral("zoom");

int Scaled(int pixels, int percent)
{
    // Adding 50 rounds to the nearest pixel: 638 at 125 percent is 79800 / 100 = 798.
    return (pixels * percent + 50) / 100;
}

} // namespace

int ZoomIn(int percent)
{
    const auto next = std::upper_bound(kZooms.begin(), kZooms.end(), percent);
    return next == kZooms.end() ? kZooms.back() : *next;
}

int ZoomOut(int percent)
{
    const auto next = std::lower_bound(kZooms.begin(), kZooms.end(), percent);
    return next == kZooms.begin() ? kZooms.front() : *(next - 1);
}

QSize WindowSizeAt(int percent, int menuBar, QSize frame)
{
    // The frame is added unscaled; only the client area and the menu bar grow.
    return QSize(Scaled(kClientWidth, percent), Scaled(kClientHeight, percent) + Scaled(menuBar, percent)) + frame;
}

int ZoomThatFits(int percent, int menuBar, QSize frame, QSize area)
{
    // The first zoom is the answer even when it does not fit.
    int fits = kZooms.front();
    for (int zoom : kZooms) {
        const QSize size = WindowSizeAt(zoom, menuBar, frame);
        if (zoom <= percent && size.width() <= area.width() && size.height() <= area.height()) {
            fits = zoom;
        }
    }
    return fits;
}

QFont ZoomedFont(qreal zoom)
{
    QFont font = QApplication::font();
    // A font sized in pixels reports a point size of -1.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * zoom);
    } else {
        font.setPixelSize(qRound(font.pixelSize() * zoom));
    }
    return font;
}

int LoadZoom(QSettings& settings)
{
    bool number = false;
    const int percent = settings.value(kZoomKey).toInt(&number);
    // A missing, unreadable or unlisted value becomes the first zoom.
    return number && std::find(kZooms.begin(), kZooms.end(), percent) != kZooms.end() ? percent : kZooms.front();
}

void SaveZoom(QSettings& settings, int percent)
{
    settings.setValue(kZoomKey, percent);
    settings.sync();
}

} // namespace lumostake
