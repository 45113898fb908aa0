// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/x11/XServer.h"

#include "app/Program.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopStyle.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SingleInstance.h"
#include "desktop/Zoom.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "views/Catalogue.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace lumostake::x11 {
namespace {

// The ticket check's "Tools" item and its buttons.
constexpr int kOpenTicketCheck = 1211;
constexpr int kClearTicket = 1030;
constexpr int kRandomTicket = 1031;

void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "x11_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        // As the desktop program sets it.
        QApplication::setStyle(NewApplicationStyle());
    }
}

std::string CurrentTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "x11_tests";
}

// The longest a test may take, waits that fail included: a test that cannot
// go on fails within it.
constexpr std::chrono::seconds kTestTimeLimit{60};

DrawHistory BuiltinHistory()
{
    const auto bytes = BuiltinHistoryBytes();
    return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The window kind numbered n, as the tables below write kinds.
WindowKind KindOf(int n)
{
    return AllWindows().KindOfNumber(n).value();
}

xcb_window_t Xid(const QWidget& widget)
{
    return static_cast<xcb_window_t>(widget.winId());
}

// XCB allocates its replies with malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); } // NOLINT(cppcoreguidelines-no-malloc)
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

bool Openbox()
{
    return XServer::WindowManager() == "openbox";
}

// The main window's button or menu item that opens each kind, and the date
// window's button 1023 for the windows above it.
struct Way {
    int kind = 0;
    int launcher = 0;
    int second = 0; // 0 for a first-level window
    int tool = 0; // the "Tools" item that opens it, where no button does
};
constexpr Way kWays[] = {{1, 1000}, {2, 1001}, {3, 1002}, {4, 1003}, {5, 1004}, {6, 1005}, {7, 1006}, {8, 1007},
    {9, 1008}, {10, 1009}, {11, 1004, 1023}, {12, 1007, 1023}, {13, 1006, 1023}, {14, 0, 0, 1211}, {15, 0, 0, 1212},
    {16, 0, 0, 1215}, {17, 0, 0, 1216}, {18, 0, 0, 1217}};

const Way& WayTo(int kind)
{
    for (const Way& way : kWays) {
        if (way.kind == kind) {
            return way;
        }
    }
    throw std::out_of_range("no way to kind " + std::to_string(kind));
}

// The desktop program in this process on a real X server under a window
// manager, looked at and driven from a second client of the server.
class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The toolkit learns what the window manager offers when it connects.
        for (int i = 0; i < 1000 && !x_.WindowManagerRuns(); ++i) {
            QThread::msleep(10);
        }
        ASSERT_TRUE(x_.WindowManagerRuns()) << "no window manager";
        // A manager that has just started may still be setting itself up
        // (openbox names itself before it handles the first windows).
        static bool settled = false;
        if (!settled) {
            settled = true;
            QThread::msleep(500);
        }
        EnsureApplication();
    }

    void TearDown() override
    {
        program_.reset();
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle(100);
    }

    // The program, with the zoom kept in the settings file when one is named.
    void Start(const QString& settings = QString())
    {
        host_ = std::make_unique<DesktopHost>();
        store_.writer = [this](const DrawHistory& history) { return writer_(history); };
        program_ = std::make_unique<Program>(*host_, store_, clock_, AllWindows(), BuiltinHistory());
        program_->ObserveSaves(*host_);
        host_->Attach(*program_);
        if (!settings.isEmpty()) {
            host_->KeepZoomIn(settings);
        }
        host_->Start();
        ASSERT_TRUE(Shown(0));
    }

    DesktopWindow& Window(int kind)
    {
        DesktopWindow* window = host_->Window(KindOf(kind));
        EXPECT_NE(window, nullptr) << "no window of kind " << kind;
        return *window;
    }
    void Press(int kind, int id)
    {
        QPushButton* button = Window(kind).Button(id);
        ASSERT_NE(button, nullptr) << "no button " << id << " in kind " << kind;
        button->click();
    }
    // Opens the window the way its user does and waits until it is framed,
    // shown and active.
    void Open(const Way& way)
    {
        if (way.tool != 0) {
            Window(0).MenuItem(way.tool)->trigger();
        } else {
            Press(0, way.launcher);
        }
        if (way.second != 0) {
            const int date = KindNumber(AllWindows().Of(KindOf(way.kind)).parent.value());
            ASSERT_TRUE(Shown(date));
            Press(date, way.second);
        }
        ASSERT_EQ(program_->state().activeKind, KindOf(way.kind));
        ASSERT_TRUE(Shown(way.kind));
    }
    // Leaves every window above the main window by its exit button.
    void BackToMain()
    {
        while (program_->state().activeKind != WindowKind::Main) {
            const int kind = KindNumber(program_->state().activeKind);
            Window(kind).ExitButton()->click();
            ASSERT_TRUE(Shown(KindNumber(program_->state().activeKind)));
        }
    }
    // The window is mapped, framed and placed where it was put, and active.
    ::testing::AssertionResult Shown(int kind)
    {
        const auto shown = [&] {
            DesktopWindow* window = host_->Window(KindOf(kind));
            // (Placed: the program no longer moves it to its place.)
            return window != nullptr && window->isVisible() && !window->Placing() && x_.WmState(Xid(*window)) == 1
                && x_.Frame(Xid(*window)) != Xid(*window)
                && x_.FrameRect(Xid(*window)).topLeft() == window->FrameTopLeft()
                && QApplication::activeWindow() == window;
        };
        if (WaitFor(shown)) {
            return ::testing::AssertionSuccess();
        }
        DesktopWindow* window = host_->Window(KindOf(kind));
        if (window == nullptr) {
            return ::testing::AssertionFailure() << "no window of kind " << kind;
        }
        const QRect frame = x_.FrameRect(Xid(*window));
        return ::testing::AssertionFailure()
            << "kind " << kind << ": visible " << window->isVisible() << ", placing " << window->Placing()
            << ", WM_STATE " << x_.WmState(Xid(*window)) << ", framed " << (x_.Frame(Xid(*window)) != Xid(*window))
            << ", frame at " << frame.x() << "," << frame.y() << " for " << window->FrameTopLeft().x() << ","
            << window->FrameTopLeft().y() << ", active " << (QApplication::activeWindow() == window)
            << ", window manager running " << x_.WindowManagerRuns();
    }
    QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Points the pointer at the window (a window manager that gives the focus
    // to the window under the pointer then leaves it there).
    void PointAt(int kind)
    {
        const xcb_window_t window = Xid(Window(kind));
        x_.MovePointer(x_.ClientRect(window).center());
        // Until the server gives the keys to it (at once where the focus
        // follows clicks).
        WaitFor([&] { return x_.Focus() == window; }, 1000);
    }

    // Where the window's client area (a widget of the window, not a window
    // of the server) stands on the screen.
    QRect ClientAreaOnScreen(int kind)
    {
        DesktopWindow& window = Window(kind);
        const QPoint at = window.client().mapTo(&window, QPoint(0, 0));
        return QRect(x_.ClientRect(Xid(window)).topLeft() + at, window.client().size());
    }

    // The middle of a menu's item on the screen.
    static QPoint ItemOnScreen(QWidget& menu, QAction* item)
    {
        return menu.mapToGlobal(qobject_cast<QMenu*>(&menu)->actionGeometry(item).center());
    }

    // Right-clicks the window's client area; once its menu is open (its
    // menu loop runs then), hands it to use, which types what it chooses.
    void InContextMenu(int kind, const std::function<void(QWidget& menu)>& use)
    {
        bool used = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu != nullptr && !used && menu->isVisible() && menu->objectName() == QStringLiteral("context-menu")) {
                used = true;
                // The menu's loop ends whatever the keys did.
                QTimer::singleShot(5000, menu, [menu] { menu->close(); });
                Settle(100);
                use(*menu);
            }
        });
        watch.start();
        x_.Click(ClientAreaOnScreen(kind).center(), 3);
        EXPECT_TRUE(WaitFor([&] { return used && QApplication::activePopupWidget() == nullptr; }));
    }

    // Types the keys and returns the name of the dialog that they opened,
    // after closing it with a real Escape; empty when none opened.
    QString DialogOpenedBy(const std::function<void()>& type)
    {
        QString name;
        QElapsedTimer sinceEscape;
        QElapsedTimer sinceStart;
        sinceStart.start();
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || x_.WmState(Xid(*dialog)) != 1) {
                return;
            }
            if (sinceStart.elapsed() > 30000) {
                // A dialog that never goes fails the test instead of holding it.
                ADD_FAILURE() << dialog->objectName().toStdString() << " is still open";
                dialog->reject();
            } else if (name.isEmpty()) {
                // Under twm the focus follows the pointer.
                x_.MovePointer(x_.ClientRect(Xid(*dialog)).center());
                if (QApplication::activeWindow() == dialog) {
                    name = dialog->objectName();
                    x_.Keys({keys::kEscape});
                    sinceEscape.start();
                }
            } else if (sinceEscape.elapsed() > 3000) {
                // A lost Escape is sent again.
                x_.Keys({keys::kEscape});
                sinceEscape.restart();
            }
        });
        watch.start();
        type();
        WaitFor(
            [&] { return !name.isEmpty() && qobject_cast<QDialog*>(QApplication::activeModalWidget()) == nullptr; });
        return name;
    }

    // First made, last gone: it watches the whole test.
    Watchdog watchdog_{CurrentTestName(), kTestTimeLimit};
    XServer x_;
    testing::FakeStore store_;
    LocalClock clock_;
    std::function<std::optional<std::string>(const DrawHistory&)> writer_
        = [](const DrawHistory&) { return std::optional<std::string>(); };
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<Program> program_;
};

