// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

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

// The settings file that keeps the zoom between runs of the program, under
// "zoom": lumostake.conf in the program's folder of the user's
// configuration ($XDG_CONFIG_HOME/lumostake, else ~/.config/lumostake).
QString ZoomSettingsFile();

// The settings file is read and written (through QSettings, which writes a
// new file beside it and renames it over the old) only while it is a regular
// file, a link to one or absent: anything else, such as a device, a FIFO or
// a folder, is never opened, so that nothing blocks on it and nothing
// replaces it.
//
// The zoom kept in the file; 100 % when there is none, it is not one of the
// zooms or the file cannot be read.
int LoadZoom(const QString& file);
// Keeps the zoom in the file for the next run; why it cannot, otherwise.
std::optional<QString> SaveZoom(const QString& file, int percent);

} // namespace lumostake
