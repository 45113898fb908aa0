#pragma once

#include <QFont>
#include <QSize>

#include <array>
#include <memory>

class QSettings;

namespace lumostake {

// The zooms of the desktop program's windows, in percent of the views' own
// 638 x 440 pixels.
inline constexpr std::array<int, 4> kZooms = {100, 150, 200, 300};

// The next zoom up or down from percent (itself at either end); a percent
// that is no zoom goes to the nearest one in that direction.
int ZoomIn(int percent);
int ZoomOut(int percent);

// The outer size of a window at the zoom: the client area and the menu bar
// (menuBar pixels high at 100 %) grow with it, the window manager's frame
// (frame: what it adds to the window's width and height) does not.
QSize WindowSizeAt(int percent, int menuBar, QSize frame);

// The largest zoom up to percent whose window fits the area (100 % always).
int ZoomThatFits(int percent, int menuBar, QSize frame, QSize area);

// The program's font at a zoom (1, 1.5, 2, 3): the application's font, its
// size times the zoom. The windows' buttons and menus and the dialogs over
// them are written in it.
QFont ZoomedFont(qreal zoom);

// The zoom kept between runs of the program, under "zoom" in the settings;
// 100 % when there is none or it is not one of the zooms.
int LoadZoom(QSettings& settings);
void SaveZoom(QSettings& settings, int percent);

} // namespace lumostake
