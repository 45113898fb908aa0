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

} // namespace lumostake