TEST_F(WindowManagerTest, EveryFrameStandsInsideTheAvailableAreaOverItsOwner)
{
    Start();
    const QRect main = x_.FrameRect(Xid(Window(0)));
    EXPECT_EQ(main.topLeft(), Area().topLeft());
    EXPECT_TRUE(Area().contains(main)) << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
    EXPECT_EQ(Window(0).client().size(), QSize(638, 440));
    // The client area lies inside the frame, under the title bar and the menu.
    const QRect client = x_.ClientRect(Xid(Window(0)));
    EXPECT_TRUE(main.contains(client));
    EXPECT_GT(client.top(), main.top());
    if (Openbox()) {
        // Its frame is thin enough for the classic outer size.
        EXPECT_EQ(main.size(), QSize(640, 480));
    }
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.kind);
        Open(way);
        EXPECT_TRUE(WaitFor([&] { return x_.FrameRect(Xid(Window(way.kind))) == main; }))
            << "frame at " << x_.FrameRect(Xid(Window(way.kind))).x() << "," << x_.FrameRect(Xid(Window(way.kind))).y();
        EXPECT_EQ(Window(way.kind).client().size(), QSize(638, 440));
        BackToMain();
    }
}

TEST_F(WindowManagerTest, ViewsAreTransientForAndModalOverTheirOwners)
{
    Start();
    EXPECT_FALSE(x_.TransientFor(Xid(Window(0))).has_value());
    EXPECT_FALSE(x_.HasNetState(Xid(Window(0)), "_NET_WM_STATE_MODAL"));
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.kind);
        Open(way);
        const int owner = KindNumber(AllWindows().Of(KindOf(way.kind)).parent.value());
        EXPECT_EQ(x_.TransientFor(Xid(Window(way.kind))), Xid(Window(owner)));
        EXPECT_TRUE(x_.HasNetState(Xid(Window(way.kind)), "_NET_WM_STATE_MODAL"));
        EXPECT_TRUE(WaitFor([&] { return x_.Above(Xid(Window(way.kind)), Xid(Window(owner))); }));
        // The owner takes no clicks: a click on its button does nothing.
        if (way.second != 0) {
            EXPECT_EQ(Window(owner).windowModality(), Qt::WindowModal);
        }
        BackToMain();
    }
}

// A help dialog over a view: transient for it, modal, above it and inside
// the screen, and closed by a real Escape.
TEST_F(WindowManagerTest, HelpDialogStandsOverItsWindow)
{
    Start();
    Open(kWays[1]);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr && x_.WmState(Xid(*dialog)) == 1 && QApplication::activeWindow() == dialog;
        }));
        seen = true;
        EXPECT_EQ(x_.TransientFor(Xid(*dialog)), Xid(Window(2)));
        EXPECT_TRUE(x_.HasNetState(Xid(*dialog), "_NET_WM_STATE_MODAL"));
        // The window manager stacks and frames it in its own time.
        EXPECT_TRUE(WaitFor([&] { return x_.Above(Xid(*dialog), Xid(Window(2))); }));
        EXPECT_TRUE(WaitFor([&] { return Area().contains(x_.FrameRect(Xid(*dialog))); }));
        // It asks for a caption and a close box only; it cannot be resized,
        // maximised or put full screen (openbox keeps minimising for every
        // window, twm its two boxes).
        const std::vector<xcb_atom_t> motif = x_.AtomList(Xid(*dialog), "_MOTIF_WM_HINTS");
        // (Flags, functions, decorations; the functions' and the
        // decorations' bits for minimising and maximising.)
        constexpr std::uint32_t kFunctionsGiven = 1;
        constexpr std::uint32_t kMinimizeFunction = 8;
        constexpr std::uint32_t kMaximizeFunction = 16;
        constexpr std::uint32_t kMinimizeBox = 32;
        constexpr std::uint32_t kMaximizeBox = 64;
        ASSERT_GE(motif.size(), 3u);
        EXPECT_NE(motif[0] & kFunctionsGiven, 0u);
        EXPECT_EQ(motif[1] & (kMinimizeFunction | kMaximizeFunction), 0u);
        EXPECT_EQ(motif[2] & (kMinimizeBox | kMaximizeBox), 0u);
        if (Openbox()) {
            EXPECT_TRUE(
                WaitFor([&] { return x_.HasAtom(Xid(*dialog), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"); }));
            for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                     "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"}) {
                EXPECT_FALSE(x_.HasAtom(Xid(*dialog), "_NET_WM_ALLOWED_ACTIONS", action)) << action;
            }
        }
        x_.MovePointer(x_.ClientRect(Xid(*dialog)).center());
        x_.Keys({keys::kEscape});
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() != dialog; }));
    });
    Window(2).MenuItem(110)->trigger();
    EXPECT_TRUE(seen);
    // Back to the view, which is modal over the main window itself.
    EXPECT_EQ(QApplication::activeModalWidget(), &Window(2));
    EXPECT_EQ(program_->state().activeKind, KindOf(2));
}

// The user moves the view aside and raises the main window by its title bar,
// or a task bar activates it: the view comes back on top and stays active.
TEST_F(WindowManagerTest, ActivatingTheMainWindowLeavesTheViewOnTop)
{
    Start();
    Open(kWays[1]);
    DesktopWindow& view = Window(2);
    view.move(view.pos() + QPoint(300, 200));
    ASSERT_TRUE(WaitFor([&] { return x_.FrameRect(Xid(view)).topLeft() == Area().topLeft() + QPoint(300, 200); }))
        << "frame at " << x_.FrameRect(Xid(view)).x() << "," << x_.FrameRect(Xid(view)).y() << ", pos "
        << view.pos().x() << "," << view.pos().y();
    const QRect main = x_.FrameRect(Xid(Window(0)));
    x_.Click(main.topLeft() + QPoint(100, 8));
    Settle(300);
    EXPECT_TRUE(WaitFor([&] { return x_.Above(Xid(view), Xid(Window(0))) && QApplication::activeWindow() == &view; }));
    if (Openbox()) {
        x_.Activate(Xid(Window(0)));
        Settle(300);
        EXPECT_TRUE(
            WaitFor([&] { return x_.Above(Xid(view), Xid(Window(0))) && QApplication::activeWindow() == &view; }));
    }
    EXPECT_EQ(program_->state().activeKind, KindOf(2));
}

TEST_F(WindowManagerTest, MinimisingAndRestoringActOnTheWholeStack)
{
    Start();
    Open(kWays[11]);
    const xcb_window_t main = Xid(Window(0));
    const xcb_window_t date = Xid(Window(8));
    const xcb_window_t graph = Xid(Window(12));
    const auto all = [&](int state) {
        return WaitFor(
            [&] { return x_.WmState(main) == state && x_.WmState(date) == state && x_.WmState(graph) == state; });
    };
    x_.Iconify(main);
    EXPECT_TRUE(all(3));
    // Restored from its icon, the main window brings the others back above.
    x_.Map(main);
    EXPECT_TRUE(all(1));
    EXPECT_TRUE(WaitFor(
        [&] { return x_.Above(graph, date) && x_.Above(date, main) && QApplication::activeWindow() == &Window(12); }));

    // Minimised from the top window, and the top window closed while all
    // are minimised: what is left comes back.
    x_.Iconify(graph);
    EXPECT_TRUE(all(3));
    x_.AskToClose(graph);
    EXPECT_TRUE(WaitFor([&] { return host_->Window(KindOf(12)) == nullptr; }));
    EXPECT_EQ(program_->state().activeKind, KindOf(8));
    EXPECT_TRUE(WaitFor([&] { return x_.WmState(main) == 1 && x_.WmState(date) == 1; }));
    EXPECT_TRUE(Shown(8));
}

