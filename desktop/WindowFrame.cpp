// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace lumostake {

namespace {

// XCB allocates its replies with malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); } // NOLINT(cppcoreguidelines-no-malloc)
};

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The frame window of an X11 window and its rectangle with the border, in
// device pixels of the root window; nothing when the server cannot say.
std::optional<QRect> X11Frame(xcb_connection_t* connection, xcb_window_t window)
{
    // Each turn climbs one parent, at the cost of a round trip to the server. The limit of 64 ends
    // the climb in any case, and OuterFrame then uses the toolkit's rectangle.
    for (int depth = 0; depth < 64; ++depth) {
        // With nullptr for the error, a failed request, such as one for a window already
        // destroyed, shows as a null reply.
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        // A window directly under the root is the outermost one. If nothing has reparented the
        // client, that is the client itself, and its own rectangle is the answer.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            const ReplyPtr<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
            if (!geometry) {
                return std::nullopt;
            }
            // X11 gives the size without the border but the position of the border's outer corner,
            // so only the size is corrected: 800 wide with a border of 2 gives 804.
            const int border = geometry->border_width;
            return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
        }
        window = tree->parent;
    }
    return std::nullopt;
}

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // (Other platforms may answer for X11 without a connection.)
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

QSize FrameExtra(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    // The created test comes before winId(), which would otherwise create the native window as a
    // side effect.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return window.frameGeometry().size() - window.geometry().size();
    }
    // Both from the server, which may not have the window's newest size yet.
    const ReplyPtr<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window.winId())), nullptr));
    // QSize() is invalid, -1 by -1, and so differs from the 0 by 0 of a window without a frame.
    if (!client) {
        return QSize();
    }
    const qreal ratio = window.devicePixelRatioF();
    const QSize own(qRound(client->width / ratio), qRound(client->height / ratio));
    // Both sizes are in toolkit units before they are subtracted. At ratio 2 a client of 1276 x
    // 880 and a frame of 1284 x 940 become 638 x 440 and 642 x 470, which leaves 4 x 30.
    return OuterFrame(window).size() - own;
}

bool Minimised(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return window.isMinimized();
    }
    const char name[] = "WM_STATE";
    // The 1 asks for the atom only if it exists already. None means that no client has named
    // WM_STATE on this server, so the toolkit's answer is used.
    const ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return window.isMinimized();
    }
    const ReplyPtr<xcb_get_property_reply_t> state(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 0, 1),
        nullptr));
    constexpr std::uint32_t kIconicState = 3;
    // The length is in bytes, and the state is the first 32-bit value. A window without the
    // property has length 0 and counts as not minimised, without asking the toolkit.
    return state && xcb_get_property_value_length(state.get()) >= 4
        && *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
}

QRect OuterFrame(const QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr && window.testAttribute(Qt::WA_WState_Created)) {
        if (const std::optional<QRect> frame = X11Frame(connection, static_cast<xcb_window_t>(window.winId()))) {
            // Device pixels to the toolkit's coordinates.
            const qreal ratio = window.devicePixelRatioF();
            // Each value is rounded by itself, halves away from zero: at ratio 2 an x of -5
            // becomes -3.
            return QRect(static_cast<int>(std::lround(frame->x() / ratio)),
                static_cast<int>(std::lround(frame->y() / ratio)),
                static_cast<int>(std::lround(frame->width() / ratio)),
                static_cast<int>(std::lround(frame->height() / ratio)));
        }
    }
    return window.frameGeometry();
}

} // namespace lumostake
