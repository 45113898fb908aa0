// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ClientArea.h"

#include "desktop/ClientPixels.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopWindow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace lumostake {

ClientArea::ClientArea(DesktopHost& host, WindowKind kind, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , kind_(kind)
{
    setObjectName(QStringLiteral("client-%1").arg(KindNumber(kind)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetZoom(1.0);
}

bool ClientArea::ImageFitsScreen() const
{
    return image_.devicePixelRatio() == ImageRatio();
}

void ClientArea::ResetImage()
{
    image_ = NewClientImage(ImageRatio());
}

void ClientArea::SetZoom(qreal zoom)
{
    zoom_ = zoom;
    setFixedSize(qRound(kClientWidth * zoom), qRound(kClientHeight * zoom));
    ResetImage();
}

void ClientArea::ShowDrawn(const std::optional<Rect>& area)
{
    if (!area) {
        update();
        return;
    }
    // The whole widget pixels that the zoomed area touches.
    const QRectF zoomed(
        area->left * zoom_, area->top * zoom_, (area->right - area->left) * zoom_, (area->bottom - area->top) * zoom_);
    update(zoomed.toAlignedRect());
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    if (!ImageFitsScreen()) {
        // Moved to a screen of another pixel density: drawn anew at its ratio.
        host_.Rescale(kind_);
    }
    // A pixel of the image is a pixel of the screen.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    for (const QRect& rect : event->region()) {
        painter.drawImage(rect, image_, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
    painter.end();
    host_.Shown(kind_);
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The pixel of the views that the point falls in.
        const QPointF point = event->position() / zoom_;
        host_.Click(kind_, static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
    }
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event)
{
    // The client area is always its window's central widget.
    if (auto* owner = dynamic_cast<DesktopWindow*>(window())) {
        owner->ShowContextMenu(event->globalPos());
    }
}

} // namespace lumostake
