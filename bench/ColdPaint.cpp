// SPDX-License-Identifier: GPL-3.0-or-later
// lumostake_cold_bench: one cold paint, in a process of its own that has
// painted nothing but the windows below the one measured.
//
//   lumostake_cold_bench headless KIND
//     The program on the headless tool's own host as it runs for --png: every
//     paint written to the trace and drawn into the window's 638 x 440 image
//     (a window's image given up when one opens above it, and the next
//     window given that one), without the toolkit's application object.
//     Window kind KIND is opened the way a user opens it (the main window's
//     launcher, and the date window's button 1023 below a second-level
//     window); prints the nanoseconds of its first paint: the image erased,
//     the view's whole paint into the image and the trace.
//
//   lumostake_cold_bench desktop KIND
//     The desktop program's host, windows and views on the toolkit's
//     platform (QT_QPA_PLATFORM). Once the main window is on the screen,
//     KIND's launcher is pressed (for kinds 11..13 the date window's, once
//     the date window is on the screen, in both cases 200 ms after its first
//     picture, as soon as a user could press it). Prints the nanoseconds of the
//     window's first paint into its image, and those from the press to the
//     end of the window's first picture on the screen: the window built and
//     shown, its image painted, the toolkit's paint of the whole window and
//     its flush. For KIND 0 the main window's first paint at start-up, and
//     from the start of the program (the host's start) to its first picture.

#include "app/Program.h"
#include "app/WindowDescription.h"
#include "bench/Histories.h"
#include "bench/Processes.h"
#include "bench/Windows.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopWindow.h"
#include "headless/HeadlessHost.h"
#include "resources/Commands.h"
#include "views/Catalogue.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lumostake::bench {

namespace {

// The least time from a window's first picture to a user's press in it: the
// program is idle by then, as it is when a user works.
constexpr int kUserPause = 200;

// The headless tool's host, rendering as for --png, with the first paint of
// each window timed.
class ToolHost final : public PaintingHost {
public:
    explicit ToolHost(const DrawHistory& history)
        : tool_(true)
        , clock_(TimeOfDay{12, 34, 56, 78})
        , program_(*this, store_, clock_, AllWindows(), history)
    {
        tool_.Attach(program_);
    }

    // The program started, and window kind opened as a user opens it.
    void Open(WindowKind kind)
    {
        program_.Start();
        OpenAsUser(program_, kind);
    }
    std::optional<double> FirstPaint(WindowKind kind) const
    {
        const auto paint = firstPaint_.find(kind);
        return paint == firstPaint_.end() ? std::nullopt : paint->second;
    }

private:
    // A window of the tool's host; its first paint, from the erasing to the
    // end of the routine the paint ends with, is timed.
    class Timed final : public WindowSurface {
    public:
        Timed(WindowSurface& tool, std::optional<double>& first)
            : tool_(tool)
            , first_(first)
        {
        }
        DrawContext& BeginPaint(const std::optional<Rect>& clip) override
        {
            if (open_++ == 0) {
                start_ = Steady::now();
                paint_ = true;
            }
            return tool_.BeginPaint(clip);
        }
        DrawContext& BeginRoutine(int n) override
        {
            if (open_++ == 0) {
                paint_ = false;
            }
            return tool_.BeginRoutine(n);
        }
        DrawContext& BeginRoutineInPaint(int n) override
        {
            ++open_;
            return tool_.BeginRoutineInPaint(n);
        }
        void End() override
        {
            tool_.End();
            if (--open_ == 0 && paint_ && !first_) {
                first_ = Nanoseconds(start_, Steady::now());
            }
        }

    private:
        WindowSurface& tool_;
        std::optional<double>& first_;
        int open_ = 0;
        bool paint_ = false;
        Steady::time_point start_{};
    };

    WindowSurface& CreateWindow(const WindowDescription& entry) override
    {
        auto& surface = surfaces_[entry.kind];
        surface = std::make_unique<Timed>(tool_.CreateWindow(entry), firstPaint_[entry.kind]);
        return *surface;
    }
    void DestroyWindow(WindowKind kind) override { tool_.DestroyWindow(kind); }

    HeadlessHost tool_;
    FixedClock clock_;
    NoStore store_;
    std::map<WindowKind, std::optional<double>> firstPaint_;
    std::map<WindowKind, std::unique_ptr<Timed>> surfaces_;
    Program program_;
};

int Headless(WindowKind kind)
{
    ToolHost host(BuiltinHistory());
    host.Open(kind);
    const std::optional<double> paint = host.FirstPaint(kind);
    if (!paint) {
        std::cerr << "lumostake_cold_bench: window kind " << KindText(kind) << " was not painted\n";
        return 1;
    }
    std::printf("%.0f\n", *paint);
    return 0;
}

// The toolkit's application, which also notes when the first picture of a
// window has been put on the screen: the end of the outermost event during
// which the window's client area was painted (an expose or an update of the
// window, which paints every widget of it and flushes it to the screen).
class WatchingApplication final : public QApplication {
public:
    using QApplication::QApplication;

