// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumostake::x11 {

// A second client of the X server, as a window manager, a pager or a user's
// keyboard and mouse see the program: it reads what the server knows of the
// program's windows and sends real input through the XTEST extension.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The window manager's name (LUMOSTAKE_WM) and whether it runs: it holds
    // the root window's substructure redirection.
    static std::string WindowManager();
    bool WindowManagerRuns();

    xcb_atom_t Atom(const char* name);
    xcb_window_t root() const { return root_; }

    // The window manager's frame of a client window (its ancestor that is a
    // child of the root) and the frame's rectangle, border included, on the
    // screen.
    xcb_window_t Frame(xcb_window_t window);
    QRect FrameRect(xcb_window_t window);
    // The client window's own rectangle on the screen.
    QRect ClientRect(xcb_window_t window);
    std::optional<xcb_window_t> TransientFor(xcb_window_t window);
    // A property of 32-bit values (atoms, or any other list of them).
    std::vector<xcb_atom_t> AtomList(xcb_window_t window, const char* property);
    bool HasNetState(xcb_window_t window, const char* state);
    bool HasAtom(xcb_window_t window, const char* property, const char* atom);
    // The ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn or none.
    int WmState(xcb_window_t window);
    // The frames of the root window, from the bottom of the stack to its top.
    std::vector<xcb_window_t> Stacking();
    // The frame of a is above the frame of b.
    bool Above(xcb_window_t a, xcb_window_t b);
    xcb_window_t Focus();
    // What the screen shows in the rectangle, frames and all.
    QImage Grab(const QRect& rect);

    // Requests as a pager or a task bar sends them.
    void Activate(xcb_window_t window);
    void Iconify(xcb_window_t window);
    void Map(xcb_window_t window);
    void AskToClose(xcb_window_t window);
    // What a window manager does when a user raises a window by its title
    // bar and it takes the focus.
    void RaiseAndFocus(xcb_window_t window);

    // Real input: keys by keysym, held in order and released backwards; the
    // pointer moved to a point of the screen; a button clicked there.
    void Keys(std::initializer_list<std::uint32_t> keysyms);
    void MovePointer(QPoint at);
    void Click(QPoint at, int button = 1);
    void Flush() { xcb_flush(connection_); }

private:
    xcb_keycode_t Keycode(std::uint32_t keysym);
    void SendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::vector<std::uint32_t> keysyms_;
    int keysymsPerCode_ = 0;
    int minKeycode_ = 0;
};

// Keysyms the tests type.
namespace keys {
inline constexpr std::uint32_t kReturn = 0xff0d;
inline constexpr std::uint32_t kEscape = 0xff1b;
inline constexpr std::uint32_t kTab = 0xff09;
inline constexpr std::uint32_t kSpace = 0x20;
inline constexpr std::uint32_t kDown = 0xff54;
inline constexpr std::uint32_t kRight = 0xff53;
inline constexpr std::uint32_t kF4 = 0xffc1;
inline constexpr std::uint32_t kF10 = 0xffc7;
inline constexpr std::uint32_t kAlt = 0xffe9;
inline constexpr std::uint32_t kControl = 0xffe3;
inline constexpr std::uint32_t kShift = 0xffe1;
inline constexpr std::uint32_t kMinus = 0x2d;
inline constexpr std::uint32_t kEqual = 0x3d;
inline constexpr std::uint32_t kPlus = 0x2b;
// A letter or a digit is its own keysym ('a', '0').
} // namespace keys

// Handles the program's events until the condition holds or the time is up;
// whether it held.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 15000);

// Ends the process with a failure, naming what it watches, when it is still
// alive after the time: a test whose call into the X server never returns (a
// server that a client holds, a window manager waiting for a click) fails
// then instead of holding the whole run until its timeout.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};
// Handles the program's events for a while.
void Settle(int milliseconds = 200);

} // namespace lumostake::x11
