// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's windows on Qt's offscreen platform: their frames,
// buttons, bars and pictures, the keys and clicks they take, the stack they
// stand in.

#include "tests/desktop/DesktopTestSupport.h"

#include "app/Program.h"
#include "desktop/DesktopWindow.h"
#include "desktop/Pictures.h"
#include "resources/Resources.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

namespace lumostake {
namespace {

// The pop-up of a bar with the text shown.
QAction* Popup(const QMenuBar& bar, const QString& text)
{
    for (QAction* action : bar.actions()) {
        if (Visible(action->text()) == text) {
            return action;
        }
    }
    return nullptr;
}

// The lines of a file of /proc (an empty list when it cannot be read).
QStringList ProcLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every window of the program, with its menu bar, buttons and picture, is
// drawn on the one thread: no image plug-in is loaded (the pictures are
// ready pixels, the bars' extension arrows are drawn) and no pool of threads
// is started to blend what the toolkit draws.
TEST_F(DesktopTest, WindowsAreDrawnWithoutImagePluginsOrAPoolOfThreads)
{
    const auto paint = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    };
    paint();
    for (const Way& way : kWays) {
        Open(way);
        Window(way.kind).Button(way.kind == 13 ? 1000 : way.second ? 1012 : 1013)->setFocus();
        paint();
        BackToMain();
        paint();
    }
    EXPECT_FALSE(Image(0).isNull());
    for (const QString& line : ProcLines(QStringLiteral("/proc/self/maps"))) {
        EXPECT_FALSE(line.contains(QStringLiteral("/imageformats/"))) << line.toStdString();
    }
    const QDir tasks(QStringLiteral("/proc/self/task"));
    ASSERT_TRUE(tasks.exists());
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QStringList name = ProcLines(tasks.filePath(task + QStringLiteral("/comm")));
        // The toolkit names the threads of its pool so.
        EXPECT_FALSE(!name.isEmpty() && name.first().startsWith(QStringLiteral("Thread (pooled)")))
            << task.toStdString();
    }
}

// A window is made when it opens and not before: however long the program
// stays idle, no window of a view stands hidden behind its owner.
TEST_F(DesktopTest, NoWindowExistsBeforeItIsOpened)
{
    // Idle, and the windows closed before gone.
    const auto idle = [] {
        for (int i = 0; i < 40; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.kind);
        idle();
        QWidget* owner = &Window(0);
        if (way.second) {
            Press(0, way.launcher);
            idle();
            owner = &Window(state().activeKind);
        }
        EXPECT_TRUE(owner->findChildren<DesktopWindow*>(Qt::FindDirectChildrenOnly).isEmpty());
        Open(way);
        const QList<DesktopWindow*> above = owner->findChildren<DesktopWindow*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(above.size(), 1);
        EXPECT_EQ(above.front(), &Window(way.kind));
        EXPECT_TRUE(above.front()->isVisible());
        BackToMain();
    }
}