// A second start of the program, the real one, while this copy runs
// minimised: the whole stack comes back, the window the user works in on top
// and active, and the second start ends with 0.
TEST_F(WindowManagerTest, ASecondStartBringsTheRunningCopyBack)
{
    Start();
    Open(kWays[1]);
    SingleInstance instance;
    ASSERT_EQ(instance.outcome(), SingleInstance::Outcome::ThisCopy) << instance.problem();
    ASSERT_TRUE(instance.ListenForLaterStarts([this] { host_->BringToFront(); }));
    const xcb_window_t main = Xid(Window(0));
    const xcb_window_t view = Xid(Window(2));
    x_.Iconify(view);
    ASSERT_TRUE(WaitFor([&] { return x_.WmState(main) == 3 && x_.WmState(view) == 3; }));

    QProcess second;
    second.start(QStringLiteral(LUMOSTAKE_DESKTOP), {});
    ASSERT_TRUE(second.waitForStarted(30000));
    EXPECT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return x_.WmState(main) == 1 && x_.WmState(view) == 1; }));
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(WaitFor([&] { return x_.Above(view, main); }));
}

// A top-level window of a client of the X server, as another client reads it
// from the server: mapped or not.
struct ClientWindow {
    xcb_window_t id = XCB_WINDOW_NONE;
    bool mapped = false;
    bool overrideRedirect = false;
    bool inputOnly = false;
    QRect rect;
    // _NET_WM_NAME, else WM_NAME; WM_CLASS's instance and class; the names
    // of its _NET_WM_WINDOW_TYPE.
    std::string caption;
    std::string windowClass;
    std::string types;

    // What a failure says of it.
    std::string Said() const
    {
        std::string said = "0x" + QString::number(id, 16).toStdString() + " \"" + caption + "\" class \"" + windowClass
            + "\" " + std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at "
            + std::to_string(rect.x()) + "," + std::to_string(rect.y());
        said += mapped ? " mapped" : " unmapped";
        said += overrideRedirect ? " override-redirect" : "";
        said += inputOnly ? " input-only" : "";
        said += types.empty() ? "" : " type " + types;
        return said;
    }
};

std::string Said(const std::vector<ClientWindow>& windows)
{
    std::string said;
    for (const ClientWindow& window : windows) {
        said += "\n  " + window.Said();
    }
    return said;
}

// Every window of the X server, read through a connection of its own. The
// server gives each client a range of resource ids, a base under its mask:
// the windows one client made are those whose ids share the bits above the
// mask, whatever their properties say.
class WindowTree {
public:
    WindowTree()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("cannot connect to the X server");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        clientBits_ = ~setup->resource_id_mask;
    }
    ~WindowTree() { xcb_disconnect(connection_); }
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    // The top-level window of the process with the caption, or nothing.
    std::optional<xcb_window_t> Captioned(qint64 process, std::string_view caption)
    {
        for (const xcb_window_t window : Below(root_)) {
            if (Process(window) == process && Caption(window) == caption) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Every top-level window that the client which made window `of` has
    // now: its windows whose parent is none of its own (the root, or a
    // window manager's frame). The native children of a window (the
    // toolkit makes a window's widgets native when a window is made native
    // over it) are parts of their window.
    std::vector<ClientWindow> TopLevelMadeWith(xcb_window_t of)
    {
        const xcb_window_t client = of & clientBits_;
        std::vector<ClientWindow> made;
        for (const xcb_window_t window : Below(root_)) {
            if ((window & clientBits_) != client) {
                continue;
            }
            // (A window gone meanwhile has no parent.)
            if (const std::optional<xcb_window_t> parent = Parent(window);
                parent && (*parent & clientBits_) != client) {
                made.push_back(Read(window));
            }
        }
        return made;
    }

private:
    // Every window below the window, its descendants in the order of the tree.
    std::vector<xcb_window_t> Below(xcb_window_t top)
    {
        std::vector<xcb_window_t> found;
        std::vector<xcb_window_t> pending{top};
        while (!pending.empty()) {
            const xcb_window_t window = pending.back();
            pending.pop_back();
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            if (!tree) {
                continue; // gone meanwhile
            }
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                found.push_back(children[i]);
                pending.push_back(children[i]);
            }
        }
        return found;
    }

    std::optional<xcb_window_t> Parent(xcb_window_t window)
    {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        return tree ? std::optional<xcb_window_t>(tree->parent) : std::nullopt;
    }

    ClientWindow Read(xcb_window_t window)
    {
        ClientWindow read;
        read.id = window;
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (attributes) {
            read.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
            read.overrideRedirect = attributes->override_redirect != 0;
            read.inputOnly = attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
        }
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (geometry) {
            read.rect = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        }
        read.caption = Caption(window);
        read.windowClass = Text(window, XCB_ATOM_WM_CLASS);
        std::replace(read.windowClass.begin(), read.windowClass.end(), '\0', ' ');
        for (const xcb_atom_t type : Values(window, Atom("_NET_WM_WINDOW_TYPE"))) {
            read.types += (read.types.empty() ? "" : ",") + AtomName(type);
        }
        return read;
    }

    std::string Caption(xcb_window_t window)
    {
        const std::string name = Text(window, Atom("_NET_WM_NAME"));
        return name.empty() ? Text(window, XCB_ATOM_WM_NAME) : name;
    }

    qint64 Process(xcb_window_t window)
    {
        const std::vector<std::uint32_t> pid = Values(window, Atom("_NET_WM_PID"));
        return pid.empty() ? -1 : static_cast<qint64>(pid.front());
    }

    Reply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t property)
    {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    }

    std::string Text(xcb_window_t window, xcb_atom_t property)
    {
        const Reply<xcb_get_property_reply_t> reply = Property(window, property);
        if (!reply || reply->format != 8) {
            return {};
        }
        const auto* chars = static_cast<const char*>(xcb_get_property_value(reply.get()));
        std::string text(chars, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        while (!text.empty() && text.back() == '\0') {
            text.pop_back();
        }
        return text;
    }

    std::vector<std::uint32_t> Values(xcb_window_t window, xcb_atom_t property)
    {
        const Reply<xcb_get_property_reply_t> reply = Property(window, property);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    xcb_atom_t Atom(const char* name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::string AtomName(xcb_atom_t atom)
    {
        const Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
        return reply ? std::string(xcb_get_atom_name_name(reply.get()),
                   static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())))
                     : std::to_string(atom);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint32_t clientBits_;
};

std::set<xcb_window_t> Ids(const std::vector<ClientWindow>& windows)
{
    std::set<xcb_window_t> ids;
    for (const ClientWindow& window : windows) {
        ids.insert(window.id);
    }
    return ids;
}

// Under the X server no window of a view exists before the view is opened,
// mapped or not: the desktop program, started as its user starts it and left
// idle, has its main window and, of its own, only the toolkit's helpers (the
// client leader, 1 x 1, named after the application, and the selection
// owner, 3 x 3, "Qt Selection Owner for TL": never mapped, without the
// WM_CLASS and the window type that every window of a widget has). Each
// window that a launcher button or a date window opens appears only then,
// and is gone again once it is left.
TEST_F(WindowManagerTest, NoWindowExistsBeforeItIsOpened)
{
    // The program with folders of its own: no store, no zoom kept, no other
    // copy.
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        ASSERT_TRUE(QDir().mkpath(path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(folder), path);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LUMOSTAKE_DESKTOP), {});
    ASSERT_TRUE(program.waitForStarted(30000));

    WindowTree tree;
    const auto window
        = [&](const WindowDescription& entry) { return tree.Captioned(program.processId(), entry.caption); };
    const WindowDescription& mainEntry = AllWindows().Of(WindowKind::Main);
    std::optional<xcb_window_t> main;
    ASSERT_TRUE(WaitFor([&] {
        main = window(mainEntry);
        return main && x_.WmState(*main) == 1;
    }));
    // Left idle for a second: a window made ahead of its opening, in an idle
    // turn of the message loop, would be there by then.
    Settle(1000);
    const std::vector<ClientWindow> atStart = tree.TopLevelMadeWith(*main);
    for (const ClientWindow& made : atStart) {
        SCOPED_TRACE(made.Said());
        if (made.id == *main) {
            EXPECT_TRUE(made.mapped);
            continue;
        }
        EXPECT_FALSE(made.mapped);
        EXPECT_TRUE(made.windowClass.empty());
        EXPECT_TRUE(made.types.empty());
        EXPECT_LE(made.rect.width(), 3);
        EXPECT_LE(made.rect.height(), 3);
        for (const WindowDescription& entry : AllWindows().Windows()) {
            EXPECT_NE(made.caption, entry.caption);
        }
    }
    EXPECT_TRUE(std::any_of(atStart.begin(), atStart.end(), [&](const ClientWindow& made) { return made.id == *main; }))
        << Said(atStart);

    // The window stands above the program's other windows.
    const auto onTop = [&](xcb_window_t on) {
        const std::vector<ClientWindow> windows = tree.TopLevelMadeWith(*main);
        return std::any_of(windows.begin(), windows.end(), [&](const ClientWindow& w) { return w.id == on; })
            && std::all_of(windows.begin(), windows.end(),
                [&](const ClientWindow& w) { return w.id == on || !w.mapped || x_.Above(on, w.id); });
    };
    // Presses a button of a window as its user does, until done holds: the
    // pointer on its middle (the client area stands below the menu bar), and
    // once the window has stood above the program's other windows for a
    // moment (the program raises its stack anew when a window takes the
    // focus), a click. A click that the toolkit lost (now and then under
    // twm, with the pointer on the button of the window on top) is given
    // again, while the window still stands there and done still fails.
    const auto press = [&](xcb_window_t on, const WindowDescription& entry, int id, const std::function<bool()>& done) {
        const auto button = std::find_if(
            entry.buttons.begin(), entry.buttons.end(), [id](const ButtonEntry& b) { return b.id == id; });
        if (button == entry.buttons.end()) {
            return ::testing::AssertionFailure() << entry.caption << " has no button " << id;
        }
        for (int click = 0; click < 3; ++click) {
            const QRect client = x_.ClientRect(on);
            const QPoint middle(client.left() + button->x + button->width / 2,
                client.bottom() + 1 - kClientHeight + button->y + button->height / 2);
            x_.MovePointer(middle);
            QElapsedTimer standing;
            standing.start();
            const bool stands = WaitFor([&] {
                if (!onTop(on)) {
                    standing.restart();
                }
                return standing.elapsed() >= 300;
            });
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            if (!stands) {
                return ::testing::AssertionFailure() << entry.caption << " does not stay above the program's windows";
            }
            x_.Click(middle);
            if (WaitFor(done, 5000)) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
            << "three clicks on " << id << " in " << entry.caption
            << " did nothing; the program's windows:" << Said(tree.TopLevelMadeWith(*main));
    };
    // The program's windows, once they are those expected.
    const auto windowsAre = [&](const std::set<xcb_window_t>& expected) {
        std::vector<ClientWindow> now;
        if (WaitFor([&] { return Ids(now = tree.TopLevelMadeWith(*main)) == expected; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the program's windows:" << Said(now);
    };
    // Opens the window by a press in the one below it, and waits until it is
    // framed over the main window; the program's windows are then those
    // before and this one.
    const auto open = [&](const WindowDescription& entry, xcb_window_t below, const WindowDescription& belowEntry,
                          int id, const std::set<xcb_window_t>& before) -> std::optional<xcb_window_t> {
        SCOPED_TRACE(entry.caption);
        EXPECT_FALSE(window(entry).has_value());
        std::optional<xcb_window_t> opened;
        const ::testing::AssertionResult framed = press(below, belowEntry, id, [&] {
            opened = window(entry);
            return opened && x_.WmState(*opened) == 1 && x_.FrameRect(*opened) == x_.FrameRect(*main);
        });
        EXPECT_TRUE(framed);
        if (!framed) {
            return std::nullopt;
        }
        std::set<xcb_window_t> expected = before;
        expected.insert(*opened);
        EXPECT_TRUE(windowsAre(expected));
        return opened;
    };
    // Leaves the window by its exit button; the program's windows are then
    // those left.
    const auto leave = [&](xcb_window_t view, const WindowDescription& entry, int exit,
                           const std::set<xcb_window_t>& left) {
        if (const ::testing::AssertionResult gone = press(view, entry, exit, [&] { return !window(entry); }); !gone) {
            return gone;
        }
        return windowsAre(left);
    };

    for (const WindowDescription& entry : AllWindows().Windows()) {
        if (!entry.launcher || !entry.launcher->button) {
            continue;
        }
        const std::optional<xcb_window_t> view = open(entry, *main, mainEntry, entry.launcher->command, Ids(atStart));
        ASSERT_TRUE(view.has_value());
        if (entry.secondLevel) {
            std::set<xcb_window_t> withView = Ids(atStart);
            withView.insert(*view);
            const WindowDescription& above = AllWindows().Of(entry.secondLevel->kind);
            const std::optional<xcb_window_t> second = open(above, *view, entry, command::kOpenSecondLevel, withView);
            ASSERT_TRUE(second.has_value());
            ASSERT_TRUE(leave(*second, above, command::kCloseSecondLevel, withView));
        }
        ASSERT_TRUE(leave(*view, entry, command::kExitToMain, Ids(atStart)));
    }

    // Closed by the window manager, the program ends as its user ends it.
    x_.AskToClose(*main);
    EXPECT_TRUE(WaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(WindowManagerTest, KeysLeaveViewsAndPressTheFocusedButton)
{
    Start();
    // Escape leaves a view as its "Exit" does.
    Open(kWays[3]);
    x_.MovePointer(x_.ClientRect(Xid(Window(4))).center());
    x_.Keys({keys::kEscape});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(0); }));
    ASSERT_TRUE(Shown(0));

    // Tab walks the buttons in their order; Return presses the focused one.
    x_.MovePointer(x_.ClientRect(Xid(Window(0))).topLeft() + QPoint(320, 100));
    QPushButton* regression = Window(0).Button(1001);
    for (int i = 0; i < 12 && QApplication::focusWidget() != regression; ++i) {
        x_.Keys({keys::kTab});
        Settle(50);
    }
    ASSERT_EQ(QApplication::focusWidget(), regression);
    x_.Keys({keys::kReturn});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(2); }));
    ASSERT_TRUE(Shown(2));

    // The window manager's close request (Alt+F4 under openbox) leaves it too.
    if (Openbox()) {
        x_.Keys({keys::kAlt, keys::kF4});
    } else {
        x_.AskToClose(Xid(Window(2)));
    }
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(0); }));
    EXPECT_TRUE(Shown(0));
}

