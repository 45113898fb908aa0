#pragma once

class QStyle;

namespace lumostake {

// The look of the desktop windows' controls, the application's style with
// two changes: the focused push button has a clearly visible frame inside
// its edge, and a menu bar puts the pop-ups after its separator at its right
// end (where every menu of the program has its "Help"). One instance, owned
// by the application object.
QStyle* DesktopStyle();

} // namespace lumostake
