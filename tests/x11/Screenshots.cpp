// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the desktop program that the README shows, as a user
// sees them under the window manager it runs under (tests/x11/run-under-wm):
//   x11_screenshots FOLDER [--dialogs]
// writes FOLDER/main-window.png and FOLDER/regression-analyzer.png, each the
// window with its frame and caption; with --dialogs also every help and
// About dialog over its window, as FOLDER/dialog-NAME.png.
#include "tests/x11/XServer.h"

#include "app/Program.h"
#include "app/WindowDescription.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopWindow.h"
#include "resources/Resources.h"
#include "views/Catalogue.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace lumostake::x11 {
namespace {

xcb_window_t Xid(const QWidget& widget)
{
    return static_cast<xcb_window_t>(widget.winId());
}

// The pictures save nothing.
class NoStore final : public Store {
public:
    Opened Open() override { return {}; }
    std::optional<std::string> Write(const DrawHistory& /*history*/) override { return std::nullopt; }
};

class Camera {
public:
    explicit Camera(QString folder)
        : folder_(std::move(folder))
    {
        const auto bytes = BuiltinHistoryBytes();
        host_ = std::make_unique<DesktopHost>();
        program_ = std::make_unique<Program>(
            *host_, store_, clock_, AllWindows(), DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
        host_->Attach(*program_);
        host_->Start();
    }
    ~Camera()
    {
        program_.reset();
        host_.reset();
    }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    DesktopWindow& Window(int kind) { return *host_->Window(AllWindows().KindOfNumber(kind).value()); }
    void Press(int kind, int id) { Window(kind).Button(id)->click(); }
    // Waits until the window is framed where it belongs and has been drawn.
    bool Ready(int kind)
    {
        const bool ready = WaitFor([&] {
            DesktopWindow* window = host_->Window(AllWindows().KindOfNumber(kind).value());
            return window != nullptr && x_.WmState(Xid(*window)) == 1 && x_.Frame(Xid(*window)) != Xid(*window)
                && x_.FrameRect(Xid(*window)).topLeft() == window->FrameTopLeft()
                && QApplication::activeWindow() == window;
        });
        Settle(300);
        return ready;
    }
    bool Shoot(const QWidget& window, const QString& name)
    {
        const QString path = QDir(folder_).filePath(name);
        if (!x_.Grab(x_.FrameRect(Xid(window))).save(path, "PNG")) {
            std::fprintf(stderr, "x11_screenshots: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    // Opens the dialog of the menu item, takes it with its frame and closes it.
    bool ShootDialog(int kind, int item)
    {
        bool shot = false;
        QTimer::singleShot(0, [&] {
            QDialog* dialog = nullptr;
            WaitFor([&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr && x_.WmState(Xid(*dialog)) == 1 && QApplication::activeWindow() == dialog;
            });
            if (dialog != nullptr) {
                Settle(300);
                shot = Shoot(*dialog, dialog->objectName() + QStringLiteral(".png"));
                dialog->reject();
            }
        });
        Window(kind).MenuItem(item)->trigger();
        return shot;
    }

private:
    QString folder_;
    XServer x_;
    NoStore store_;
    LocalClock clock_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<Program> program_;
};

int Run(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: x11_screenshots FOLDER [--dialogs]\n", stderr);
        return 2;
    }
    {
        XServer x;
        for (int i = 0; i < 1000 && !x.WindowManagerRuns(); ++i) {
            QThread::msleep(10);
        }
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    Camera camera(folder);
    ok = camera.Ready(0) && camera.Shoot(camera.Window(0), QStringLiteral("main-window.png")) && ok;
    // The regression chart of number 2.
    camera.Press(0, 1001);
    camera.Press(2, 1016);
    ok = camera.Ready(2) && camera.Shoot(camera.Window(2), QStringLiteral("regression-analyzer.png")) && ok;
    if (argc > 2 && std::strcmp(argv[2], "--dialogs") == 0) {
        for (int item : {110}) {
            ok = camera.ShootDialog(2, item) && ok;
        }
        camera.Press(2, 1013);
        camera.Ready(0);
        for (int item : {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118}) {
            ok = camera.ShootDialog(0, item) && ok;
        }
    }
    return ok ? 0 : 1;
}

} // namespace
} // namespace lumostake::x11

int main(int argc, char** argv)
{
    return lumostake::x11::Run(argc, argv);
}