TEST_F(WindowManagerTest, MenusOpenByAltTheirLettersAndF10)
{
    Start();
    PointAt(0);
    struct Case {
        const char* keys;
        std::function<void()> type;
        const char* dialog;
    };
    const Case cases[] = {
        {"Alt+H, R",
            [this] {
                x_.Keys({keys::kAlt, 'h'}), Settle(), x_.Keys({'r'});
            },
            "dialog-DIALOG_2"},
        {"Alt+H, G",
            [this] {
                x_.Keys({keys::kAlt, 'h'}), Settle(), x_.Keys({'g'});
            },
            "dialog-DIALOG_0"},
        {"Alt+A, A",
            [this] {
                x_.Keys({keys::kAlt, 'a'}), Settle(), x_.Keys({'a'});
            },
            "dialog-About"},
        {"Alt+I, I",
            [this] {
                x_.Keys({keys::kAlt, 'i'}), Settle(), x_.Keys({'i'});
            },
            "dialog-ImportDraws"},
        {"Alt+I, E",
            [this] {
                x_.Keys({keys::kAlt, 'i'}), Settle(), x_.Keys({'e'});
            },
            "dialog-ExportHistory"},
        // The first menu, "History", and its first item.
        {"Alt, Down, Return",
            [this] { x_.Keys({keys::kAlt}), Settle(), x_.Keys({keys::kDown}), Settle(), x_.Keys({keys::kReturn}); },
            "dialog-ImportDraws"},
        {"F10, Return", [this] { x_.Keys({keys::kF10}), Settle(), x_.Keys({keys::kReturn}); }, "dialog-ImportDraws"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(DialogOpenedBy(c.type), QString::fromLatin1(c.dialog));
        ASSERT_TRUE(Shown(0));
    }
    // Alt+T, C opens the chance check from "Tools"; Escape leaves it.
    x_.Keys({keys::kAlt, 't'});
    Settle();
    x_.Keys({'c'});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(15); }));
    ASSERT_TRUE(Shown(15));
    PointAt(15);
    x_.Keys({keys::kEscape});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(0); }));
    ASSERT_TRUE(Shown(0));
    PointAt(0);
    // In a view its own menus: Alt+N, 3 (" 13  14 ..."), 7 ("17") tests 17.
    Open(kWays[1]);
    PointAt(2);
    x_.Keys({keys::kAlt, 'n'});
    Settle();
    x_.Keys({'3'});
    Settle();
    x_.Keys({'7'});
    EXPECT_TRUE(WaitFor([&] { return program_->state().testedNumber == 17; }));
}

