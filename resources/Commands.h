// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command numbers that more than one window, the command table or the
// headless tool name: the main window's own items, the buttons and menus the
// windows share, and the internal commands by which a handler asks the open
// window to draw part of itself. A command that only one window has is named
// in the file of its view.
namespace lumostake::command {

// A run of consecutive command numbers that one routine answers, each
// standing for the value at its offset from the first.
struct Range {
    int first = 0;
    int last = 0;

    constexpr bool Contains(int id) const { return id >= first && id <= last; }
    // The place of id in the run: 0 for the first.
    constexpr int Offset(int id) const { return id - first; }
};

// Menu "About" of the main window.
inline constexpr int kAbout = 12;

// Menu "History" of the main window: "Import Draws..." reads draws from a
// CSV file into the history, "Export History..." writes the whole history as
// one.
inline constexpr int kImportDraws = 1201;
inline constexpr int kExportHistory = 1202;
inline constexpr Range kHistoryItems{kImportDraws, kExportHistory};

// "Time Period" of the skipping habit table: period 1..6 is item 100 + period.
inline constexpr Range kPeriodItems{101, 106};

// "Go Back" and "Go Forward" of the frequency chart's and the trend graph's
// date windows: 100, 200, 500 and 1000 draws.
inline constexpr Range kGoBackItems{301, 304};
inline constexpr Range kGoForwardItems{401, 404};

// "Number to Test": number n is item 600 + n.
inline constexpr Range kNumberItems{601, 636};

// The main window's "Exit Program".
inline constexpr int kExitProgram = 1010;

// "Exit" of a second-level window, "Exit" of a first-level window.
inline constexpr int kCloseSecondLevel = 1012;
inline constexpr int kExitToMain = 1013;

// "Number DOWN" and "Number UP".
inline constexpr int kNumberDown = 1015;
inline constexpr int kNumberUp = 1016;

// "6 Months" .. "1 Week": period 1..5 is button 1016 + period.
inline constexpr Range kPeriodButtons{1017, 1021};

// "View Chart", "Enter/Change Data", "View Graph": the date window opens the
// window above it.
inline constexpr int kOpenSecondLevel = 1023;

// The date windows' navigation buttons.
inline constexpr int kOneDrawBack = 1024;
inline constexpr int kOneDrawAhead = 1025;
inline constexpr int kEightDrawsBack = 1026;
inline constexpr int kEightDrawsAhead = 1027;
inline constexpr int kFirstEnteredDraw = 1028;
inline constexpr int kLastEnteredDraw = 1029;

// Internal commands 11115..11118, sent synchronously to the open window,
// whose routine draws at once.
inline constexpr int kShowSelectedDraw = 11115;
inline constexpr int kShowIndicatedNumber = 11116;
inline constexpr int kShowSkippingTable = 11117;
inline constexpr int kApplyEntryClick = 11118;

} // namespace lumostake::command
