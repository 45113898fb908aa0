// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: the least a Qt Widgets program of
// the analyzer's shape does before its first paint. One 640 x 480 window with
// a menu bar and eleven push buttons; with --quit-after-first-paint it writes
// "painted" on a line of its own once the window has first been painted and
// ends with 0, as the desktop program does.

#include "bench/StartupFlag.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

namespace {

class Client final : public QWidget {
public:
    explicit Client(std::function<void()> painted)
        : painted_(std::move(painted))
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0xC0, 0xC0, 0xC0));
        painter.end();
        if (painted_) {
            std::exchange(painted_, nullptr)();
        }
    }

private:
    std::function<void()> painted_;
};

} // namespace

int main(int argc, char** argv)
{
    bool quitAfterFirstPaint = false;
    for (int i = 1; i < argc; ++i) {
        quitAfterFirstPaint = quitAfterFirstPaint || std::strcmp(argv[i], lumostake::bench::kQuitAfterFirstPaint) == 0;
    }
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal Qt program"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &application, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    std::function<void()> painted;
    if (quitAfterFirstPaint) {
        painted = [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        };
    }
    auto* client = new Client(std::move(painted));
    for (int i = 0; i < 11; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), client);
        button->setGeometry(10 + (i % 2) * 320, 20 + (i / 2) * 60, 300, 40);
    }
    window.setCentralWidget(client);
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