// An import by the keyboard under the window manager: the file dialog and
// then the preview stand over the main window, transient for it and modal;
// Return takes the file typed, and Return again imports it.
TEST_F(WindowManagerTest, AnImportByTheKeyboardThroughDialogsOverTheMainWindow)
{
    std::optional<DrawHistory> saved;
    writer_ = [&saved](const DrawHistory& history) {
        saved = history;
        return std::optional<std::string>();
    };
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("draws.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("1997-02-27,1,2,3,4,5,6\n1997-02-28,31,32,33,34,35,36\n");
    }
    Start();
    PointAt(0);
    std::vector<QString> seen;
    QElapsedTimer sinceReturn;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || x_.WmState(Xid(*dialog)) != 1) {
            return;
        }
        // Stacked above the main window and framed inside the area, in the
        // window manager's own time.
        const bool standing = x_.Above(Xid(*dialog), Xid(Window(0))) && Area().contains(x_.FrameRect(Xid(*dialog)));
        if (sinceStart.elapsed() > 30000) {
            // A dialog that never goes fails the test instead of holding it.
            ADD_FAILURE() << dialog->objectName().toStdString() << " is still open"
                          << (standing ? "" : ", not above the main window inside the area");
            dialog->reject();
            return;
        }
        if (seen.empty() || seen.back() != dialog->objectName()) {
            // Under twm the focus follows the pointer.
            x_.MovePointer(x_.ClientRect(Xid(*dialog)).center());
            if (QApplication::activeWindow() != dialog || !standing) {
                return;
            }
            seen.push_back(dialog->objectName());
            EXPECT_EQ(x_.TransientFor(Xid(*dialog)), Xid(Window(0))) << dialog->objectName().toStdString();
            EXPECT_TRUE(x_.HasNetState(Xid(*dialog), "_NET_WM_STATE_MODAL"));
            if (auto* chooser = qobject_cast<QFileDialog*>(dialog)) {
                // The name as typed into the field that has the focus.
                auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->hasFocus());
                edit->setText(file);
            }
        } else if (sinceReturn.elapsed() < 3000) {
            // The Return may still be on its way on a loaded machine; a
            // lost one is sent again.
            return;
        }
        x_.Keys({keys::kReturn});
        sinceReturn.restart();
    });
    watch.start();
    x_.Keys({keys::kAlt, 'i'});
    Settle();
    x_.Keys({'i'});
    EXPECT_TRUE(WaitFor([&] { return saved.has_value(); }, 40000));
    watch.stop();
    EXPECT_EQ(seen,
        (std::vector<QString>{QStringLiteral("dialog-ImportDraws"), QStringLiteral("dialog-ImportPreview"),
            QStringLiteral("import-stored")}));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->drawCount(), 2217);
    EXPECT_EQ(program_->state().drawCount(), 2217);
    EXPECT_TRUE(Shown(0));
}

// In the data entry, typed numbers and Return or Space select and deselect
// as clicks on their boxes do; Ctrl+S saves.
TEST_F(WindowManagerTest, TypedNumbersAndCtrlSInTheDataEntry)
{
    std::optional<DrawHistory> saved;
    writer_ = [&saved](const DrawHistory& history) {
        saved = history;
        return std::optional<std::string>();
    };
    Start();
    Press(0, 1006);
    ASSERT_TRUE(Shown(7));
    // The new draw's row, empty.
    Press(7, 1025);
    Press(7, 1023);
    ASSERT_TRUE(Shown(13));
    PointAt(13);
    const auto type = [this](std::initializer_list<std::uint32_t> keysyms) {
        for (std::uint32_t keysym : keysyms) {
            x_.Keys({keysym});
        }
    };
    // 24 is column 3, row 2: the middle of its box is (202, 236).
    type({'2', '4', keys::kReturn});
    EXPECT_TRUE(WaitFor([&] { return program_->state().clickX == 202 && program_->state().clickY == 236; }));
    // Typed again it is deselected; 37 and 0 are no numbers and change nothing.
    type({'2', '4', keys::kSpace, '3', '7', keys::kReturn, '0', keys::kSpace});
    Settle();
    type({'3', keys::kSpace, '8', keys::kReturn, '2', '4', keys::kReturn, '2', '5', keys::kSpace, '2', '9',
        keys::kReturn, '3', '4', keys::kReturn});
    EXPECT_TRUE(
        WaitFor([&] { return program_->state().clickX == 41 * 4 + 79 && program_->state().clickY == 39 * 5 + 158; }));
    x_.Keys({keys::kControl, 's'});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(7); }));
    ASSERT_TRUE(saved.has_value());
    const DrawRecord draw = saved->HistoryDraw(2215);
    EXPECT_EQ(std::vector<int>(draw.numbers.begin(), draw.numbers.end()), std::vector<int>({3, 8, 24, 25, 29, 34}));
}

// The zoom from the keyboard and from the client area's menu: every window
// at 100, 150 and 200 % on this screen (300 % does not fit and is not
// offered), its client area and buttons grown, its frame inside the area,
// and the views drawn at the zoomed ratio, pixel for pixel on the screen.
TEST_F(WindowManagerTest, ZoomGrowsEveryWindowAndKeepsItsDrawingsCrisp)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("zoom.conf"));
    Start(settings);
    EXPECT_EQ(host_->zoom(), 100);
    EXPECT_TRUE(host_->ZoomOffered(150));
    EXPECT_TRUE(host_->ZoomOffered(200));
    EXPECT_FALSE(host_->ZoomOffered(300));
    PointAt(0);
    const auto zoomed = [&](int percent) {
        return WaitFor([&] {
            return host_->zoom() == percent && Window(0).client().size() == QSize(638, 440) * (percent / 100.0)
                && Shown(0);
        });
    };
    x_.Keys({keys::kControl, keys::kEqual});
    ASSERT_TRUE(zoomed(150));
    EXPECT_EQ(Window(0).Button(1001)->geometry(), QRect(45, qRound(295 * 1.5), qRound(229 * 1.5), qRound(35 * 1.5)));
    EXPECT_TRUE(WaitFor([&] { return Area().contains(x_.FrameRect(Xid(Window(0)))); }));
    x_.Keys({keys::kControl, keys::kShift, keys::kEqual}); // Ctrl and +
    ASSERT_TRUE(zoomed(200));
    x_.Keys({keys::kControl, keys::kShift, keys::kEqual});
    Settle(300);
    EXPECT_EQ(host_->zoom(), 200);

    // A view at 200 %: the frame's red line is six pixels of the screen,
    // and the screen shows the backing image itself.
    Open(kWays[1]);
    const QImage& image = Window(2).client().image();
    EXPECT_EQ(image.size(), QSize(1276, 880));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // Built while the program was idle, after the zoom: at 200 % too.
    EXPECT_EQ(Window(2).Button(1013)->geometry(), QRect(846, 790, 418, 80));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(image.pixel(600, y) & 0xFFFFFF, y < 6 ? 0xFF0000u : 0xC0C0C0u) << y;
    }
    // (Above the buttons, which stand on the client area.)
    const QRect plot(0, 0, 1276, 2 * 386);
    ASSERT_TRUE(WaitFor([&] {
        return x_.Grab(plot.translated(ClientAreaOnScreen(2).topLeft()))
            == image.copy(plot).convertToFormat(QImage::Format_RGB32);
    }));
    EXPECT_TRUE(WaitFor([&] { return Area().contains(x_.FrameRect(Xid(Window(2)))); }));

    // The menu of a right click offers the zooms that fit; a click on
    // "100 %" chooses it (under twm, whose focus follows the pointer, the
    // menu is only looked at and closed with Escape).
    QStringList offered;
    InContextMenu(2, [&](QWidget& menu) {
        auto* zooms = menu.findChild<QMenu*>(QStringLiteral("zoom"));
        if (zooms == nullptr) {
            x_.Keys({keys::kEscape});
            return;
        }
        for (const QAction* item : zooms->actions()) {
            offered << item->objectName() + (item->isChecked() ? QStringLiteral("*") : QString());
        }
        if (!Openbox()) {
            menu.close();
            return;
        }
        x_.MovePointer(ItemOnScreen(menu, zooms->menuAction()));
        WaitFor([&] { return zooms->isVisible(); });
        Settle();
        x_.Click(ItemOnScreen(*zooms, zooms->findChild<QAction*>(QStringLiteral("zoom-100"))));
    });
    EXPECT_EQ(offered, QStringList({"zoom-100", "zoom-150", "zoom-200*"}));
    if (Openbox()) {
        EXPECT_TRUE(WaitFor([&] { return host_->zoom() == 100 && Window(2).client().size() == QSize(638, 440); }));
    }
    // Ctrl+0, Ctrl+Plus (Ctrl+=) and Ctrl+Minus.
    struct Step {
        std::uint32_t key = 0;
        int zoom = 0;
    };
    for (const Step& step : {Step{'0', 100}, Step{keys::kEqual, 150}, Step{keys::kMinus, 100}, Step{keys::kEqual, 150},
             Step{'0', 100}, Step{keys::kEqual, 150}}) {
        ASSERT_TRUE(Shown(2));
        PointAt(2);
        x_.Keys({keys::kControl, step.key});
        EXPECT_TRUE(WaitFor([&] { return host_->zoom() == step.zoom; })) << step.zoom;
    }
    EXPECT_TRUE(Shown(2));

    // Kept for the next run, which opens its windows at it.
    TearDown();
    Start(settings);
    EXPECT_EQ(host_->zoom(), 150);
    EXPECT_EQ(Window(0).client().size(), QSize(957, 660));
}

