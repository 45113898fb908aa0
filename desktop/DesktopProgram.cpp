// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopProgram.h"

#include "app/Program.h"
#include "app/StoreAccess.h"
#include "app/WindowDescription.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopStyle.h"
#include "desktop/DesktopWindow.h"
#include "desktop/Pictures.h"
#include "desktop/SingleInstance.h"
#include "desktop/Zoom.h"
#include "resources/DesktopUsage.h"
#include "resources/Resources.h"
#include "views/Catalogue.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace lumostake {

namespace {

// Takes the desktop program from its command line to the end of its message loop. Checks that need
// no toolkit application come first: help, the display settings and the single-instance lock can
// each end the start with a status. Only then is the application object made, the store opened and
// its history moved into the program, which is joined to the host in both directions before the
// host starts. Work that needs a running loop is queued with zero timers.
constexpr const char* kNoDisplay = "lumostake: no display can be opened here; lumostake-cli renders the views to PNG "
                                   "files without a display\n";

// The platform the toolkit is asked for: its -platform option, else
// QT_QPA_PLATFORM.
QString RequestedPlatform(int argc, char** argv)
{
    // The bound leaves room for the value, so a trailing "-platform" with nothing after it is
    // passed over. The first pair found wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// False when the program would need a window system that is plainly not
// there: the X11 or Wayland platforms (the default) with neither DISPLAY nor
// WAYLAND_DISPLAY set.
bool DisplayConfigured(int argc, char** argv)
{
    const QString requested = RequestedPlatform(argc, argv);
    if (!requested.isEmpty()) {
        // The request may list several platforms, each with arguments after a colon. One that
        // needs no X11 or Wayland is enough: "xcb;offscreen" skips xcb and returns true at
        // offscreen, while "wayland-egl;xcb" falls through to the environment check.
        for (const QString& name : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString plugin = name.section(QLatin1Char(':'), 0, 0);
            if (plugin != QLatin1String("xcb") && !plugin.startsWith(QLatin1String("wayland"))) {
                return true;
            }
        }
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object connects to the display, the toolkit's
// complaints are held back; when no platform can be opened it would abort,
// so the program says so in one line and ends instead.
void OpeningMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        // Ends at once, without destructors or exit handlers, since the application object is only
        // half built. Returning would let the toolkit abort.
        std::_Exit(EXIT_FAILURE);
    }
}

// Takes argc by reference because the toolkit keeps that reference and removes the options it
// handles; argc and argv must outlive the returned object.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(OpeningMessages);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return application;
}

QString ToQString(std::string_view text)
{
    // The length is passed because a string_view need not end in a null byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Locals go in reverse order, so the program, host and store are destroyed before the application
// object, and the instance after them all.
int RunDesktopProgram(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerDesktopHelp(argc, argv)) {
        return *status;
    }
    IgnoreFileSizeLimitSignal();
    bool quitAfterFirstPaint = false;
    for (int i = 1; i < argc; ++i) {
        quitAfterFirstPaint = quitAfterFirstPaint || std::strcmp(argv[i], "--quit-after-first-paint") == 0;
    }
    if (!DisplayConfigured(argc, argv)) {
        std::fputs(kNoDisplay, stderr);
        return EXIT_FAILURE;
    }
    SingleInstance instance;
    if (instance.outcome() == SingleInstance::Outcome::AnotherCopyRuns) {
        if (instance.AskRunningCopyToRaise()) {
            return EXIT_SUCCESS;
        }
        // A process number of zero or less counts as unknown and is left out of the message; 4321
        // gives "runs (process 4321) but does not answer".
        const long process = instance.RunningProcess();
        std::fprintf(stderr,
            "lumostake: another copy of the program runs%s but does not answer (it may be stopped or busy)\n",
            process > 0 ? (" (process " + std::to_string(process) + ")").c_str() : "");
        return EXIT_FAILURE;
    }
    if (instance.outcome() == SingleInstance::Outcome::NoLock) {
        std::fprintf(stderr, "lumostake: %s\n", instance.problem().c_str());
        return EXIT_FAILURE;
    }

    QApplication::setApplicationName(QStringLiteral("TL"));
    const std::unique_ptr<QApplication> application = OpenDisplay(argc, argv);
    QApplication::setStyle(NewApplicationStyle());
    // Closing a window, even the last, does not end the loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    const QString caption = ToQString(AllWindows().Of(WindowKind::Main).caption);

    StoreAccess store = StoreAccess::ForUser();
    StoreAccess::Opened opened = store.Open();
    // The failure is shown in a message box, which is why the store is opened only after the
    // application object exists.
    if (!opened.history) {
        QMessageBox::critical(nullptr, caption, QString::fromStdString(opened.problem));
        return EXIT_FAILURE;
    }
    DesktopHost host;
    host.SetStorePath(store.path());
    LocalClock clock;
    Program program(host, store, clock, AllWindows(), std::move(*opened.history));
    program.ObserveSaves(host);
    host.Attach(program);
    host.KeepZoomIn(ZoomSettingsFile());
    if (quitAfterFirstPaint) {
        host.OnFirstMainPaint([] {
            // The start-up benchmark stops its clock at this line.
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            // Queued because exit() has no effect before the loop runs.
            QTimer::singleShot(0, [] { QCoreApplication::exit(EXIT_SUCCESS); });
        });
    }
    host.Start();
    instance.ListenForLaterStarts([&host] { host.BringToFront(); });
    if (!opened.notice.empty()) {
        // Waits for the loop, so the notice appears over the started main window. The references
        // stay valid because Run() below returns before host and caption are destroyed; the text
        // is held by value.
        QTimer::singleShot(0, [&host, &caption, notice = QString::fromStdString(opened.notice)] {
            QMessageBox::information(host.Window(WindowKind::Main), caption, notice);
        });
    }
    return host.Run();
}

} // namespace lumostake
