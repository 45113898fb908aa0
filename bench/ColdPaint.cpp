// lumostake_cold_bench: one cold paint, in a process of its own that has
// painted nothing but the windows below the one measured.
//
//   lumostake_cold_bench headless KIND
//     The program on a host that paints every window into its 638 x 440
//     image, as the headless tool does for --png, without the toolkit's
//     application object. Window kind KIND is opened the way a user opens it
//     (the main window's launcher, and button 1023 of the date window below
//     kinds 11..13); prints the nanoseconds of its first paint: the image
//     erased, a painter begun on it, the view's whole paint.
//
//   lumostake_cold_bench desktop KIND
//     The desktop program's host, windows and views on the toolkit's
//     platform (QT_QPA_PLATFORM). Once the main window is on the screen,
//     KIND's launcher is pressed (for kinds 11..13 the date window's, once
//     the date window is on the screen). Prints the nanoseconds of the
//     window's first paint into its image, and those from the press to the
//     end of the window's first picture on the screen: the window built and
//     shown, its image painted, the toolkit's paint of the whole window and
//     its flush. For KIND 0 the main window's first paint at start-up, and
//     from the start of the program (the host's start) to its first picture.

#include "app/Host.h"
#include "app/Program.h"
#include "bench/Histories.h"
#include "platform/DesktopHost.h"
#include "platform/DesktopWindow.h"
#include "platform/PainterContext.h"
#include "resources/Commands.h"
#include "resources/Resources.h"
#include "resources/WindowKinds.h"
#include "views/ViewCatalog.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumostake::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

// The date window below a second-level window.
std::optional<WindowKind> DateWindowBelow(WindowKind kind)
{
    return LevelOf(kind) == WindowLevel::Second ? KindEntry(kind).parent : std::nullopt;
}

std::string KindText(WindowKind kind)
{
    return std::to_string(KindNumber(kind));
}

// A host that paints every window into its image and times the first paint
// of each.
class ImageHost final : public Host {
public:
    explicit ImageHost(const DrawHistory& history)
        : clock_(TimeOfDay{12, 34, 56, 78})
        , program_(*this, &MakeStandardView, history)
    {
    }

    void Start()
    {
        program_.Start();
        PaintPending();
    }
    void Press(WindowKind kind, int id)
    {
        if (!program_.PressButton(kind, id)) {
            throw std::logic_error("window kind " + KindText(kind) + " has no button " + std::to_string(id));
        }
        PaintPending();
    }
    std::optional<double> FirstPaint(WindowKind kind) const { return firstPaint_[KindIndex(kind)]; }

private:
    void PaintPending()
    {
        while (!pending_.empty()) {
            const WindowKind kind = pending_.front();
            pending_.erase(pending_.begin());
            Paint(kind);
        }
    }
    void Paint(WindowKind kind)
    {
        QImage& image = images_[KindIndex(kind)];
        const Clock::time_point start = Clock::now();
        EraseClientImage(image);
        {
            QPainter painter(&image);
            painter_ = &painter;
            PainterContext dc(painter);
            program_.Paint(kind, dc);
            painter_ = nullptr;
        }
        std::optional<double>& first = firstPaint_[KindIndex(kind)];
        if (!first) {
            first = Nanoseconds(start, Clock::now());
        }
    }

    void CreateWindow(const WindowKindEntry& entry) override
    {
        images_[KindIndex(entry.kind)] = NewClientImage();
        pending_.push_back(entry.kind);
    }
    void DestroyWindow(WindowKind kind) override { std::erase(pending_, kind); }
    void SetMenuItemEnabled(WindowKind, int, bool) override { }
    void Invalidate(WindowKind kind, Rect) override
    {
        if (std::find(pending_.begin(), pending_.end(), kind) == pending_.end()) {
            pending_.push_back(kind);
        }
    }
    void RunInternal(WindowKind kind, int n) override
    {
        // During a paint on the paint's painter without its clip, as the
        // hosts run it.
        if (painter_ != nullptr) {
            painter_->save();
            painter_->setClipping(false);
            {
                PainterContext dc(*painter_);
                program_.RunInternal(kind, n, dc);
            }
            painter_->restore();
        } else {
            QPainter painter(&images_[KindIndex(kind)]);
            PainterContext dc(painter);
            program_.RunInternal(kind, n, dc);
        }
    }
    void RunDialog(WindowKind, const DialogResource&) override { }
    std::optional<std::string> WriteStore(const DrawHistory&) override { return "not in a benchmark"; }
    void NoteSaved(int, const DrawRecord&) override { }
    void NoteSaveFailed(int, const std::string&) override { }
    void Quit(int) override { }
    lumostake::Clock& clock() override { return clock_; }