// "Save Picture As…" writes what lumostake-cli replay --png renders for the
// same events; "Copy Picture" puts the same on the clipboard.
TEST_F(WindowManagerTest, SavedPictureIsTheHeadlessToolsPicture)
{
    QTemporaryDir dir;
    Start();
    Press(0, 1001);
    Press(2, 1016);
    ASSERT_TRUE(Shown(2));
    const QString saved = dir.filePath(QStringLiteral("saved.png"));
    QString offeredName;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible() && offeredName.isEmpty()) {
            offeredName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            // The name field is written as a user types into it: the
            // dialog's selectFile leaves a field that has the focus as it
            // is, and whether it has it depends on when the manager gave it.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(saved);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    watch.start();
    // Chosen from the menu of a right click; under twm, whose focus follows
    // the pointer across the other tests' windows, straight away.
    if (Openbox()) {
        InContextMenu(2, [&](QWidget& menu) {
            x_.Click(ItemOnScreen(menu, menu.findChild<QAction*>(QStringLiteral("save-picture"))));
        });
    } else {
        QTimer::singleShot(0, [this] { host_->SavePicture(KindOf(2)); });
    }
    // (A file dialog is slow to come on a loaded machine.)
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(saved) && QApplication::activeModalWidget() == &Window(2); }, 30000));
    EXPECT_EQ(offeredName, QStringLiteral("Regression Analyzer - 2.png"));

    QProcess cli;
    cli.start(QStringLiteral(LUMOSTAKE_CLI),
        {QStringLiteral("replay"), QStringLiteral("-"), QStringLiteral("--history"),
            dir.filePath(QStringLiteral("none.bin")), QStringLiteral("--png"), dir.filePath(QStringLiteral("cli.png")),
            QStringLiteral("--trace"), QStringLiteral("/dev/null")});
    cli.write("press 1001\npress 1016\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QImage headless(dir.filePath(QStringLiteral("cli.png")));
    const QImage picture(saved);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), headless.convertToFormat(QImage::Format_RGB32));

    PointAt(2);
    if (Openbox()) {
        InContextMenu(2, [&](QWidget& menu) {
            x_.Click(ItemOnScreen(menu, menu.findChild<QAction*>(QStringLiteral("copy-picture"))));
        });
    } else {
        host_->CopyPicture(KindOf(2));
    }
    EXPECT_TRUE(WaitFor([&] {
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32)
            == headless.convertToFormat(QImage::Format_RGB32);
    }));
    // Left clicks are as they were: the regression window takes none.
    EXPECT_EQ(program_->state().testedNumber, 2);
}

// A settings file that keeps the zoom, for a program to start at it.
QString SettingsAt(const QTemporaryDir& dir, int percent)
{
    QString path = dir.filePath(QStringLiteral("zoom.conf"));
    EXPECT_FALSE(SaveZoom(path, percent).has_value());
    return path;
}

// The tests of a zoom, named after it. The ones at 300 % need a screen that
// holds the window at 300 % (ctest's x11_*_large run them): their names begin
// with LargeScreen.
std::string ZoomName(int percent)
{
    return "Zoom" + std::to_string(percent);
}

// The client area's pixels as the screen shows them, or as the window's image
// holds them, without the buttons that stand on the client area, in the
// screen's pixels.
class ClientPixelsTest : public WindowManagerTest {
protected:
    QImage WithoutButtons(int kind, QImage image)
    {
        image = image.convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        const qreal ratio = Window(kind).devicePixelRatioF();
        QPainter painter(&image);
        for (const QPushButton* button : Window(kind).client().findChildren<QPushButton*>()) {
            const QRectF box = button->geometry();
            painter.fillRect(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect(), Qt::black);
        }
        painter.end();
        return image;
    }
    QImage ClientOnScreen(int kind) { return WithoutButtons(kind, x_.Grab(ClientAreaOnScreen(kind))); }
    // The pixels wholly inside the plot area, which a repaint marks: what a
    // paint draws outside it then stays as it was (a line of a graph that runs
    // into the frame, say), as every view is drawn.
    QImage PlotArea(int kind, const QImage& pixels)
    {
        const qreal scale = Window(kind).client().ImageRatio();
        const QPoint topLeft(qCeil(3 * scale), qCeil(3 * scale));
        const QPoint end(qFloor(637 * scale), qFloor(394 * scale));
        return pixels.copy(QRect(topLeft, end - QPoint(1, 1)));
    }
    QImage ClientInImage(int kind) { return WithoutButtons(kind, Window(kind).client().image()); }
    // Waits until the screen shows the window's image; where it does not,
    // how many pixels differ and where.
    ::testing::AssertionResult ScreenShowsTheImage(int kind)
    {
        if (WaitFor([&] { return ClientOnScreen(kind) == ClientInImage(kind); }, 10000)) {
            return ::testing::AssertionSuccess();
        }
        const QImage screen = ClientOnScreen(kind);
        const QImage image = ClientInImage(kind);
        if (screen.size() != image.size()) {
            return ::testing::AssertionFailure() << "the screen shows " << screen.width() << "x" << screen.height()
                                                 << " pixels of an image of " << image.width() << "x" << image.height();
        }
        QRect differ;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (screen.pixel(x, y) != image.pixel(x, y)) {
                    ++count;
                    differ |= QRect(x, y, 1, 1);
                }
            }
        }
        return ::testing::AssertionFailure()
            << count << " pixels of the screen differ from the image, in " << differ.x() << "," << differ.y() << " "
            << differ.width() << "x" << differ.height();
    }
};

// A command of a view as its user gives it: a button, a menu item, or a left
// click at a point of the view (in the view's own pixels).
struct ViewCommand {
    const char* name;
    int button = 0;
    int item = 0;
    QPoint click;
};
ViewCommand ButtonCommand(const char* name, int id)
{
    return ViewCommand{name, id, 0, QPoint()};
}
ViewCommand ItemCommand(const char* name, int id)
{
    return ViewCommand{name, 0, id, QPoint()};
}
ViewCommand ClickCommand(const char* name, QPoint at)
{
    return ViewCommand{name, 0, 0, at};
}

// Every view's own commands, those that change what it shows.
std::vector<ViewCommand> CommandsOf(int kind)
{
    switch (kind) {
    case 1:
        return {ButtonCommand("1 Week", 1021), ButtonCommand("3 Months", 1018)};
    case 2:
        return {ButtonCommand("Number UP", 1016), ItemCommand("17 from Number to Test", 617)};
    case 3:
        return {ButtonCommand("1 Weeks", 1021), ClickCommand("a click on 11", QPoint(210, 200))};
    case 5:
        return {ButtonCommand("1 Draw Back", 1024), ItemCommand("200 Draws from Go Back", 302)};
    case 6:
        return {ClickCommand("a click on a row", QPoint(100, 120))};
    case 7:
        return {ButtonCommand("8 Draws Back", 1026)};
    case 8:
        return {ButtonCommand("1 Draw Back", 1024)};
    case 9:
        return {ButtonCommand("Number UP", 1016), ItemCommand("Past Week from Time Period", 105)};
    case 10:
        return {ButtonCommand("Generate New Random Numbers", 1022)};
    case 12:
        return {ButtonCommand("Number UP", 1016)};
    case 13:
        return {ClickCommand("a click on 9", QPoint(120, 197))};
    case 14:
        return {ButtonCommand("Random Ticket", 1031), ClickCommand("a click on 8", QPoint(74, 140)),
            ButtonCommand("Clear Ticket", 1030)};
    case 15:
    case 17:
        return {ButtonCommand("Past Week", 1021), ItemCommand("Since February 4, 1991", 106)};
    default:
        return {};
    }
}

class ZoomedViewTest : public ClientPixelsTest, public ::testing::WithParamInterface<std::tuple<int, int>> { };

