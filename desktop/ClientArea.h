// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "app/WindowKind.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QContextMenuEvent;

namespace lumostake {

class DesktopHost;

// The client area of a window: it shows the window's backing image, which
// the host draws into, and passes left clicks on.
class ClientArea final : public QWidget {
public:
    ClientArea(DesktopHost& host, WindowKind kind, QWidget* parent);

    QImage& image() { return image_; }
    // The backing image matches the screen's device pixel ratio times the
    // zoom: a pixel of the views is a block of zoom x zoom pixels of the
    // screen, drawn at that ratio, never a stretched picture.
    bool ImageFitsScreen() const;
    // A fresh light grey image at that ratio.
    void ResetImage();
    // The pixel ratio of the window's image.
    qreal ImageRatio() const { return devicePixelRatioF() * zoom_; }
    // The client area at the zoom (1, 1.5, 2, 3), with a fresh image.
    void SetZoom(qreal zoom);
    // Shows what a paint or a routine drew into the image: the area, in the
    // views' pixels, as the widget's pixels it covers at the zoom; the whole
    // client area without one.
    void ShowDrawn(const std::optional<Rect>& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DesktopHost& host_;
    WindowKind kind_;
    qreal zoom_ = 1.0;
    QImage image_;
};

} // namespace lumostake