TEST_F(DesktopTest, MainWindowHasItsCaptionButtonsAndMenu)
{
    DesktopWindow& main = Window(0);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Tarvellia 'Lumostake!' Lottery Analyzer"));
    EXPECT_EQ(main.pos(), QPoint(0, 0));
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_EQ(main.client().size(), QSize(638, 440));
    const Qt::WindowFlags flags = main.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(main.windowIcon().isNull());

    const auto buttons = main.client().findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    const WindowDescription& entry = AllWindows().Of(WindowKind::Main);
    ASSERT_EQ(buttons.size(), 11);
    for (std::size_t i = 0; i < entry.buttons.size(); ++i) {
        const ButtonEntry& b = entry.buttons[i];
        const QPushButton* button = buttons[static_cast<qsizetype>(i)];
        EXPECT_EQ(button->objectName(), QStringLiteral("button-%1").arg(b.id));
        EXPECT_EQ(button->text(), Q(b.caption));
        EXPECT_EQ(button->geometry(), QRect(b.x, b.y, b.width, b.height)) << b.id;
        EXPECT_FALSE(button->isDefault()) << b.id;
        EXPECT_FALSE(button->autoDefault()) << b.id;
    }
    EXPECT_EQ(Window(0).Button(1010)->text(), QStringLiteral("Exit Program"));

    // "History" at the left of the bar, "Tools" and "About" beside it,
    // "Help" at its right end.
    QMenuBar& bar = *main.menuBar();
    EXPECT_EQ(PopupTexts(bar),
        QStringList(
            {QStringLiteral("History"), QStringLiteral("Tools"), QStringLiteral("About"), QStringLiteral("Help")}));
    QAction* help = Popup(bar, QStringLiteral("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(bar.height(), bar.actionGeometry(help).height());
    EXPECT_GE(bar.actionGeometry(help).right(), bar.width() - 12);
    QAction* history = Popup(bar, QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    EXPECT_LE(bar.actionGeometry(history).left(), 12);
    EXPECT_LT(bar.actionGeometry(history).right(), bar.actionGeometry(Popup(bar, QStringLiteral("About"))).left());
    QStringList historyItems;
    for (const QAction* item : history->menu()->actions()) {
        historyItems << item->objectName() + QLatin1Char(' ') + item->text();
    }
    EXPECT_EQ(historyItems, QStringList({"menu-1201 &Import Draws...", "menu-1202 &Export History..."}));
    QAction* tools = Popup(bar, QStringLiteral("Tools"));
    ASSERT_NE(tools, nullptr);
    EXPECT_LT(bar.actionGeometry(history).right(), bar.actionGeometry(tools).left());
    EXPECT_LT(bar.actionGeometry(tools).right(), bar.actionGeometry(Popup(bar, QStringLiteral("About"))).left());
    QStringList toolsItems;
    for (const QAction* item : tools->menu()->actions()) {
        toolsItems << item->objectName() + QLatin1Char(' ') + Visible(item->text());
    }
    EXPECT_EQ(toolsItems,
        QStringList({"menu-1211 Ticket Check", "menu-1212 Chance Check", "menu-1215 Strategy Check",
            "menu-1216 Shape Check", "menu-1217 Pair Check"}));
    QStringList helpItems;
    for (const QAction* item : help->menu()->actions()) {
        helpItems << item->objectName() + QLatin1Char(' ') + Visible(item->text());
    }
    EXPECT_EQ(helpItems,
        QStringList({"menu-109 Frequency Analyzer Help", "menu-110 Regression Analyzer Help",
            "menu-111 Conjunction Analyzer Help", "menu-112 'OVERDUE' Chart Help", "menu-113 Frequency Chart Help",
            "menu-114 'Patterns' Help", "menu-117 Skipping Habit Table Help", "menu-116 Archives and Trend Graph Help",
            "menu-115 Enter New or Change Old Data Help", "menu-118 Random Generator Help"}));
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));
}

TEST_F(DesktopTest, MainWindowShowsItsPicture)
{
    const QImage& image = Image(0);
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(638, 440));
    const QImage& picture = Picture("BITMAP_1");
    for (auto [x, y] : {std::pair{0, 0}, {100, 80}, {208, 162}, {30, 150}}) {
        EXPECT_EQ(image.pixel(215 + x, 40 + y), picture.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(214, 40) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(image.pixel(215, 39) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(DesktopTest, RegressionWindowOpensAboveTheMainWindowAndExits)
{
    Press(0, 1001);
    DesktopWindow& regression = Window(2);
    EXPECT_EQ(state().activeKind, Kind(2));
    EXPECT_TRUE(regression.isVisible());
    EXPECT_EQ(regression.windowTitle(), QStringLiteral("Regression Analyzer"));
    EXPECT_EQ(regression.parentWidget(), &Window(0));
    EXPECT_TRUE(regression.isWindow());
    EXPECT_EQ(regression.pos(), QPoint(0, 0));
    EXPECT_EQ(regression.size(), Window(0).size());
    EXPECT_EQ(regression.minimumSize(), regression.maximumSize());
    const Qt::WindowFlags flags = regression.windowFlags();
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
    }
    // The window manager may ask it to close: its exit button answers.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(regression.windowModality(), Qt::WindowModal);
    EXPECT_EQ(Window(0).windowModality(), Qt::NonModal);
    EXPECT_TRUE(MainAboutAndHelpEnabled(false));

    QStringList buttons;
    for (const QPushButton* b : regression.client().findChildren<QPushButton*>()) {
        buttons << b->objectName() + QLatin1Char(' ') + b->text();
    }
    EXPECT_EQ(buttons, QStringList({"button-1015 Number DOWN", "button-1016 Number UP", "button-1013 Exit"}));
    EXPECT_EQ(regression.Button(1013)->geometry(), QRect(423, 395, 209, 40));
    EXPECT_EQ(
        PopupTexts(*regression.menuBar()), QStringList({QStringLiteral("Number to Test"), QStringLiteral("Help")}));
    QMenu* numbers = regression.menuBar()->actions().first()->menu();
    ASSERT_EQ(numbers->actions().size(), 6);
    EXPECT_EQ(Visible(numbers->actions()[2]->text()), QStringLiteral(" 13  14  15  16  17  18"));
    EXPECT_EQ(Item(2, 617)->parent(), numbers->actions()[2]->menu());
    EXPECT_EQ(Visible(Item(2, 617)->text()), QStringLiteral("17"));
    EXPECT_EQ(Visible(Item(2, 110)->text()), QStringLiteral("Regression Analyzer Help"));

    // The paint opens with the red frame of the whole client area.
    EXPECT_EQ(Image(2).pixel(1, 1) & 0xFFFFFF, 0xFF0000u);

    Choose(2, 617);
    EXPECT_EQ(state().testedNumber, 17);

    // The main window's buttons do nothing while the window is open.
    Press(0, 1010);
    EXPECT_FALSE(program_->Ended());

    QPointer<DesktopWindow> gone = &regression;
    Press(2, 1013);
    EXPECT_EQ(host_->Window(Kind(2)), nullptr);
    EXPECT_EQ(state().activeKind, Kind(0));
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// Escape and the window manager's close request leave a window as its exit
// button does, whatever has the focus; on the main window they do nothing.
TEST_F(DesktopTest, EscapeAndTheCloseRequestPressTheExitButton)
{
    auto escape = [](QWidget& target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    };
    const auto leave = [&](int kind, bool byEscape) {
        DesktopWindow& window = Window(kind);
        if (byEscape) {
            escape(*window.ExitButton());
        } else {
            EXPECT_FALSE(window.close());
        }
    };
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close request");
        Press(0, 1002);
        ASSERT_EQ(state().activeKind, Kind(3));
        leave(3, byEscape);
        EXPECT_EQ(state().activeKind, Kind(0));
        EXPECT_EQ(host_->Window(Kind(3)), nullptr);
        EXPECT_TRUE(MainAboutAndHelpEnabled(true));

        // In the data entry it is "Exit without Saving": back to the date
        // window with the selection untouched.
        Press(0, 1006);
        Press(7, 1024);
        Press(7, 1023);
        ASSERT_EQ(state().activeKind, Kind(13));
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(202, 236), QPointF(202, 236), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(13).client(), &click);
        leave(13, byEscape);
        EXPECT_EQ(state().activeKind, Kind(7));
        EXPECT_EQ(state().selectionBound, 181);
        EXPECT_TRUE(Item(7, 1151)->isEnabled());
        // The date window below is blocked while the entry is open, but a
        // request that reached it would be ignored as its "Exit" is.
        leave(7, byEscape);
        EXPECT_EQ(state().activeKind, Kind(0));
    }
    escape(Window(0));
    EXPECT_FALSE(program_->Ended());
    EXPECT_NE(host_->Window(Kind(0)), nullptr);
}

// The focused button shows a dark frame inside its edge; without the focus
// the same place is the button's face.
TEST_F(DesktopTest, FocusedButtonHasAClearFrame)
{
    QPushButton& button = *Window(0).Button(1001);
    QApplication::setActiveWindow(&Window(0));
    Window(0).Button(1000)->setFocus();
    const QImage plain = button.grab().toImage();
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    const QImage focused = button.grab().toImage();
    const qreal ratio = focused.devicePixelRatio();
    // Along the left side of the frame, half-way down, and along its top.
    for (const QPoint at : {QPoint(4, button.height() / 2), QPoint(button.width() / 2, 4)}) {
        const QPoint pixel = (QPointF(at) * ratio).toPoint();
        EXPECT_LT(qGray(focused.pixel(pixel)), 64) << at.x() << "," << at.y();
        EXPECT_GT(qGray(plain.pixel(pixel)), 160) << at.x() << "," << at.y();
    }
}

TEST_F(DesktopTest, PlotAreaRepaintLeavesTheRestOfTheImage)
{
    Press(0, 1001);
    const QImage before = Image(2).copy();
    Press(2, 1016);
    ASSERT_EQ(state().testedNumber, 2);
    const QImage after = Image(2);
    bool plotChanged = false;
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 638; ++x) {
            const bool inPlot = x >= 3 && x < 637 && y >= 3 && y < 394;
            if (inPlot) {
                plotChanged = plotChanged || before.pixel(x, y) != after.pixel(x, y);
            } else {
                ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(plotChanged);
}

TEST_F(DesktopTest, DateWindowComesBackAfterItsChart)
{
    Press(0, 1004);
    EXPECT_EQ(Window(5).windowTitle(), QStringLiteral("Frequency Chart - Select Date"));
    const QImage opened = Image(5).copy();
    Press(5, 1023);
    DesktopWindow& chart = Window(11);
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("Frequency Chart"));
    EXPECT_EQ(chart.parentWidget(), &Window(5));
    EXPECT_EQ(state().activeKind, Kind(11));
    for (int id : {1131, 301, 302, 303, 304, 401, 402, 403, 404}) {
        EXPECT_FALSE(Item(5, id)->isEnabled()) << id;
    }
    Press(11, 1012);
    EXPECT_EQ(host_->Window(Kind(11)), nullptr);
    EXPECT_EQ(state().activeKind, Kind(5));
    EXPECT_TRUE(Window(5).isVisible());
    for (int id : {1131, 301, 302, 303, 304, 401, 402, 403, 404}) {
        EXPECT_TRUE(Item(5, id)->isEnabled()) << id;
    }
    // Uncovered, the date window is erased and painted whole again.
    EXPECT_EQ(Image(5), opened);
    Press(5, 1013);
    EXPECT_EQ(state().activeKind, Kind(0));
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));
}