// After each command of a view at the zoom, the window's pixels as the X
// server has them are the window's image, and that image is what a fresh
// paint of the same state draws: nothing of the figures before stays on the
// screen.
TEST_P(ZoomedViewTest, TheScreenShowsWhatAFreshPaintDraws)
{
    const auto [zoom, kind] = GetParam();
    const QTemporaryDir dir;
    Start(SettingsAt(dir, zoom));
    ASSERT_EQ(host_->zoom(), zoom) << "the screen does not hold the windows at " << zoom << " %";
    Open(WayTo(kind));
    ASSERT_TRUE(ScreenShowsTheImage(kind)) << "the first picture";
    for (const ViewCommand& command : CommandsOf(kind)) {
        SCOPED_TRACE(command.name);
        if (command.button != 0) {
            Press(kind, command.button);
        } else if (command.item != 0) {
            Window(kind).MenuItem(command.item)->trigger();
        } else {
            x_.Click(ClientAreaOnScreen(kind).topLeft() + command.click * (zoom / 100.0) + QPoint(1, 1));
        }
        ASSERT_TRUE(ScreenShowsTheImage(kind));
        const QImage shown = ClientOnScreen(kind);
        const QImage image = ClientInImage(kind);
        // A fresh paint: the window erased and painted whole.
        ASSERT_TRUE(program_->Uncover(KindOf(kind)));
        EXPECT_TRUE(PlotArea(kind, ClientInImage(kind)) == PlotArea(kind, image)) << "not what a fresh paint draws";
        ASSERT_TRUE(ScreenShowsTheImage(kind));
        EXPECT_TRUE(PlotArea(kind, ClientOnScreen(kind)) == PlotArea(kind, shown));
    }
}

std::string ZoomAndKindName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return ZoomName(std::get<0>(info.param)) + "_Kind" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    Screen, ZoomedViewTest, ::testing::Combine(::testing::Values(150, 200), ::testing::Range(1, 19)), ZoomAndKindName);
INSTANTIATE_TEST_SUITE_P(
    LargeScreen, ZoomedViewTest, ::testing::Combine(::testing::Values(300), ::testing::Range(1, 19)), ZoomAndKindName);

// A text that a widget drew: where its base line starts on the widget, the
// text and its width.
struct DrawnText {
    QPointF at;
    QString text;
    qreal width;
};

// A paint device that keeps the texts and the pictures (the style's arrows
// among them) drawn on it, at the screen's resolution, and draws nothing.
class DrawingRecorder final : public QPaintDevice {
public:
    explicit DrawingRecorder(QSize size)
        : size_(size)
    {
    }
    ~DrawingRecorder() override = default;
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }
    const std::vector<QRectF>& pictures() const { return engine_.pictures; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qRound(screen->logicalDotsPerInchY());
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice* /*device*/) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& /*state*/) override { }
        Type type() const override { return User; }
        void drawPixmap(const QRectF& rect, const QPixmap& /*pixmap*/, const QRectF& /*source*/) override
        {
            pictures.push_back(painter()->deviceTransform().mapRect(rect));
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            texts.push_back(DrawnText{painter()->deviceTransform().map(at), item.text(), item.width()});
        }
        void drawPath(const QPainterPath& /*path*/) override { }
        void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override { }
        void drawPolygon(const QPoint* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override { }

        std::vector<DrawnText> texts;
        std::vector<QRectF> pictures;
    };

    QSize size_;
    mutable Engine engine_;
};

// A menu text as it shows: its mnemonic's marks taken out.
QString ShownText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// Every item of a menu bar or a pop-up menu as its style draws it: its whole
// text, in the item, clear of the arrow of a submenu.
void ExpectWholeTexts(QWidget& menu)
{
    auto* popup = qobject_cast<QMenu*>(&menu);
    auto* bar = qobject_cast<QMenuBar*>(&menu);
    ASSERT_TRUE(popup != nullptr || bar != nullptr);
    menu.ensurePolished();
    if (popup != nullptr && !popup->isVisible()) {
        popup->adjustSize();
    }
    DrawingRecorder recorder(menu.size());
    menu.render(&recorder);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const QRect item = popup != nullptr ? popup->actionGeometry(action) : bar->actionGeometry(action);
        std::vector<const DrawnText*> parts;
        for (const DrawnText& text : recorder.texts()) {
            if (item.contains(text.at.toPoint())) {
                parts.push_back(&text);
            }
        }
        std::sort(
            parts.begin(), parts.end(), [](const DrawnText* a, const DrawnText* b) { return a->at.x() < b->at.x(); });
        QString drawn;
        qreal left = item.right() + 1;
        qreal right = item.left();
        for (const DrawnText* part : parts) {
            drawn += part->text;
            left = std::min(left, part->at.x());
            right = std::max(right, part->at.x() + part->width);
        }
        const std::string name = ShownText(action->text()).toStdString();
        EXPECT_EQ(drawn.toStdString(), name) << "cut short in an item " << item.width() << " wide";
        EXPECT_LE(right, item.right() + 1) << name;
        for (const QRectF& picture : recorder.pictures()) {
            if (action->menu() != nullptr && popup != nullptr && item.contains(picture.center().toPoint())
                && picture.left() >= left) {
                EXPECT_LE(right, picture.left()) << name << " runs into the arrow of its submenu";
            }
        }
    }
}

class MenuTextTest : public WindowManagerTest, public ::testing::WithParamInterface<int> { };

// Every menu of every window, and the menu of a right click with its zooms,
// in the font of the zoom: each item's text shows whole.
TEST_P(MenuTextTest, EveryMenuTextShowsWhole)
{
    const int zoom = GetParam();
    const QTemporaryDir dir;
    Start(SettingsAt(dir, zoom));
    ASSERT_EQ(host_->zoom(), zoom) << "the screen does not hold the windows at " << zoom << " %";
    for (const WindowDescription& entry : AllWindows().Windows()) {
        SCOPED_TRACE(KindNumber(entry.kind));
        DesktopWindow window(*host_, entry, nullptr);
        window.ApplyZoom(zoom / 100.0);
        ExpectWholeTexts(*window.menuBar());
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
            SCOPED_TRACE(ShownText(menu->title()).toStdString());
            ExpectWholeTexts(*menu);
        }
    }
    PointAt(0);
    bool seen = false;
    InContextMenu(0, [&](QWidget& menu) {
        seen = true;
        ExpectWholeTexts(menu);
        auto* zooms = menu.findChild<QMenu*>(QStringLiteral("zoom"));
        EXPECT_NE(zooms, nullptr);
        if (zooms != nullptr) {
            ExpectWholeTexts(*zooms);
        }
        menu.close();
    });
    EXPECT_TRUE(seen);
}

std::string ZoomParamName(const ::testing::TestParamInfo<int>& info)
{
    return ZoomName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Screen, MenuTextTest, ::testing::Values(100, 150, 200), ZoomParamName);
INSTANTIATE_TEST_SUITE_P(LargeScreen, MenuTextTest, ::testing::Values(300), ZoomParamName);

class DialogZoomTest : public WindowManagerTest, public ::testing::WithParamInterface<int> { };

// The file dialogs (Import Draws, Export History, Save Picture As) and the
// import's preview at the zoom: in the windows' font, their size grown by the
// zoom, inside the screen's area; the messages in the windows' font too.
TEST_P(DialogZoomTest, FileDialogsAndThePreviewFollowTheZoom)
{
    const int zoom = GetParam();
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("draws.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("1997-02-27,1,2,3,4,5,6\n");
    }
    Start(SettingsAt(dir, zoom));
    ASSERT_EQ(host_->zoom(), zoom) << "the screen does not hold the windows at " << zoom << " %";
    PointAt(0);
    const QFont font = Window(0).font();
    const qreal points = QFontInfo(font).pointSizeF();
    std::vector<QString> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || x_.WmState(Xid(*dialog)) != 1
            || (!seen.empty() && seen.back() == dialog->objectName())) {
            return;
        }
        seen.push_back(dialog->objectName());
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_EQ(dialog->font(), font);
        if (qobject_cast<QMessageBox*>(dialog) != nullptr) {
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        EXPECT_GE(dialog->width(), 600 * zoom / 100);
        EXPECT_GE(dialog->height(), 400 * zoom / 100);
        EXPECT_TRUE(WaitFor([&] { return Area().contains(x_.FrameRect(Xid(*dialog))); }));
        if (auto* chooser = qobject_cast<QFileDialog*>(dialog)) {
            auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            EXPECT_DOUBLE_EQ(QFontInfo(edit->font()).pointSizeF(), points);
            if (chooser->objectName() == QStringLiteral("dialog-ImportDraws")) {
                // On to the preview, with the name typed into the field.
                edit->setText(file);
                QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
                return;
            }
        } else {
            auto* summary = dialog->findChild<QLabel*>(QStringLiteral("import-summary"));
            ASSERT_NE(summary, nullptr);
            EXPECT_DOUBLE_EQ(QFontInfo(summary->font()).pointSizeF(), points);
            auto* problems = dialog->findChild<QWidget*>(QStringLiteral("import-problems"));
            ASSERT_NE(problems, nullptr);
            EXPECT_NEAR(QFontInfo(problems->font()).pointSizeF(),
                QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).pointSizeF() * zoom / 100, 0.5);
        }
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    watch.start();
    for (int item : {1201, 1202}) {
        Window(0).MenuItem(item)->trigger();
        ASSERT_TRUE(Shown(0));
    }
    host_->SavePicture(KindOf(0));
    host_->NoteImportFailed(KindOf(0), "draws.csv", "a test's reason");
    EXPECT_EQ(seen,
        (std::vector<QString>{QStringLiteral("dialog-ImportDraws"), QStringLiteral("dialog-ImportPreview"),
            QStringLiteral("dialog-ExportHistory"), QStringLiteral("save-picture-dialog"), QStringLiteral("warning")}));
}

