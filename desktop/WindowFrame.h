// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace lumostake {

// The outer rectangle of a shown top-level window as the window manager
// framed it, title bar and borders included, in screen coordinates. On X11
// it is the window manager's frame window (the window's ancestor that is a
// child of the root window), which every reparenting window manager has,
// also those that do not announce their frame sizes; elsewhere it is what
// the toolkit knows of the frame.
QRect OuterFrame(const QWidget& window);

// What the window manager's frame adds to the window's width and height
// (nothing before it has framed the window).
QSize FrameExtra(const QWidget& window);

// The window is minimised: on X11 as the window manager last said in its
// WM_STATE (the toolkit may not have heard yet), elsewhere as the toolkit
// knows it.
bool Minimised(const QWidget& window);

} // namespace lumostake
