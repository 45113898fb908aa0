// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/x11/XServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace lumostake::x11 {

namespace {

// XCB allocates its replies with malloc.
struct FreeReply {
    // unique_ptr calls this only for a pointer that is not null, so a request that got no reply
    // needs no case of its own.
    void operator()(void* reply) const { std::free(reply); } // NOLINT(cppcoreguidelines-no-malloc)
};
// Owns one reply. The reply calls below pass nullptr for the error, so a failed request shows only
// as an empty pointer here.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

} // namespace

// Takes the display from the environment and keeps the first screen's root and the keyboard map as
// they are now; a keyboard map changed later is not seen.
XServer::XServer()
    : connection_(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns a connection object even when it fails, so a null test would not find
    // the failure.
    if (xcb_connection_has_error(connection_) != 0) {
        throw std::runtime_error("cannot connect to the X server");
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    minKeycode_ = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 give 255 - 8 + 1 = 248, which still fits the request's
    // 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    // Without a reply the table stays empty and keysymsPerCode_ stays 0; Keycode then throws for
    // every keysym.
    if (mapping) {
        keysymsPerCode_ = mapping->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        // One flat table: keysymsPerCode_ entries for each keycode, beginning with minKeycode_. It
        // is copied because the reply that holds it is freed when the constructor ends.
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    }
}

XServer::~XServer()
{
    xcb_disconnect(connection_);
}

std::string XServer::WindowManager()
{
    const char* name = std::getenv("LUMOSTAKE_WM");
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // name.
    return name != nullptr ? name : "";
}

bool XServer::WindowManagerRuns()
{
    // Only one client may redirect the root's substructure: the manager. (It
    // is asked, not tried: a try could make a starting manager give up.)
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    // all_event_masks joins what all clients have selected on the root, so another client's
    // redirection shows here.
    if (!attributes || (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) == 0) {
        return false;
    }
    // A manager that follows the extended hints names itself once it is
    // ready; one that does not (twm) is ready when it redirects.
    if (WindowManager() != "openbox") {
        return true;
    }
    const ReplyPtr<xcb_get_property_reply_t> check(xcb_get_property_reply(connection_,
        xcb_get_property(connection_, 0, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A missing property still gets a reply, with length 0. The length is in bytes, and one window
    // id takes 4.
    return check && xcb_get_property_value_length(check.get()) >= 4;
}

xcb_atom_t XServer::Atom(const char* name)
{
    // The 0 lets the server create an atom for a name it does not know yet, so XCB_ATOM_NONE means
    // that the request failed, not that the name is new.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Climbs from parent to parent, with one round trip a level. A client inside a decoration inside a
// frame gives the frame, whose parent is the root; a window that is itself a child of the root
// gives itself.
xcb_window_t XServer::Frame(xcb_window_t window)
{
    // Each level is a separate request and the tree may change between them, so the bound makes
    // sure that the climb ends.
    for (int depth = 0; depth < 64; ++depth) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        // The root itself has no parent and is returned as it is. When a query fails, the last
        // window reached is the answer.
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
    return window;
}

QRect XServer::FrameRect(xcb_window_t window)
{
    const xcb_window_t frame = Frame(window);
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame), nullptr));
    if (!geometry) {
        return QRect();
    }
    const int border = geometry->border_width;
    // The server gives the position of the border's outer corner but a size without the border: a
    // width of 200 with a border of 1 covers 202 pixels. The frame is a child of the root, so its
    // position is already one on the screen.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

QRect XServer::ClientRect(xcb_window_t window)
{
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // A window's geometry gives its position relative to its parent, which may be a frame.
    // Translating the window's own point (0, 0) to the root gives the place on the screen, inside
    // the border.
    const ReplyPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !at) {
        return QRect();
    }
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

std::optional<xcb_window_t> XServer::TransientFor(xcb_window_t window)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_,
        xcb_get_property(connection_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A window without the property gets a reply of length 0, which must not be read as a window
    // id.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

std::vector<xcb_atom_t> XServer::AtomList(xcb_window_t window, const char* property)
{
    // The length 64 counts 32-bit units, so at most the first 64 values are read.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_,
        xcb_get_property(connection_, 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr));
    if (!reply) {
        return {};
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 values. A missing property has length 0 and gives an
    // empty list.
    return std::vector<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

bool XServer::HasNetState(xcb_window_t window, const char* state)
{
    return HasAtom(window, "_NET_WM_STATE", state);
}

bool XServer::HasAtom(xcb_window_t window, const char* property, const char* atom)
{
    // Looked up once, so that the loop compares ids without further round trips.
    const xcb_atom_t wanted = Atom(atom);
    for (xcb_atom_t listed : AtomList(window, property)) {
        if (listed == wanted) {
            return true;
        }
    }
    return false;
}

int XServer::WmState(xcb_window_t window)
{
    const xcb_atom_t wmState = Atom("WM_STATE");
    // The property's type is the atom WM_STATE too, hence the same atom twice; a property of
    // another type would come back with no value.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, wmState, wmState, 0, 2), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) {
        return 0;
    }
    return static_cast<int>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

std::vector<xcb_window_t> XServer::Stacking()
{
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The server lists the children from bottom to top, and that order is kept. They lie inside
    // the reply, so they are copied before it is freed.
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

bool XServer::Above(xcb_window_t a, xcb_window_t b)
{
    const xcb_window_t frameA = Frame(a);
    const xcb_window_t frameB = Frame(b);
    // -1 stands for a frame not found among the root's children; the answer is then false
    // whichever way round the two are asked. With the stack {10, 20, 30}, frame 30 has index 2 and
    // frame 10 index 0, so 30 is above 10. Two windows in one frame have equal indexes, and
    // neither is above.
    int indexA = -1;
    int indexB = -1;
    const std::vector<xcb_window_t> stack = Stacking();
    for (std::size_t i = 0; i < stack.size(); ++i) {
        indexA = stack[i] == frameA ? static_cast<int>(i) : indexA;
        indexB = stack[i] == frameB ? static_cast<int>(i) : indexB;
    }
    return indexA >= 0 && indexB >= 0 && indexA > indexB;
}

xcb_window_t XServer::Focus()
{
    const ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // The server may also answer with XCB_INPUT_FOCUS_POINTER_ROOT (1), which is not a window's
    // id.
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

QImage XServer::Grab(const QRect& rect)
{
    // The server refuses a rectangle that reaches beyond the screen; there is then no reply, and
    // the image returned is null.
    const ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(rect.x()),
            static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
            static_cast<std::uint16_t>(rect.height()), ~0u),
        nullptr));
    if (!reply || reply->depth != 24) {
        return QImage();
    }
    // A 24-bit screen keeps a pixel in 32 bits, blue in the lowest byte.
    const QImage image(xcb_get_image_data(reply.get()), rect.width(), rect.height(), QImage::Format_RGB32);
    // The image above only points into the reply's memory. The copy owns its pixels and outlives
    // the reply.
    return image.copy();
}

void XServer::SendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data)
{
    // Zeroed, so that the data words a caller does not give are sent as 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::size_t i = 0;
    for (std::uint32_t value : data) {
        // data32 has five slots, so data may hold at most five values.
        event.data.data32[i++] = value;
    }
    // The event goes to the clients that selected either mask on the root, which include the
    // window manager; event.window tells it which window is meant.
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    // XCB only queues a request. No reply is awaited here, so without the flush the event could
    // stay in the buffer.
    xcb_flush(connection_);
}

void XServer::Activate(xcb_window_t window)
{
    // Source 2: a pager or a task bar, on behalf of the user.
    SendToRoot(window, Atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
}

void XServer::Iconify(xcb_window_t window)
{
    // 3 is the iconic state, the number WmState returns once the manager has complied. This only
    // asks, so a caller has to wait for the change.
    SendToRoot(window, Atom("WM_CHANGE_STATE"), {3});
}

void XServer::Map(xcb_window_t window)
{
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
}

void XServer::AskToClose(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the server delivers the event to the client that created the window, not
    // to the window manager; that is why SendToRoot does not serve here.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void XServer::RaiseAndFocus(xcb_window_t window)
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // Stacking order holds among siblings, so the frame is raised and not the client inside it;
    // the focus goes to the client itself.
    xcb_configure_window(connection_, Frame(window), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

xcb_keycode_t XServer::Keycode(std::uint32_t keysym)
{
    // The test of keysymsPerCode_ keeps the remainder and the division below from dividing by 0.
    for (std::size_t i = 0; keysymsPerCode_ > 0 && i < keysyms_.size(); ++i) {
        // Only the first two levels: plain and shifted.
        if (keysyms_[i] == keysym && static_cast<int>(i % static_cast<std::size_t>(keysymsPerCode_)) < 2) {
            // With 7 keysyms a code and a first keycode of 8, index 15 is level 15 % 7 = 1, the
            // shifted one, of keycode 8 + 15 / 7 = 10. The level is not returned, so a caller who
            // wants the shifted sign passes Shift to Keys as well.
            return static_cast<xcb_keycode_t>(minKeycode_ + static_cast<int>(i) / keysymsPerCode_);
        }
    }
    throw std::runtime_error("no key for keysym " + std::to_string(keysym));
}

void XServer::Keys(std::initializer_list<std::uint32_t> keysyms)
{
    // All keysyms are looked up before the first press: if one has no key, Keycode throws while no
    // key is held down.
    std::vector<xcb_keycode_t> codes;
    for (std::uint32_t keysym : keysyms) {
        codes.push_back(Keycode(keysym));
    }
    for (xcb_keycode_t code : codes) {
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }
    // Alt and F4 are pressed in that order and released F4 first, so the modifier is held for as
    // long as the key it changes.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }
    xcb_flush(connection_);
}

void XServer::MovePointer(QPoint at)
{
    // The detail 0 makes the position absolute, counted from the root's corner; 1 would make it a
    // relative move.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(at.x()),
        static_cast<std::int16_t>(at.y()), 0);
    xcb_flush(connection_);
}

void XServer::Click(QPoint at, int button)
{
    // The button events carry no position and act where the pointer is, so the move has to come
    // first. The server handles one connection's requests in order.
    MovePointer(at);
    const auto code = static_cast<std::uint8_t>(button);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so it is asked at least once, and once more after
    // the last pause. A slow condition or event handler can stretch the wait beyond the limit.
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the pause keeps the loop from
        // taking a whole CPU.
        QThread::msleep(5);
    }
    return true;
}

Watchdog::Watchdog(std::string what, std::chrono::seconds limit)
    : thread_([this, what = std::move(what), limit] {
        std::unique_lock lock(mutex_);
        // The predicate covers a wake-up without cause and a done_ set before this thread began to
        // wait. The result is false only if done_ is still false when the time is up.
        if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
            // _Exit need not write out buffered output, so what the test has printed is flushed
            // first.
            std::fflush(stdout);
            std::fprintf(stderr,
                "%s has not ended within %lld s: the X server or the window manager (%s) does not answer\n",
                what.c_str(), static_cast<long long>(limit.count()), XServer::WindowManager().c_str());
            std::fflush(stderr);
            // Runs no destructors or exit handlers, which might wait for the same blocked thread.
            std::_Exit(EXIT_FAILURE);
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        // Set under the mutex, done_ cannot change between the thread's test of it and its wait,
        // where the notification would be lost. The lock is released before notifying, so the
        // woken thread can take it.
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    // The thread uses this object's members, so it must have ended before they are destroyed.
    thread_.join();
}

void Settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Runs for the whole time, with no condition to end it early; 0 or less returns without
    // handling an event.
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace lumostake::x11