INSTANTIATE_TEST_SUITE_P(Screen, DialogZoomTest, ::testing::Values(100, 200), ZoomParamName);
INSTANTIATE_TEST_SUITE_P(LargeScreen, DialogZoomTest, ::testing::Values(300), ZoomParamName);

// A user of the keyboard in a view opens and leaves its menus and changes
// the zoom: whenever no menu is open, a button of the view has the focus, and
// Escape leaves the view.
TEST_F(WindowManagerTest, MenusAndZoomsLeaveTheFocusOnAButton)
{
    Start();
    Open(WayTo(5));
    PointAt(5);
    const auto onAButton = [&](int kind) {
        return WaitFor([&] {
            const auto* button = qobject_cast<const QPushButton*>(QApplication::focusWidget());
            return QApplication::activePopupWidget() == nullptr && button != nullptr
                && button->window() == &Window(kind);
        });
    };
    const auto menuOpen = [] { return WaitFor([] { return QApplication::activePopupWidget() != nullptr; }); };
    x_.Keys({keys::kAlt, 'g'});
    ASSERT_TRUE(menuOpen());
    x_.Keys({keys::kEscape});
    EXPECT_TRUE(onAButton(5)) << "Alt+G, Escape";
    x_.Keys({keys::kControl, keys::kShift, keys::kEqual});
    EXPECT_TRUE(WaitFor([&] { return host_->zoom() == 150; }));
    EXPECT_TRUE(onAButton(5)) << "Ctrl+Plus";
    x_.Keys({keys::kAlt, 'g'});
    ASSERT_TRUE(menuOpen());
    x_.Keys({keys::kEscape});
    EXPECT_TRUE(onAButton(5)) << "Alt+G, Escape";
    // With the menu's Escape, the focus on the button was lost; now the
    // first Escape leaves the view and the others do nothing.
    for (int i = 0; i < 3; ++i) {
        x_.Keys({keys::kEscape});
        Settle(100);
    }
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(0); }));
    ASSERT_TRUE(Shown(0));
    EXPECT_TRUE(onAButton(0));

    // The zoom from the menu of a right click, and a help dialog from the
    // keyboard: the focus comes back to a button each time.
    Open(WayTo(2));
    PointAt(2);
    if (Openbox()) {
        InContextMenu(2, [&](QWidget& menu) {
            auto* zooms = menu.findChild<QMenu*>(QStringLiteral("zoom"));
            ASSERT_NE(zooms, nullptr);
            x_.MovePointer(ItemOnScreen(menu, zooms->menuAction()));
            WaitFor([&] { return zooms->isVisible(); });
            Settle();
            x_.Click(ItemOnScreen(*zooms, zooms->findChild<QAction*>(QStringLiteral("zoom-100"))));
        });
        EXPECT_TRUE(WaitFor([&] { return host_->zoom() == 100; }));
        EXPECT_TRUE(onAButton(2)) << "the zoom from the menu of a right click";
    }
    EXPECT_EQ(DialogOpenedBy([this] {
        x_.Keys({keys::kAlt, 'h'}), Settle(), x_.Keys({'r'});
    }),
        QStringLiteral("dialog-DIALOG_2"));
    EXPECT_TRUE(onAButton(2)) << "a help dialog";
    x_.Keys({keys::kEscape});
    EXPECT_TRUE(WaitFor([&] { return program_->state().activeKind == KindOf(0); }));
}

// The ticket check from the keyboard: Tab walks its buttons; a number typed
// while one of them has the focus, then Return or Space, chooses it on the
// grid as a click on its box does, and presses no button; while it waits it
// stands in the menu bar, and the screen shows the view's picture as it is.
TEST_F(WindowManagerTest, TheTicketCheckFromTheKeyboard)
{
    Start();
    PointAt(0);
    Window(0).MenuItem(kOpenTicketCheck)->trigger();
    ASSERT_TRUE(Shown(14));
    PointAt(14);
    DesktopWindow& window = Window(14);
    QPushButton* clear = window.Button(kClearTicket);
    std::vector<QWidget*> visited;
    QWidget* focused = QApplication::focusWidget();
    for (int i = 0; i < 3; ++i) {
        x_.Keys({keys::kTab});
        WaitFor([&] { return QApplication::focusWidget() != focused; }, 3000);
        focused = QApplication::focusWidget();
        visited.push_back(focused);
    }
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, ([&] {
        std::vector<QWidget*> buttons{clear, window.Button(kRandomTicket), window.Button(command::kExitToMain)};
        std::sort(buttons.begin(), buttons.end());
        return buttons;
    })());
    for (int i = 0; i < 3 && QApplication::focusWidget() != clear; ++i) {
        x_.Keys({keys::kTab});
        Settle(50);
    }
    ASSERT_EQ(QApplication::focusWidget(), clear);

    const auto* shown = window.findChild<QLabel*>(QStringLiteral("typed-number"));
    ASSERT_NE(shown, nullptr);
    x_.Keys({'1'});
    x_.Keys({'7'});
    ASSERT_TRUE(WaitFor([&] { return shown->isVisible() && shown->text().startsWith(QStringLiteral("Typed: 17 ")); }));
    // (Above the buttons, which stand on the client area.)
    const QRect plot(0, 0, 638, 386);
    EXPECT_TRUE(WaitFor([&] {
        return x_.Grab(plot.translated(ClientAreaOnScreen(14).topLeft()))
            == window.client().image().copy(plot).convertToFormat(QImage::Format_RGB32);
    }));
    const auto ticket = [this] {
        const TicketSelection* t = program_->state().FindKept<TicketSelection>(kTicketCheckKind);
        return t != nullptr ? std::vector<int>(t->begin(), t->end()) : std::vector<int>(6, 0);
    };
    x_.Keys({keys::kReturn});
    EXPECT_TRUE(WaitFor([&] { return ticket() == std::vector<int>{0, 0, 0, 0, 0, 17}; }));
    EXPECT_TRUE(WaitFor([&] { return !shown->isVisible(); }));
    x_.Keys({'5'});
    x_.Keys({keys::kSpace});
    EXPECT_TRUE(WaitFor([&] { return ticket() == std::vector<int>{0, 0, 0, 0, 5, 17}; }));
    // Without a number, Return presses the focused button.
    EXPECT_EQ(QApplication::focusWidget(), clear);
    x_.Keys({keys::kReturn});
    EXPECT_TRUE(WaitFor([&] { return ticket() == std::vector<int>(6, 0); }));
    EXPECT_EQ(program_->state().activeKind, KindOf(14));
}

// A zoom that cannot be kept (the settings file is a FIFO, which is never
// opened, so the start does not wait on it) is kept for the run, and a
// message over the working window says once why it is not kept longer.
TEST_F(WindowManagerTest, AZoomThatCannotBeKeptIsSaidOnceOverTheWorkingWindow)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("lumostake.conf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    Start(settings);
    Open(kWays[1]);
    QStringList said;
    QWidget* over = nullptr;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            said << box->text();
            over = box->parentWidget();
            box->accept();
        }
    });
    watch.start();
    PointAt(2);
    x_.Keys({keys::kControl, keys::kEqual});
    EXPECT_TRUE(WaitFor([&] { return host_->zoom() == 150 && !said.isEmpty(); }));
    EXPECT_EQ(said,
        QStringList(QStringLiteral("The zoom is kept for this run only: %1 is not a regular file").arg(settings)));
    EXPECT_EQ(over, &Window(2));
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == &Window(2); }));
    PointAt(2);
    x_.Keys({keys::kControl, keys::kEqual});
    EXPECT_TRUE(WaitFor([&] { return host_->zoom() == 200; }));
    Settle(300);
    EXPECT_EQ(said.size(), 1);
    watch.stop();

    TearDown();
    Start(settings);
    EXPECT_EQ(host_->zoom(), 100);
    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace lumostake::x11