    void Watch(WindowKind kind)
    {
        watched_ = QStringLiteral("client-%1").arg(KindNumber(kind));
        painted_ = false;
        pictureEnd_.reset();
    }
    std::optional<Steady::time_point> pictureEnd() const { return pictureEnd_; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool watchedPaint
            = !watched_.isEmpty() && event->type() == QEvent::Paint && receiver->objectName() == watched_;
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        painted_ = painted_ || watchedPaint;
        if (depth_ == 0 && painted_ && !pictureEnd_) {
            pictureEnd_ = Steady::now();
            watched_.clear();
        }
        return handled;
    }

private:
    QString watched_;
    bool painted_ = false;
    int depth_ = 0;
    std::optional<Steady::time_point> pictureEnd_;
};

int Desktop(int argc, char** argv, WindowKind kind)
{
    // The toolkit's notices are not the benchmark's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "lumostake_cold_bench: " << message.toStdString() << "\n";
        }
    });
    QApplication::setApplicationName(QStringLiteral("TL"));
    WatchingApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopHost host;
    NoStore store;
    LocalClock clock;
    Program program(host, store, clock, AllWindows(), BuiltinHistory());
    host.Attach(program);

    std::map<WindowKind, std::optional<Steady::time_point>> paintStart;
    std::map<WindowKind, std::optional<double>> firstPaint;
    host.OnImagePaint([&](WindowKind painted, bool ended) {
        const WindowKind at = painted;
        if (!ended && !paintStart[at]) {
            paintStart[at] = Steady::now();
        } else if (ended && !firstPaint[at]) {
            firstPaint[at] = Nanoseconds(*paintStart[at], Steady::now());
        }
    });

    Steady::time_point pressed{};
    int status = 1;
    // Presses the button (or chooses the "Tools" item) once the window is
    // on the screen; then waits for the picture of the window measured.
    const auto press = [&](WindowKind on, int id, WindowKind watched) {
        application.Watch(watched);
        pressed = Steady::now();
        if (QPushButton* button = host.Window(on)->Button(id)) {
            button->click();
        } else {
            host.Window(on)->MenuItem(id)->trigger();
        }
    };
    const std::optional<WindowKind> below = DateWindowBelow(kind);
    bool dateWindowShown = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!application.pictureEnd()) {
            return;
        }
        if (below && !dateWindowShown) {
            dateWindowShown = true;
            poll.stop();
            QTimer::singleShot(kUserPause, [&] {
                press(*below, command::kOpenSecondLevel, kind);
                poll.start();
            });
            return;
        }
        poll.stop();
        if (const std::optional<double> at = firstPaint[kind]) {
            std::printf("%.0f %.0f\n", *at, Nanoseconds(pressed, *application.pictureEnd()));
            status = 0;
        }
        QCoreApplication::exit(0);
    });
    host.OnFirstMainPaint([&] {
        // The main window is on the screen (the picture of kind 0 ends with
        // the event that painted it); then the launcher, once a user could
        // have pressed it.
        QTimer::singleShot(kind == WindowKind::Main ? 0 : kUserPause, [&] {
            if (kind != WindowKind::Main) {
                const WindowKind first = below.value_or(kind);
                press(WindowKind::Main, AllWindows().Of(first).launcher->command, first);
            }
            poll.start();
        });
    });
    QTimer::singleShot(30000, [] {
        std::cerr << "lumostake_cold_bench: no picture within 30 s\n";
        QCoreApplication::exit(1);
    });
    application.Watch(WindowKind::Main);
    pressed = Steady::now();
    host.Start();
    QApplication::exec();
    return status;
}

int ColdPaint(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "headless") != 0 && std::strcmp(argv[1], "desktop") != 0)) {
        std::cerr << "usage: lumostake_cold_bench headless|desktop KIND\n";
        return 2;
    }
    const std::optional<WindowKind> kind = AllWindows().KindOfNumber(std::atoi(argv[2]));
    if (!kind) {
        std::cerr << "lumostake_cold_bench: no window kind " << argv[2] << "\n";
        return 2;
    }
    if (std::strcmp(argv[1], "headless") == 0) {
        return Headless(*kind);
    }
    int qtArgc = 1;
    return Desktop(qtArgc, argv, *kind);
}

} // namespace

} // namespace lumostake::bench

int main(int argc, char** argv)
{
    return lumostake::bench::RunMain("lumostake_cold_bench", lumostake::bench::ColdPaint, argc, argv);
}