    FixedClock clock_;
    Program program_;
    std::array<QImage, kWindowKindCount> images_{};
    std::array<std::optional<double>, kWindowKindCount> firstPaint_{};
    std::vector<WindowKind> pending_;
    QPainter* painter_ = nullptr;
};

int Headless(WindowKind kind)
{
    ImageHost host(BuiltinHistory());
    host.Start();
    if (const std::optional<WindowKind> below = DateWindowBelow(kind)) {
        host.Press(WindowKind::Main, KindEntry(*below).launcher);
        host.Press(*below, command::kOpenSecondLevel);
    } else if (kind != WindowKind::Main) {
        host.Press(WindowKind::Main, KindEntry(kind).launcher);
    }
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
    std::optional<Clock::time_point> pictureEnd() const { return pictureEnd_; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool watchedPaint
            = !watched_.isEmpty() && event->type() == QEvent::Paint && receiver->objectName() == watched_;
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        painted_ = painted_ || watchedPaint;
        if (depth_ == 0 && painted_ && !pictureEnd_) {
            pictureEnd_ = Clock::now();
            watched_.clear();
        }
        return handled;
    }

private:
    QString watched_;
    bool painted_ = false;
    int depth_ = 0;
    std::optional<Clock::time_point> pictureEnd_;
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

    DesktopHost host([](const DrawHistory&) { return std::optional<std::string>("not in a benchmark"); });
    Program program(host, MakeStandardView, BuiltinHistory());
    host.Attach(program);

    std::array<std::optional<Clock::time_point>, kWindowKindCount> paintStart{};
    std::array<std::optional<double>, kWindowKindCount> firstPaint{};
    host.OnImagePaint([&](WindowKind painted, bool ended) {
        const std::size_t at = KindIndex(painted);
        if (!ended && !paintStart[at]) {
            paintStart[at] = Clock::now();
        } else if (ended && !firstPaint[at]) {
            firstPaint[at] = Nanoseconds(*paintStart[at], Clock::now());
        }
    });

    Clock::time_point pressed{};
    int status = 1;
    // Presses the button once the window is on the screen; then waits for
    // the picture of the window measured.
    const auto press = [&](WindowKind on, int id, WindowKind watched) {
        application.Watch(watched);
        pressed = Clock::now();
        host.Window(on)->Button(id)->click();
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
            press(*below, command::kOpenSecondLevel, kind);
            return;
        }
        poll.stop();
        const std::size_t at = KindIndex(kind);
        if (firstPaint[at]) {
            std::printf("%.0f %.0f\n", *firstPaint[at], Nanoseconds(pressed, *application.pictureEnd()));
            status = 0;
        }
        QCoreApplication::exit(0);
    });
    host.OnFirstMainPaint([&] {
        // The main window is on the screen (the picture of kind 0 ends with
        // the event that painted it); then the launcher.
        QTimer::singleShot(0, [&] {
            if (kind != WindowKind::Main) {
                const WindowKind first = below.value_or(kind);
                press(WindowKind::Main, KindEntry(first).launcher, first);
            }
            poll.start();
        });
    });
    QTimer::singleShot(30000, [] {
        std::cerr << "lumostake_cold_bench: no picture within 30 s\n";
        QCoreApplication::exit(1);
    });
    application.Watch(WindowKind::Main);
    pressed = Clock::now();
    host.Start();
    QApplication::exec();
    return status;
}

int Main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "headless") != 0 && std::strcmp(argv[1], "desktop") != 0)) {
        std::cerr << "usage: lumostake_cold_bench headless|desktop KIND\n";
        return 2;
    }
    const std::optional<WindowKind> kind = KindOfNumber(std::atoi(argv[2]));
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
    try {
        return lumostake::bench::Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "lumostake_cold_bench: " << error.what() << "\n";
        return 1;
    }
}
