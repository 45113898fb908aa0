// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the desktop program in process share: the application
// object, the desktop host with the program on the built-in history, and the
// texts of widgets as they are shown.

#include "app/Program.h"
#include "data/Clock.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopStyle.h"
#include "desktop/DesktopWindow.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumostake {

using testing::FakeStore;
using testing::Kind;

using testing::BuiltinHistory;

// The application object of the widgets; it lives to the end of the test
// program.
inline void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // The style the desktop program sets.
        QApplication::setStyle(NewApplicationStyle());
    }
}

inline QString Q(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What a modal box showed before it was closed.
struct ModalSeen {
    QString name;
    QString title;
    QStringList texts;
};

// Runs action; the modal box it opens is noted and closed with Escape.
inline ModalSeen CloseModalWithEscape(const std::function<void()>& action)
{
    ModalSeen seen;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        timer.stop();
        seen.name = modal->objectName();
        seen.title = modal->windowTitle();
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                seen.texts << label->text();
            }
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    timer.start();
    action();
    return seen;
}

// The desktop host with the program on the built-in history, as the desktop
// program runs them, on Qt's offscreen platform.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        host_ = std::make_unique<DesktopHost>();
        store_.writer = [this](const DrawHistory& history) { return writer_(history); };
        program_ = std::make_unique<Program>(*host_, store_, clock_, AllWindows(), BuiltinHistory());
        program_->ObserveSaves(*host_);
        host_->Attach(*program_);
        host_->Start();
    }

    void TearDown() override
    {
        program_.reset();
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DesktopWindow& Window(WindowKind kind)
    {
        DesktopWindow* window = host_->Window(kind);
        EXPECT_NE(window, nullptr) << "no window of kind " << kind;
        return *window;
    }
    DesktopWindow& Window(int kind) { return Window(Kind(kind)); }
    void Press(int kind, int id) { Press(Kind(kind), id); }
    void Press(WindowKind kind, int id)
    {
        QPushButton* button = Window(kind).findChild<QPushButton*>(QStringLiteral("button-%1").arg(id));
        ASSERT_NE(button, nullptr) << "no button " << id << " in kind " << kind;
        button->click();
    }
    QAction* Item(int kind, int id) { return Window(kind).findChild<QAction*>(QStringLiteral("menu-%1").arg(id)); }
    void Choose(int kind, int id)
    {
        QAction* item = Item(kind, id);
        ASSERT_NE(item, nullptr) << "no menu item " << id << " in kind " << kind;
        ASSERT_TRUE(item->isEnabled()) << id;
        item->trigger();
    }
    const QImage& Image(int kind) { return Window(kind).client().image(); }
    bool MainAboutAndHelpEnabled(bool enabled)
    {
        bool all = true;
        for (int id :
            {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 1201, 1202, 1211, 1212, 1215, 1216, 1217}) {
            all = all && Item(0, id) != nullptr && Item(0, id)->isEnabled() == enabled;
        }
        return all;
    }
    ProgramState& state() { return program_->state(); }
    // Opens a window of the kind by its launcher (a button, or an item of
    // the "Tools" menu) and, for a second-level window, its date window's
    // button 1023.
    struct Way {
        int kind;
        int launcher;
        bool second;
        bool tools;
    };
    static constexpr Way kWays[] = {{1, 1000, false, false}, {2, 1001, false, false}, {3, 1002, false, false},
        {4, 1003, false, false}, {5, 1004, false, false}, {6, 1005, false, false}, {7, 1006, false, false},
        {8, 1007, false, false}, {9, 1008, false, false}, {10, 1009, false, false}, {11, 1004, true, false},
        {12, 1007, true, false}, {13, 1006, true, false}, {14, 1211, false, true}, {15, 1212, false, true},
        {16, 1215, false, true}, {17, 1216, false, true}, {18, 1217, false, true}};
    void Open(const Way& way)
    {
        if (way.tools) {
            Choose(0, way.launcher);
        } else {
            Press(0, way.launcher);
        }
        if (way.second) {
            Press(state().activeKind, 1023);
        }
        ASSERT_EQ(state().activeKind, Kind(way.kind));
    }
    void BackToMain()
    {
        while (state().activeKind != WindowKind::Main) {
            Window(state().activeKind).ExitButton()->click();
        }
    }

    std::function<std::optional<std::string>(const DrawHistory&)> writer_
        = [](const DrawHistory&) { return std::optional<std::string>(); };
    FakeStore store_;
    LocalClock clock_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<Program> program_;
};

// A widget text as it is shown: its mnemonic marks taken out.
inline QString Visible(const QString& text)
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

// The texts of the pop-ups of a menu bar as shown, in their order.
inline QStringList PopupTexts(const QMenuBar& bar)
{
    QStringList texts;
    for (const QAction* action : bar.actions()) {
        if (!action->isSeparator()) {
            texts << Visible(action->text());
        }
    }
    return texts;
}

} // namespace lumostake
