// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;

namespace lumostake {

// The look of the desktop windows' controls, the application's style with
// three changes: push buttons are drawn on whole pixels (see
// NewApplicationStyle), the focused push button has a clearly visible frame
// inside its edge, and a menu bar puts the pop-ups after its separator at its
// right end (where every menu of the program has its "Help"). One instance,
// owned by the application object.
QStyle* DesktopStyle();

// The application's style, for every widget of the program: the platform's
// own, but
// - push buttons in its colours on whole device pixels, without the
//   antialiased rounded outline that the toolkit blends in a pool of threads;
// - the arrows of a bar's extension button drawn when they are shown rather
//   than read from the toolkit's picture files (every menu bar makes that
//   button, and reading a picture file loads the toolkit's image plug-ins);
// - menu items wide enough for their whole texts in every font, the zoomed
//   ones too.
// For QApplication::setStyle, which takes it over.
QStyle* NewApplicationStyle();

} // namespace lumostake