TEST_F(DesktopTest, ClicksReachTheProgramInClientCoordinates)
{
    Press(0, 1006);
    Press(7, 1024);
    Press(7, 1023);
    ASSERT_EQ(state().activeKind, Kind(13));
    QWidget& client = Window(13).client();
    auto click = [&client](Qt::MouseButton button, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, client.mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(&client, &press);
    };
    click(Qt::LeftButton, QPointF(200, 120));
    EXPECT_EQ(state().clickX, 200);
    EXPECT_EQ(state().clickY, 120);
    click(Qt::RightButton, QPointF(300, 50));
    EXPECT_EQ(state().clickX, 200);
    EXPECT_EQ(state().clickY, 120);
}

// In the views that take clicks on their numbers, a typed number and Return
// or Space is a click in the middle of its box or row, also while a button
// has the focus (Tab still walks the buttons, and a Return meant for the
// number does not press the button). The number that waits is shown in the
// menu bar, beside the view's picture, in the window's font at every zoom.
TEST_F(DesktopTest, TypedNumbersAreClicksOnTheirBoxesAndShownWhileTheyWait)
{
    const auto key = [](QWidget& target, int code) {
        QKeyEvent press(
            QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&target, &press);
    };
    const auto ticketHas = [this](int n) {
        const TicketSelection* ticket = state().FindKept<TicketSelection>(kTicketCheckKind);
        return ticket != nullptr && std::find(ticket->begin(), ticket->end(), n) != ticket->end();
    };
    struct Case {
        Way way;
        std::function<bool(int)> chosen;
    };
    const Case cases[] = {
        {kWays[2], [this](int n) { return state().testedNumber == n; }},
        {kWays[5], [this](int n) { return state().testedNumber == n; }},
        {kWays[12],
            [this](int n) {
                return ClientPoint{state().clickX, state().clickY} == AllWindows().Of(Kind(13)).clickOn(n);
            }},
        {kWays[13], ticketHas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way.kind);
        Open(c.way);
        DesktopWindow& window = Window(c.way.kind);
        auto* shown = window.findChild<QLabel*>(QStringLiteral("typed-number"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->parentWidget(), window.menuBar());
        EXPECT_FALSE(shown->isVisible());

        // 12 and Return into the window, 21 and Space into a focused button.
        struct Typing {
            QWidget* target;
            int first;
            int second;
            int ends;
        };
        for (const Typing& t : {Typing{&window, Qt::Key_1, Qt::Key_2, Qt::Key_Return},
                 Typing{window.ExitButton(), Qt::Key_2, Qt::Key_1, Qt::Key_Space}}) {
            const QImage before = window.client().image().copy();
            t.target->setFocus();
            key(*t.target, t.first);
            key(*t.target, t.second);
            const int number = 10 * (t.first - Qt::Key_0) + (t.second - Qt::Key_0);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->text(), QStringLiteral("Typed: %1 (Return or Space clicks it)").arg(number));
            EXPECT_TRUE(window.menuBar()->rect().contains(shown->geometry()));
            // Waiting changes nothing of the picture.
            EXPECT_EQ(window.client().image(), before);
            key(*t.target, t.ends);
            EXPECT_FALSE(shown->isVisible());
            EXPECT_EQ(state().activeKind, Kind(c.way.kind));
            EXPECT_TRUE(c.chosen(number)) << number;
        }
        // Backspace takes a digit back; Escape the number, and only then
        // leaves the window; a third digit starts a new number; 37 and 0
        // are no numbers.
        QWidget& button = *window.ExitButton();
        key(button, Qt::Key_2);
        key(button, Qt::Key_5);
        key(button, Qt::Key_Backspace);
        EXPECT_EQ(shown->text(), QStringLiteral("Typed: 2 (Return or Space clicks it)"));
        key(button, Qt::Key_Escape);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(state().activeKind, Kind(c.way.kind));
        for (int code : {Qt::Key_3, Qt::Key_7, Qt::Key_Return, Qt::Key_0, Qt::Key_Space}) {
            key(button, code);
        }
        EXPECT_EQ(state().activeKind, Kind(c.way.kind));
        key(button, Qt::Key_1);
        key(button, Qt::Key_2);
        key(button, Qt::Key_9);
        EXPECT_EQ(shown->text(), QStringLiteral("Typed: 9 (Return or Space clicks it)"));
        key(button, Qt::Key_Return);
        EXPECT_TRUE(c.chosen(9));

        // At 200 %: twice the size, inside the bar.
        key(window, Qt::Key_3);
        const int size = shown->fontInfo().pixelSize();
        window.ApplyZoom(2.0);
        EXPECT_EQ(shown->fontInfo().pixelSize(), 2 * size);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(window.menuBar()->rect().contains(shown->geometry()));
        key(window, Qt::Key_Escape);
        window.ApplyZoom(1.0);
        BackToMain();
    }
    // The other views take none.
    Open(kWays[0]);
    EXPECT_EQ(Window(1).findChild<QLabel*>(QStringLiteral("typed-number")), nullptr);
}

// What a later start of the program asks of the running copy.
TEST_F(DesktopTest, BringingToTheFrontRestoresTheStackAndActivatesTheWorkingWindow)
{
    Press(0, 1001);
    QWidget other;
    other.show();
    other.activateWindow();
    Window(0).showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window(0).isMinimized());
    host_->BringToFront();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window(0).isMinimized());
    EXPECT_FALSE(Window(2).isMinimized());
    EXPECT_TRUE(Window(2).isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &Window(2));
}

TEST_F(DesktopTest, ClosingTheMainWindowEndsTheProgram)
{
    Press(0, 1003);
    // Refused by the window, the request goes to the program, which ends.
    EXPECT_FALSE(Window(0).close());
    EXPECT_TRUE(program_->Ended());
    EXPECT_TRUE(host_->Ended());
    EXPECT_EQ(host_->Window(Kind(0)), nullptr);
    EXPECT_EQ(host_->Window(Kind(4)), nullptr);
    EXPECT_EQ(host_->Run(), 0);
}

} // namespace
} // namespace lumostake
