// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopHost.h"

#include "app/Program.h"
#include "app/StoreAccess.h"
#include "data/HistoryCsv.h"
#include "data/HistoryFile.h"
#include "desktop/ClientPixels.h"
#include "desktop/DesktopStyle.h"
#include "desktop/DesktopWindow.h"
#include "desktop/DialogBuilder.h"
#include "desktop/Mnemonics.h"
#include "desktop/PictureOut.h"
#include "desktop/Pictures.h"
#include "desktop/SingleInstance.h"
#include "desktop/Zoom.h"
#include "raster/RasterContext.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "support/Histories.h"
#include "support/Kinds.h"
#include "views/Catalogue.h"
#include "views/TicketCheck.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <new>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace lumostake {
namespace {

// The dialog resource of the name.
const DialogResource* FindDialog(std::string_view name)
{
    for (const WindowDescription& window : AllWindows().Windows()) {
        for (const CommandDialog& dialog : window.dialogs) {
            if (dialog.dialog.name == name) {
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

using testing::FakeStore;
using testing::Kind;

using testing::BuiltinHistory;

// The application object of the widgets; it lives to the end of the test
// program.
void EnsureApplication()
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

QString Q(std::string_view text)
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
ModalSeen CloseModalWithEscape(const std::function<void()>& action)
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
QString Visible(const QString& text)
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
QStringList PopupTexts(const QMenuBar& bar)
{
    QStringList texts;
    for (const QAction* action : bar.actions()) {
        if (!action->isSeparator()) {
            texts << Visible(action->text());
        }
    }
    return texts;
}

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

// Every menu of every window, from the bar down: each entry shows its
// resource text, and no two entries of one menu share a mnemonic.
TEST_F(DesktopTest, EveryMenuHasOneMnemonicAnEntryNoTwoAlike)
{
    std::function<void(const QList<QAction*>&, const std::vector<MenuEntry>&, const std::string&)> check
        = [&](const QList<QAction*>& actions, const std::vector<MenuEntry>& entries, const std::string& where) {
              QList<QAction*> shown = actions;
              shown.removeIf([](const QAction* action) { return action->isSeparator(); });
              ASSERT_EQ(shown.size(), static_cast<qsizetype>(entries.size())) << where;
              QSet<int> keys;
              for (std::size_t i = 0; i < entries.size(); ++i) {
                  const QAction* action = shown[static_cast<qsizetype>(i)];
                  const std::string item = where + " / " + std::string(entries[i].text);
                  SCOPED_TRACE(item);
                  EXPECT_EQ(Visible(action->text()), Q(entries[i].text));
                  const QKeySequence key = QKeySequence::mnemonic(action->text());
                  if (!key.isEmpty()) {
                      EXPECT_FALSE(keys.contains(key[0].toCombined())) << key.toString().toStdString();
                      keys.insert(key[0].toCombined());
                  }
                  if (entries[i].IsPopup()) {
                      ASSERT_NE(action->menu(), nullptr);
                      check(action->menu()->actions(), entries[i].items, item);
                  }
              }
          };
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.kind);
        Open(way);
        const WindowDescription& entry = AllWindows().Of(Kind(way.kind));
        check(Window(way.kind).menuBar()->actions(), entry.menu, std::string(entry.menuName));
        BackToMain();
    }
    check(Window(0).menuBar()->actions(), AllWindows().Of(WindowKind::Main).menu, "menum");
    // Help keeps its letter in every bar; History takes the next free one.
    EXPECT_EQ(PopupTexts(*Window(0).menuBar()).size(), 4);
    QStringList bar;
    for (const QAction* action : Window(0).menuBar()->actions()) {
        if (!action->isSeparator()) {
            bar << action->text();
        }
    }
    EXPECT_EQ(bar, QStringList({"H&istory", "&Tools", "&About", "&Help"}));
    // A few as they read: a word's first letter where the first is taken.
    EXPECT_EQ(Item(0, 112)->text(), QStringLiteral("'&OVERDUE' Chart Help"));
    EXPECT_EQ(Item(0, 113)->text(), QStringLiteral("Frequency Chart &Help"));
    EXPECT_EQ(Item(0, 118)->text(), QStringLiteral("Random &Generator Help"));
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

TEST(ZoomTest, StepsFitsAndIsKept)
{
    struct Step {
        int from = 0;
        int in = 0;
        int out = 0;
    };
    for (const Step& step : {Step{100, 150, 100}, Step{150, 200, 100}, Step{200, 300, 150}, Step{300, 300, 200},
             Step{125, 150, 100}, Step{50, 100, 100}}) {
        EXPECT_EQ(ZoomIn(step.from), step.in) << step.from;
        EXPECT_EQ(ZoomOut(step.from), step.out) << step.from;
    }
    // A window with a 19-pixel menu bar and a frame adding 2 x 21 pixels.
    struct Screen {
        QSize area;
        int fits = 0;
    };
    for (const Screen& screen : {Screen{{1920, 1080}, 200}, Screen{{2560, 1440}, 300}, Screen{{1280, 1024}, 200},
             Screen{{1024, 768}, 150}, Screen{{800, 600}, 100}, Screen{{640, 480}, 100}}) {
        EXPECT_EQ(ZoomThatFits(300, 19, QSize(2, 21), screen.area), screen.fits) << screen.area.width();
    }
    EXPECT_EQ(ZoomThatFits(150, 19, QSize(2, 21), QSize(2560, 1440)), 150);
    EXPECT_EQ(WindowSizeAt(200, 19, QSize(2, 21)), QSize(1278, 880 + 38 + 21));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zoom.conf"));
    EXPECT_EQ(LoadZoom(file), 100);
    EXPECT_FALSE(SaveZoom(file, 200).has_value());
    EXPECT_EQ(LoadZoom(file), 200);
    for (const char* kept : {"125", "zoom", "-1", "3000"}) {
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("zoom"), QString::fromLatin1(kept));
        EXPECT_EQ(LoadZoom(file), 100) << kept;
    }
}

// While it lives, this thread obeys the permissions of files as any user
// does, also as root: the capabilities that override them are out of its
// effective set (and back in it afterwards).
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (::syscall(SYS_capget, &header_, saved_.data()) != 0) {
            return;
        }
        auto lowered = saved_;
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered.data()) == 0;
    }
    ~PermissionsBind()
    {
        if (lowered_) {
            (void)::syscall(SYS_capset, &header_, saved_.data());
        }
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> saved_{};
    bool lowered_ = false;
};

// The settings are read and written only when they are a regular file, a
// link to one, or absent; anything else is neither opened nor replaced, and
// a write that fails says why.
TEST(ZoomTest, SettingsAreKeptOnlyInARegularFile)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto encoded = [](const QString& name) { return QFile::encodeName(name).toStdString(); };
    // Why the zoom was not kept, as the test prints it; empty when it was.
    const auto save
        = [](const QString& file, int percent) { return SaveZoom(file, percent).value_or(QString()).toStdString(); };
    struct stat info { };
    const auto kindOf
        = [&](const QString& name) { return ::lstat(encoded(name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0; };

    // A link to a regular file elsewhere: followed; the link stays a link.
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(QFile::link(path("elsewhere/real.conf"), path("linked.conf")));
    EXPECT_EQ(save(path("linked.conf"), 150), "");
    EXPECT_EQ(LoadZoom(path("linked.conf")), 150);
    EXPECT_EQ(LoadZoom(path("elsewhere/real.conf")), 150);
    EXPECT_EQ(kindOf(path("linked.conf")), S_IFLNK);
    // Absent, in a folder that is not there yet.
    EXPECT_EQ(save(path("new/lumostake.conf"), 300), "");
    EXPECT_EQ(LoadZoom(path("new/lumostake.conf")), 300);

    // A FIFO (opened, it would wait for a writer), a device behind a link (a
    // node of our own like /dev/null where this process may make one), a
    // folder, the lock file beside the settings as a FIFO.
    ASSERT_EQ(::mkfifo(encoded(path("fifo.conf")).c_str(), 0600), 0);
    QString device = path("null");
    if (::mknod(encoded(device).c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        device = QStringLiteral("/dev/null");
    }
    ASSERT_TRUE(QFile::link(device, path("device.conf")));
    ASSERT_TRUE(QDir().mkpath(path("folder.conf")));
    ASSERT_EQ(::mkfifo(encoded(path("locked.conf.lock")).c_str(), 0600), 0);
    struct Refused {
        const char* name;
        QString problem;
        mode_t stays;
    };
    for (const Refused& c : {Refused{"fifo.conf", path("fifo.conf") + " is not a regular file", S_IFIFO},
             Refused{"device.conf", path("device.conf") + " is not a regular file", S_IFLNK},
             Refused{"folder.conf", path("folder.conf") + " is a folder, not a file", S_IFDIR},
             Refused{"locked.conf", path("locked.conf.lock") + " is not a regular file", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadZoom(path(c.name)), 100);
        EXPECT_EQ(save(path(c.name), 150), c.problem.toStdString());
        EXPECT_EQ(kindOf(path(c.name)), c.stays);
    }
    EXPECT_EQ(kindOf(device), S_IFCHR);
    EXPECT_EQ(kindOf(path("locked.conf.lock")), S_IFIFO);

    // A read-only folder, and a read-only file in a folder that may be
    // written (as a user, for whom the file's mode holds).
    ASSERT_TRUE(QDir().mkpath(path("read-only")));
    ASSERT_TRUE(QDir().mkpath(path("file-read-only")));
    ASSERT_EQ(save(path("file-read-only/lumostake.conf"), 200), "");
    ASSERT_EQ(::chmod(encoded(path("file-read-only/lumostake.conf")).c_str(), 0444), 0);
    ASSERT_EQ(::chmod(encoded(path("read-only")).c_str(), 0555), 0);
    {
        const PermissionsBind bind;
        EXPECT_EQ(save(path("read-only/lumostake.conf"), 150),
            (path("read-only/lumostake.conf") + " cannot be written: Permission denied").toStdString());
        if (::geteuid() != 0) {
            EXPECT_EQ(save(path("file-read-only/lumostake.conf"), 150),
                (path("file-read-only/lumostake.conf") + " cannot be written: Permission denied").toStdString());
            // (The file as it is on the disk: QSettings keeps what it could
            // not write for the next QSettings of the file in the process.)
            QFile kept(path("file-read-only/lumostake.conf"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_TRUE(kept.readAll().contains("zoom=200"));
        }
    }
    ASSERT_EQ(::chmod(encoded(path("read-only")).c_str(), 0755), 0);
    EXPECT_EQ(QDir(path("read-only")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The offscreen screen (800 x 800) holds the windows at 100 % only: no
// other zoom is offered, and the keys leave it.
TEST_F(DesktopTest, ZoomsThatDoNotFitAreNotOffered)
{
    EXPECT_EQ(host_->zoom(), 100);
    EXPECT_TRUE(host_->ZoomOffered(100));
    for (int zoom : {150, 200, 300}) {
        EXPECT_FALSE(host_->ZoomOffered(zoom)) << zoom;
    }
    host_->SetZoom(200);
    EXPECT_EQ(host_->zoom(), 100);
    EXPECT_EQ(Window(0).client().size(), QSize(638, 440));
}

TEST(PictureOutTest, NamesAndWrites)
{
    ProgramState state;
    state.testedNumber = 7;
    state.selectedDraw = 0; // Monday February  4, 1991
    struct Case {
        int kind = 0;
        const char* name = "";
    };
    for (const Case& c : {Case{0, "Tarvellia 'Lumostake!' Lottery Analyzer.png"}, Case{1, "Frequency Analyzer.png"},
             Case{2, "Regression Analyzer - 7.png"},
             Case{5, "Frequency Chart - Select Date - Monday February 4, 1991.png"},
             Case{7, "Enter New or Change Old Data - Select Date - Monday February 4, 1991.png"},
             Case{12, "Trend Graph - Monday February 4, 1991 - 7.png"},
             Case{13, "Enter New Data - Monday February 4, 1991.png"}}) {
        EXPECT_EQ(PictureFileName(AllWindows().Of(Kind(c.kind)), state), QString::fromLatin1(c.name)) << c.kind;
    }

    EnsureApplication();
    QTemporaryDir dir;
    const QImage image = NewClientImage(2.0);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    const OutputRules rules{{}, OtherOutputs::Refused};
    EXPECT_EQ(WritePicture(image, path.toStdString(), rules), std::nullopt);
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(QImage(path).size(), QSize(1276, 880));
    // Into a folder that is not there: the reason, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("none/picture.png"));
    EXPECT_NE(WritePicture(image, nowhere.toStdString(), rules), std::nullopt);
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(MnemonicsTest, OneFreeCharacterAnItem)
{
    struct Case {
        QStringList texts;
        QStringList marked;
    };
    const Case cases[] = {
        // The first character, else a word's first, else any free one.
        {{"About", "Help"}, {"&About", "&Help"}},
        {{"Go Back", "Go Forward", "Help"}, {"&Go Back", "Go &Forward", "&Help"}},
        {{"Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Past 3 Weeks", "Past Week", "Since February 4, 1991"},
            {"&Past 6 Months", "Past &3 Months", "Past &6 Weeks", "Past 3 &Weeks", "P&ast Week",
                "&Since February 4, 1991"}},
        // A quote opens a word; the apostrophe inside one does not.
        {{"'OVERDUE' Chart Help", "Don't"}, {"'&OVERDUE' Chart Help", "&Don't"}},
        {{"Can", "Can't", "Cant"}, {"&Can", "C&an't", "Ca&nt"}},
        // Blanks before the first character; nothing left for "11".
        {{"  7", "  8", "  9", "10", "11", "12"}, {"  &7", "  &8", "  &9", "&10", "11", "1&2"}},
        {{"  100 Draws", "  200 Draws", "  500 Draws", "1000 Draws"},
            {"  &100 Draws", "  &200 Draws", "  &500 Draws", "1000 &Draws"}},
        // Case aside; an ampersand of the text stays one.
        {{"a", "A", "R&D"}, {"&a", "A", "&R&&D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(WithMnemonics(c.texts), c.marked);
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

TEST_F(DesktopTest, HelpDialogClosesWithEscape)
{
    const ModalSeen seen = CloseModalWithEscape([this] { Choose(0, 110); });
    EXPECT_EQ(seen.name, QStringLiteral("dialog-DIALOG_2"));
    EXPECT_EQ(seen.title, QStringLiteral("Regression Analyses Help"));
    ASSERT_EQ(seen.texts.size(), 7);
    EXPECT_EQ(seen.texts[2], QStringLiteral("Each Color is attributed to a Particular Time-Period."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The program goes on as before.
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));
    Press(0, 1009);
    EXPECT_EQ(state().activeKind, Kind(10));
}

TEST_F(DesktopTest, AboutBoxShowsTheIconFrameAndVersion)
{
    const ModalSeen seen = CloseModalWithEscape([this] { Choose(0, 12); });
    EXPECT_EQ(seen.name, QStringLiteral("dialog-About"));
    EXPECT_EQ(seen.title, QStringLiteral("About "));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("Tarvellia 'Lumostake!' Lottery Analyzer")));
    EXPECT_TRUE(seen.texts.contains(Q(kVersionLine)));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("for MS-Windows 3.0 and Up")));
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

TEST_F(DesktopTest, FailedSaveSaysWhyAndKeepsTheEntryOpen)
{
    writer_ = [](const DrawHistory&) { return std::optional<std::string>("the disk is full"); };
    Press(0, 1006);
    Press(7, 1024);
    Press(7, 1023);
    ASSERT_EQ(state().activeKind, Kind(13));
    const ModalSeen seen = CloseModalWithEscape([this] { Press(13, 1000); });
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(seen.texts[0].endsWith(QStringLiteral("was not saved: the disk is full")))
        << seen.texts[0].toStdString();
    EXPECT_EQ(state().activeKind, Kind(13));
    EXPECT_NE(host_->Window(Kind(13)), nullptr);
}

TEST_F(DesktopTest, SaveWritesTheUserStore)
{
    QTemporaryDir dir;
    OpenedHistory opened
        = OpenUserHistory(dir.filePath(QStringLiteral("history.bin")).toStdString(), BuiltinHistoryBytes());
    writer_ = [&opened](const DrawHistory& history) { return opened.store.Save(history); };
    Press(0, 1006);
    Press(7, 1024);
    Press(7, 1023);
    Press(13, 1000);
    EXPECT_EQ(state().activeKind, Kind(7));
    const HistoryLoad load = LoadHistoryFile(dir.filePath(QStringLiteral("history.bin")).toStdString());
    EXPECT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
}

// A save past the file-size limit: with the signal ignored, as the program
// has it, the write fails with its reason, nothing is left behind, and the
// entry window keeps the numbers for the next try.
TEST_F(DesktopTest, ASaveOverTheFileSizeLimitSaysWhyAndKeepsTheNumbers)
{
    IgnoreFileSizeLimitSignal();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("history.bin")).toStdString();
    OpenedHistory opened = OpenUserHistory(path, BuiltinHistoryBytes());
    writer_ = [&opened](const DrawHistory& history) { return opened.store.Save(history); };
    Press(0, 1006); // row 182, history index 2214: 3 8 24 25 29 34
    Press(7, 1023);
    ASSERT_EQ(state().activeKind, Kind(13));
    QWidget& client = Window(13).client();
    for (const QPointF at : {QPointF(202, 236), QPointF(160, 236)}) { // 24 out, 17 in
        QMouseEvent press(
            QEvent::MouseButtonPress, at, client.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&client, &press);
    }

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{4096, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ModalSeen seen = CloseModalWithEscape([this] { Press(13, 1000); });
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(
        seen.texts[0].endsWith(QString::fromStdString("was not saved: cannot write " + path + ".new: File too large")))
        << seen.texts[0].toStdString();
    EXPECT_EQ(state().activeKind, Kind(13));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".new")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    Press(13, 1000);
    EXPECT_EQ(state().activeKind, Kind(7));
    const HistoryLoad load = LoadHistoryFile(path);
    ASSERT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
    EXPECT_EQ(load.history.HistoryDraw(2214), (DrawRecord{{3, 8, 17, 25, 29, 34}}));
    std::signal(SIGXFSZ, SIG_DFL);
}

// Runs action; each modal widget that opens while it runs goes, in turn, to
// the next step, which looks at it and closes it.
using ModalStep = std::function<void(QWidget& modal)>;
void WithModals(const std::function<void()>& action, std::vector<ModalStep> steps)
{
    std::size_t next = 0;
    // A window once handled stays so while it is still there: the file
    // dialog is the modal window again for a moment after the question it
    // asked was answered.
    std::vector<QPointer<QWidget>> handled;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || next >= steps.size() || !modal->isVisible()
            || std::find(handled.begin(), handled.end(), modal) != handled.end()) {
            return;
        }
        handled.emplace_back(modal);
        // From a call of its own: a step whose closing opens a modal box in
        // turn (the question whether to replace a file) must not hold up
        // this timer.
        QTimer::singleShot(0, modal, [&steps, modal, step = next++] { steps[step](*modal); });
    });
    timer.start();
    action();
    EXPECT_EQ(next, steps.size()) << "fewer modal windows opened than expected";
}

// A file dialog step: it is the dialog named, and the user chooses path in
// it (nothing: cancels it).
ModalStep InFileDialog(const QString& name, const std::optional<QString>& path, QString* suggested = nullptr)
{
    return [name, path, suggested](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.objectName().toStdString();
        EXPECT_EQ(dialog->objectName(), name);
        if (suggested != nullptr) {
            const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            *suggested = edit != nullptr ? edit->text() : QString();
        }
        if (!path) {
            dialog->reject();
            return;
        }
        // As the user types it: the dialog does not fill in a name while
        // its name field has the focus.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(*path);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// What the preview showed, and the user's way through it.
struct PreviewSeen {
    QString file;
    QString summary;
    QString verdict;
    QString problems;
    bool importEnabled = false;
};
ModalStep InPreview(PreviewSeen& seen, const std::function<void(QDialog&)>& act, bool import)
{
    return [&seen, act, import](QWidget& modal) {
        auto* dialog = qobject_cast<QDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), QStringLiteral("dialog-ImportPreview"));
        if (act) {
            act(*dialog);
        }
        const auto text = [dialog](const char* name) {
            const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            return label != nullptr ? label->text() : QString();
        };
        seen.file = text("import-file");
        seen.summary = text("import-summary");
        seen.verdict = text("import-verdict");
        const auto* problems = dialog->findChild<QPlainTextEdit*>(QStringLiteral("import-problems"));
        seen.problems = problems != nullptr && problems->isVisibleTo(dialog) ? problems->toPlainText() : QString();
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("import-ok"));
        ASSERT_NE(ok, nullptr);
        seen.importEnabled = ok->isEnabled();
        if (import) {
            ok->click();
        } else {
            dialog->reject();
        }
    };
}

// The file dialog asks whether to replace a file that is there: yes.
ModalStep ReplaceIt()
{
    return [](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.objectName().toStdString();
        ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
        box->button(QMessageBox::Yes)->click();
    };
}

// A message box step: its text is noted and the box closed.
ModalStep InMessageBox(QString& text)
{
    return [&text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.objectName().toStdString();
        text = box->text();
        box->accept();
    };
}

// The desktop program with its store in a folder of the test's own.
class HistoryMenuTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        writer_ = [this](const DrawHistory& history) { return opened_.store.Save(history); };
        host_->SetStorePath(storePath_);
    }
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const std::string& text) const
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return File(name);
    }
    static std::string Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir_;
    std::string storePath_ = dir_.filePath(QStringLiteral("history.bin")).toStdString();
    OpenedHistory opened_ = OpenUserHistory(storePath_, BuiltinHistoryBytes());
};

const std::string kNextTwoDraws = "1997-02-27,1,2,3,4,5,6\n28.02.1997;31;32;33;34;35;36\n";

TEST_F(HistoryMenuTest, ImportChoosesAFilePreviewsItAndSavesEveryDrawAtOnce)
{
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString stored;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(stored)});
    // The user is told what was stored; the first save made the store, so
    // no history before it was kept.
    EXPECT_EQ(stored, QStringLiteral("2 draws added, the history now ends on 1997-02-28."));
    EXPECT_EQ(seen.file, QStringLiteral("From: ") + draws);
    EXPECT_EQ(seen.summary, QStringLiteral("2 draws from 1997-02-27 to 1997-02-28: 2 new, 0 unchanged, 0 corrected"));
    EXPECT_EQ(seen.verdict, QStringLiteral("No problems: the draws are ready to be imported."));
    EXPECT_EQ(seen.problems, QString());
    EXPECT_TRUE(seen.importEnabled);

    const HistoryLoad load = LoadHistoryFile(storePath_);
    ASSERT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
    EXPECT_EQ(load.history.drawCount(), 2217);
    EXPECT_EQ(load.history.HistoryDraw(2216), (DrawRecord{{31, 32, 33, 34, 35, 36}}));
    EXPECT_EQ(state().drawCount(), 2217);
    EXPECT_EQ(state().activeKind, Kind(0));
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));

    // The views see the new draws: the entry's date window starts on the
    // newest one, and its "1 Draw Ahead" reaches the next new draw.
    Press(0, 1006);
    EXPECT_EQ(state().selectedDraw, 2216);
    Press(7, 1025);
    EXPECT_EQ(state().selectionBound, 183);
    EXPECT_EQ(state().selectedDraw, 2217);
}

// A file with problems lists them and cannot be imported; allowing
// corrections and choosing the form of the dates check it again.
TEST_F(HistoryMenuTest, ThePreviewListsTheProblemsAndTheChoicesCheckTheFileAgain)
{
    const QString draws = Write("draws.csv", "26/02/1997,1,2,3,4,5,6\n27/02/1997,7,8,9,10,11,12\n");
    PreviewSeen first;
    PreviewSeen second;
    const auto choose = [](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("import-dates"))->setCurrentIndex(2); // dmy
        dialog.findChild<QCheckBox*>(QStringLiteral("import-corrections"))->setChecked(true);
    };
    for (PreviewSeen* seen : {&first, &second}) {
        WithModals([this] { Choose(0, 1201); },
            {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws),
                InPreview(*seen, seen == &second ? std::function<void(QDialog&)>(choose) : nullptr, false)});
    }
    EXPECT_EQ(first.verdict, QStringLiteral("2 problems: nothing can be imported until they are mended in the file."));
    EXPECT_EQ(first.problems,
        QStringLiteral("line 1: \"26/02/1997\" is not a date: there is no month 26 (dates with \"/\" are read month "
                       "first; choose the date format dmy for day first): 26/02/1997,1,2,3,4,5,6\n"
                       "line 2: \"27/02/1997\" is not a date: there is no month 27 (dates with \"/\" are read month "
                       "first; choose the date format dmy for day first): 27/02/1997,7,8,9,10,11,12"));
    EXPECT_FALSE(first.importEnabled);
    EXPECT_EQ(second.verdict, QStringLiteral("No problems: the draws are ready to be imported."));
    EXPECT_EQ(second.summary, QStringLiteral("2 draws from 1997-02-26 to 1997-02-27: 1 new, 0 unchanged, 1 corrected"));
    EXPECT_TRUE(second.importEnabled);
    // Both previews were cancelled.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(storePath_)));
    EXPECT_EQ(state().drawCount(), 2215);
}

TEST_F(HistoryMenuTest, ACancelledFileDialogReadsNothing)
{
    WithModals([this] { Choose(0, 1201); }, {InFileDialog(QStringLiteral("dialog-ImportDraws"), std::nullopt)});
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), std::nullopt)});
    EXPECT_EQ(state().drawCount(), 2215);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(storePath_)));
}

// A store that cannot be written: the user is told, and nothing changes.
TEST_F(HistoryMenuTest, AnImportWhoseSaveFailsSaysWhyAndChangesNothing)
{
    writer_ = [](const DrawHistory&) { return std::optional<std::string>("the disk is full"); };
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString message;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(message)});
    EXPECT_EQ(message, QStringLiteral("No draws were imported from ") + draws + QStringLiteral(": the disk is full"));
    EXPECT_EQ(state().drawCount(), 2215);
}

// An import that runs out of memory imports nothing, and the user is told
// so instead of the program ending.
TEST_F(HistoryMenuTest, AnImportOutOfMemorySaysSoAndChangesNothing)
{
    writer_ = [](const DrawHistory&) -> std::optional<std::string> { throw std::bad_alloc(); };
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString message;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(message)});
    EXPECT_EQ(message.toStdString(),
        "No draws were imported from " + draws.toStdString() + ": there is not enough memory to import it");
    EXPECT_EQ(state().drawCount(), 2215);
}

TEST_F(HistoryMenuTest, ExportSuggestsItsNameAndWritesTheWholeHistory)
{
    QString suggested;
    const QString out = File("out.csv");
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), out, &suggested)});
    EXPECT_EQ(suggested, QStringLiteral("lumostake-history.csv"));
    EXPECT_EQ(Read(out), ExportHistoryCsv(BuiltinHistory()));

    // After an import the export holds the new draws, and exported again the
    // file is replaced whole.
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString stored;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(stored)});
    QFile::remove(out);
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), out)});
    EXPECT_EQ(Read(out), ExportHistoryCsv(state().history));
    EXPECT_EQ(Read(out).substr(Read(out).size() - 41), "2216,1997-02-28,Friday,31,32,33,34,35,36\n");
}

// Neither a picture nor an export replaces the store or one of the files
// kept beside it (by its name, through a symbolic link, as a hard link to
// it), and neither waits for a reader of a pipe: each is refused with its
// reason, and the file stays as it was.
TEST_F(HistoryMenuTest, NoOutputReplacesTheStoresFilesOrWaitsForAPipe)
{
    ASSERT_EQ(opened_.store.Save(BuiltinHistory()), std::nullopt);
    ASSERT_EQ(opened_.store.Save(BuiltinHistory()), std::nullopt); // the second one keeps a backup
    const std::string aside = storePath_ + ".invalid-20260101-000000";
    Write("history.bin.invalid-20260101-000000", "kept aside");
    ASSERT_EQ(::symlink((storePath_ + ".bak").c_str(), File("link.csv").toStdString().c_str()), 0);
    ASSERT_EQ(::link((storePath_ + ".bak").c_str(), File("hard.csv").toStdString().c_str()), 0);
    ASSERT_EQ(::mkfifo(File("pipe.csv").toStdString().c_str(), 0600), 0);
    const auto bytes = [](const std::string& path) { return Read(QString::fromStdString(path)); };
    std::map<std::string, std::string> before;
    for (const std::string& path : {storePath_, storePath_ + ".bak", storePath_ + ".lock", aside}) {
        before[path] = bytes(path);
    }
    const std::string backup = "the backup of the draw history store " + storePath_;
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {storePath_, "it is the draw history store itself"},
        {storePath_ + ".bak", "it is " + backup},
        {storePath_ + ".lock", "it is the lock of the draw history store " + storePath_},
        {storePath_ + ".new", "it is a file that a save of the draw history store " + storePath_ + " writes"},
        {aside, "it is an invalid draw history kept aside beside the store " + storePath_},
        {File("link.csv").toStdString(), "it is " + backup},
        {File("hard.csv").toStdString(), "it is " + backup},
        {File("pipe.csv").toStdString(), "it is a pipe, not a regular file"},
    };
    // A program that waits for the pipe's reader fails the test instead of
    // holding it.
    ::alarm(120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const bool exists = QFileInfo::exists(QString::fromStdString(c.path));
        for (const bool picture : {false, true}) {
            SCOPED_TRACE(picture ? "Save Picture As" : "Export History");
            QString message;
            std::vector<ModalStep> steps = {
                InFileDialog(picture ? QStringLiteral("save-picture-dialog") : QStringLiteral("dialog-ExportHistory"),
                    QString::fromStdString(c.path))};
            if (exists) {
                steps.push_back(ReplaceIt());
            }
            steps.push_back(InMessageBox(message));
            WithModals(
                [this, picture] {
                    if (picture) {
                        host_->SavePicture(Kind(0));
                    } else {
                        Choose(0, 1202);
                    }
                },
                steps);
            EXPECT_EQ(message.toStdString(),
                std::string(picture ? "The picture was not saved: " : "The history was not exported: ")
                    + "cannot write " + c.path + ": " + c.why);
        }
    }
    ::alarm(0);
    for (const auto& [path, was] : before) {
        EXPECT_TRUE(bytes(path) == was) << path;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(storePath_ + ".new")));
    EXPECT_TRUE(QFileInfo(File("link.csv")).isSymLink());
    EXPECT_TRUE(QFileInfo(File("pipe.csv")).isFile() == false);
}

// An export that cannot be written says why and leaves no file part way.
TEST_F(HistoryMenuTest, AnExportThatCannotBeWrittenSaysWhy)
{
    QString message;
    IgnoreFileSizeLimitSignal();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{4096, before.rlim_max};
    const QString out = File("out.csv");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    WithModals([this] { Choose(0, 1202); },
        {InFileDialog(QStringLiteral("dialog-ExportHistory"), out), InMessageBox(message)});
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The history was not exported: cannot write ") + out))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(": File too large"))) << message.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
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

// Every dialog resource at every zoom, built with the dialog font: its
// caption, its place in dialog units, at least its size, every static text in
// its order, wrapped whole inside a box as wide as the resource's and at least
// as high, inside the dialog and above the "OK" button, which is inside too.
TEST(DialogBuilderTest, EveryTextAndTheButtonShowWholeInsideTheDialog)
{
    EnsureApplication();
    for (qreal zoom : {1.0, 1.5, 2.0, 3.0}) {
        for (int id : {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 1131, 1132, 1151, 1152, 1161, 1162, 1213,
                 1214, 1218, 1219, 1220}) {
            const DialogResource* resource = AllWindows().DialogFor(id);
            ASSERT_NE(resource, nullptr) << id;
            SCOPED_TRACE(std::string(resource->name) + " at " + std::to_string(zoom));
            const std::unique_ptr<QDialog> dialog = BuildDialog(*resource, nullptr, QPoint(0, 0), zoom);
            const DialogUnits units = DialogUnitsOf(DialogFont(*resource, zoom));
            EXPECT_EQ(dialog->windowTitle(), Q(resource->caption));
            EXPECT_GE(dialog->width(), units.X(resource->width));
            EXPECT_GE(dialog->height(), units.Y(resource->height));
            EXPECT_GE(dialog->width(), CaptionWidth(dialog->windowTitle()));
            EXPECT_EQ(dialog->pos(), QPoint(units.X(resource->x), units.Y(resource->y)));
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
            EXPECT_TRUE(dialog->isModal());
            const Qt::WindowFlags flags = dialog->windowFlags();
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
            const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_TRUE(ok->isDefault());
            EXPECT_EQ(ok->size(), QSize(units.X(40), units.Y(18)));
            EXPECT_TRUE(dialog->rect().contains(ok->geometry()));
            // The static texts in their order.
            QList<QLabel*> labels = dialog->findChildren<QLabel*>();
            labels.removeIf([](const QLabel* label) { return label->text().isEmpty(); });
            qsizetype next = 0;
            for (const DialogControl& control : resource->controls) {
                if (control.type != DialogControlType::Text && control.type != DialogControlType::CenteredText) {
                    continue;
                }
                ASSERT_LT(next, labels.size());
                const QLabel* label = labels[next++];
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_EQ(label->text(), Q(control.text));
                EXPECT_EQ(label->x(), units.X(control.x));
                EXPECT_GE(label->y(), units.Y(control.y));
                EXPECT_EQ(label->width(), units.X(control.width));
                EXPECT_GE(label->height(), units.Y(control.height));
                EXPECT_TRUE(label->wordWrap());
                EXPECT_EQ(
                    label->alignment().testFlag(Qt::AlignHCenter), control.type == DialogControlType::CenteredText);
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                EXPECT_TRUE(dialog->rect().contains(label->geometry()));
                if (control.y < 100 || resource->name != "About") {
                    EXPECT_LE(label->geometry().bottom(), ok->geometry().top());
                }
            }
            EXPECT_EQ(next, labels.size());
        }
    }
}

// The texts that the resources' own boxes cut: the first help's button
// reaches past its dialog, the random generator's last line into its
// button, and the regression help's longest text past the right edge.
TEST(DialogBuilderTest, TheResourcesCutsAreMended)
{
    EnsureApplication();
    const auto build = [](const char* name) {
        const DialogResource* resource = FindDialog(name);
        return std::pair{BuildDialog(*resource, nullptr, QPoint(0, 0)), DialogUnitsOf(DialogFont(*resource))};
    };
    {
        const auto [dialog, units] = build("DIALOG_1");
        const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
        EXPECT_GT(ok->geometry().bottom(), units.Y(39));
        EXPECT_LE(ok->geometry().bottom() + units.Y(4), dialog->height());
    }
    {
        const auto [dialog, units] = build("DIALOG_0");
        const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialog-ok"));
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        EXPECT_LT(labels.last()->geometry().bottom(), ok->geometry().top());
        EXPECT_GT(dialog->width(), units.X(150));
    }
    {
        const auto [dialog, units] = build("DIALOG_2");
        EXPECT_GE(dialog->width(), units.X(6 + 269) + units.X(4));
    }
}

TEST(DialogBuilderTest, AboutBoxHasItsIconAndBlackFrame)
{
    EnsureApplication();
    const DialogResource* about = FindDialog("About");
    ASSERT_NE(about, nullptr);
    const std::unique_ptr<QDialog> dialog = BuildDialog(*about, nullptr, QPoint(100, 50));
    EXPECT_EQ(DialogFont(*about).pointSize(), 10);
    const DialogUnits units = DialogUnitsOf(DialogFont(*about));
    EXPECT_EQ(dialog->pos(), QPoint(100 + units.X(82), 50 + units.Y(14)));
    const auto* icon = dialog->findChild<QLabel*>(QStringLiteral("dialog-icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(units.X(69), units.Y(40), 32, 32));
    // (Compared premultiplied: what a see-through pixel's colour was is lost.)
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, Picture("TL").convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Its corners are see-through, its middle is not.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(16, 16)), 255);
    const auto* frame = dialog->findChild<QFrame*>(QStringLiteral("dialog-frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(units.X(5), units.Y(8)));
    EXPECT_GE(frame->width(), units.X(143));
    EXPECT_GE(frame->height(), units.Y(106));
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(DialogBuilderTest, DialogUnitsFollowTheFont)
{
    const DialogUnits units{7.5, 16};
    EXPECT_EQ(units.X(4), 8); // 7.5 rounds up
    EXPECT_EQ(units.X(154), 289); // 288.75
    EXPECT_EQ(units.Y(8), 16);
    EXPECT_EQ(units.Y(145), 290);
    EXPECT_EQ((DialogUnits{6.6, 13}).Y(9), 15); // 14.625
    EXPECT_EQ((DialogUnits{6.6, 13}).X(10), 17); // 16.5
}

// The desktop program run as a process, with its own user folders.
class DesktopProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("config")));
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Its own data, configuration, cache, runtime and temporary folders.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        env.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    std::unique_ptr<QProcess> Start(const QProcessEnvironment& env, const QStringList& arguments = {}) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        // As from a fresh shell, whatever this test program set.
        process->setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        process->start(QStringLiteral(LUMOSTAKE_DESKTOP), arguments);
        EXPECT_TRUE(process->waitForStarted(60000));
        return process;
    }
    // The lock in the runtime folder; in the user's cache, which stands in
    // when the runtime folder cannot be used; and in the temporary folder
    // when neither can.
    QString LockPath() const { return Path("runtime/lumostake/instance.lock"); }
    QString CacheFolder() const { return Path("cache/lumostake/runtime-") + QSysInfo::machineHostName(); }
    QString TemporaryFolder() const { return Path("tmp") + QStringLiteral("/lumostake-%1").arg(::getuid()); }
    // Another process holds the single-instance lock.
    bool LockHeld(const QString& path) const
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }
    // Waits until the running process holds the lock; false when it ended first.
    bool WaitForLock(QProcess& process, const QString& path = {}) const
    {
        for (int i = 0; i < 3000; ++i) {
            if (LockHeld(path.isEmpty() ? LockPath() : path)) {
                return true;
            }
            if (process.state() == QProcess::NotRunning || process.waitForFinished(20)) {
                return false;
            }
        }
        return false;
    }
    // What the running copy answers a later start, once it listens for one
    // (its main window is up then).
    QByteArray AskToRaise() const
    {
        QByteArray answer;
        for (int i = 0; i < 500 && answer.isEmpty(); ++i) {
            QLocalSocket later;
            later.connectToServer(Path("runtime/lumostake/instance.socket"));
            if (later.waitForConnected(1000)) {
                while (!answer.contains('\n') && later.waitForReadyRead(3000)) {
                    answer += later.readAll();
                }
            } else {
                QThread::msleep(20);
            }
        }
        return answer;
    }
    static void Stop(QProcess& process)
    {
        process.kill();
        process.waitForFinished(60000);
    }

    QTemporaryDir dir_;
};

TEST_F(DesktopProcessTest, SecondCopyEndsAtOnceWhileTheFirstRuns)
{
    const auto first = Start(Environment());
    ASSERT_TRUE(WaitForLock(*first)) << first->readAllStandardError().toStdString();

    const auto second = Start(Environment());
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

TEST_F(DesktopProcessTest, LockOfAKilledRunDoesNotStopTheNextStart)
{
    const auto killed = Start(Environment());
    ASSERT_TRUE(WaitForLock(*killed));
    Stop(*killed);
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFile::exists(LockPath()));

    const auto next = Start(Environment());
    ASSERT_TRUE(WaitForLock(*next)) << next->readAllStandardError().toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    // And it is the one copy now.
    const auto another = Start(Environment());
    ASSERT_TRUE(another->waitForFinished(60000));
    EXPECT_EQ(another->exitCode(), 0);
    EXPECT_EQ(next->state(), QProcess::Running);
    Stop(*next);
}

// The lock does not depend on the data folder: with a file in its place one
// copy still runs alone.
TEST_F(DesktopProcessTest, OneCopyAlsoWhenTheDataFolderCannotBeUsed)
{
    QFile file(Path("data-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path("data-file"));
    const auto first = Start(env);
    ASSERT_TRUE(WaitForLock(*first)) << first->readAllStandardError().toStdString();
    const auto second = Start(env);
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

// Where the lock cannot be had (a folder named like the lock, no runtime
// folder, another user's folder or a link in the place of the folder, which
// another user may have made first in the temporary folder), it moves to
// the next place, for the user alone, and still only one copy runs.
TEST_F(DesktopProcessTest, ALockThatCannotBeTakenMovesToTheNextPlace)
{
    struct Case {
        const char* what;
        bool runtime;
        // What stands in the places before it.
        std::vector<QString> taken;
        QString folder;
    };
    ASSERT_TRUE(QDir().mkpath(Path("someone-else")));
    const Case cases[] = {
        {"a folder as the runtime lock", true, {LockPath()}, CacheFolder()},
        {"no runtime folder, the temporary one taken first", false, {TemporaryFolder()}, CacheFolder()},
        {"neither the runtime folder nor the cache", true, {LockPath(), CacheFolder()}, TemporaryFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("runtime")).removeRecursively();
        QDir(Path("cache")).removeRecursively();
        QDir(Path("tmp")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Path("tmp")));
        ASSERT_TRUE(QDir().mkpath(Path("runtime")));
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& taken : c.taken) {
            if (taken.endsWith(QStringLiteral("instance.lock"))) {
                ASSERT_TRUE(QDir().mkpath(taken));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(taken).absolutePath()));
                ASSERT_TRUE(QFile::link(Path("someone-else"), taken));
            }
        }
        QProcessEnvironment env = Environment();
        if (!c.runtime) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        }
        const auto first = Start(env);
        ASSERT_TRUE(WaitForLock(*first, c.folder + QStringLiteral("/instance.lock")))
            << first->readAllStandardError().toStdString();
        EXPECT_EQ(QFileInfo(c.folder).permissions()
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                    | QFile::ExeOther),
            QFile::Permissions());
        EXPECT_TRUE(QFileInfo(c.folder).isDir() && !QFileInfo(c.folder).isSymLink());
        const auto second = Start(env);
        ASSERT_TRUE(second->waitForFinished(60000));
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
        EXPECT_EQ(first->state(), QProcess::Running);
        Stop(*first);
        EXPECT_TRUE(QDir(Path("someone-else")).isEmpty());
    }
}

TEST_F(DesktopProcessTest, WithoutAnyLockItSaysSoAndEnds)
{
    QFile file(Path("not-a-folder"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("not-a-folder"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), Path("not-a-folder"));
    env.insert(QStringLiteral("TMPDIR"), Path("not-a-folder"));
    const auto process = Start(env);
    ASSERT_TRUE(process->waitForFinished(60000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 1);
    const QString folder = Path("not-a-folder");
    EXPECT_EQ(QString::fromLocal8Bit(process->readAllStandardError()),
        QStringLiteral("lumostake: cannot make sure that only one copy runs (cannot create %1/lumostake: Not a "
                       "directory; cannot create %1/lumostake/runtime-%3: Not a directory; cannot create "
                       "%1/lumostake-%2: Not a directory)\n")
            .arg(folder)
            .arg(::getuid())
            .arg(QSysInfo::machineHostName()));
}

// The running copy answers a later start on its local socket, also after a
// copy before it was killed and left its socket behind.
TEST_F(DesktopProcessTest, TheRunningCopyAnswersALaterStart)
{
    const auto killed = Start(Environment());
    ASSERT_TRUE(WaitForLock(*killed));
    Stop(*killed);
    const auto running = Start(Environment());
    ASSERT_TRUE(WaitForLock(*running));
    EXPECT_EQ(AskToRaise(), QByteArray("raised\n"));
    const QFileInfo socket(Path("runtime/lumostake/instance.socket"));
    EXPECT_EQ(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    Stop(*running);
}

// A copy that holds the lock but does not answer, stopped or busy: a later
// start says so, with its process id, and ends with 1.
TEST_F(DesktopProcessTest, ALaterStartSaysThatTheRunningCopyDoesNotAnswer)
{
    const auto ended = [](QProcess& later, qint64 process) {
        ASSERT_TRUE(later.waitForFinished(60000));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(later.readAllStandardError()),
            QStringLiteral("lumostake: another copy of the program runs (process %1) but does not answer (it may be "
                           "stopped or busy)\n")
                .arg(process));
    };
    {
        SCOPED_TRACE("stopped");
        const auto stopped = Start(Environment());
        ASSERT_TRUE(WaitForLock(*stopped));
        ASSERT_EQ(AskToRaise(), QByteArray("raised\n"));
        ASSERT_EQ(::kill(static_cast<pid_t>(stopped->processId()), SIGSTOP), 0);
        const auto later = Start(Environment());
        ended(*later, stopped->processId());
        ::kill(static_cast<pid_t>(stopped->processId()), SIGCONT);
        Stop(*stopped);
    }
    {
        SCOPED_TRACE("busy");
        // This test holds the lock and listens, but runs no event loop
        // while the later start waits.
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
        SingleInstance busy;
        qputenv("XDG_RUNTIME_DIR", before);
        ASSERT_EQ(busy.outcome(), SingleInstance::Outcome::ThisCopy) << busy.problem();
        const auto later = Start(Environment());
        ended(*later, QCoreApplication::applicationPid());
    }
}

// A later start that comes while the running copy is still starting, before
// its event loop runs, waits for its answer.
TEST_F(DesktopProcessTest, ALaterStartWaitsForACopyThatIsStillStarting)
{
    EnsureApplication();
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
    SingleInstance starting;
    qputenv("XDG_RUNTIME_DIR", before);
    ASSERT_EQ(starting.outcome(), SingleInstance::Outcome::ThisCopy) << starting.problem();
    const auto later = Start(Environment());
    // Started, and asking by now.
    QThread::msleep(1500);
    ASSERT_EQ(later->state(), QProcess::Running);
    int asked = 0;
    ASSERT_TRUE(starting.ListenForLaterStarts([&asked] { ++asked; }));
    QEventLoop loop;
    QObject::connect(later.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (later->state() != QProcess::NotRunning) {
        loop.exec();
    }
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    EXPECT_EQ(asked, 1);
}

// A FIFO as the settings file holds neither the start (the main window and
// the answer to a later start come) nor the FIFO's place.
TEST_F(DesktopProcessTest, AFifoAsTheSettingsFileDoesNotHoldTheStart)
{
    ASSERT_TRUE(QDir().mkpath(Path("config/lumostake")));
    const QByteArray fifo = QFile::encodeName(Path("config/lumostake/lumostake.conf"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    EXPECT_EQ(AskToRaise(), QByteArray("raised\n"));
    const auto later = Start(Environment());
    ASSERT_TRUE(later->waitForFinished(60000));
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    Stop(*process);
    struct stat info { };
    ASSERT_EQ(::lstat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A second start, the real program, asks the copy that holds the lock (this
// test) to come to the front, and ends with 0.
TEST_F(DesktopProcessTest, ASecondStartAsksTheRunningCopyToComeToTheFront)
{
    EnsureApplication();
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
    SingleInstance instance;
    qputenv("XDG_RUNTIME_DIR", before);
    ASSERT_EQ(instance.outcome(), SingleInstance::Outcome::ThisCopy) << instance.problem();
    EXPECT_EQ(instance.folder(), Path("runtime/lumostake").toStdString());
    int asked = 0;
    ASSERT_TRUE(instance.ListenForLaterStarts([&asked] { ++asked; }));

    const auto second = Start(Environment());
    QEventLoop loop;
    QObject::connect(second.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (second->state() != QProcess::NotRunning) {
        loop.exec();
    }
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(asked, 1);
}

// The running copy listens for later starts on plain system calls: no
// network library is loaded at start-up.
TEST_F(DesktopProcessTest, TheRunningCopyLoadsNoNetworkLibrary)
{
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Core")) << "not the maps expected";
    EXPECT_FALSE(mapped.contains("libQt6Network"));
    EXPECT_FALSE(mapped.contains("libproxy"));
    Stop(*process);
}

TEST_F(DesktopProcessTest, TheProgramIgnoresTheFileSizeSignal)
{
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    QFile status(QStringLiteral("/proc/%1/status").arg(process->processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    quint64 ignored = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:")) {
            ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        }
    }
    EXPECT_NE(ignored & (quint64{1} << (SIGXFSZ - 1)), 0u);
    Stop(*process);
}

TEST_F(DesktopProcessTest, WithoutADisplayItSaysSoInOneLine)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> set;
    };
    const Case cases[] = {
        {"no display at all", {}},
        {"an X display that is not there", {{"DISPLAY", ":987"}, {"QT_QPA_PLATFORM", "xcb"}}},
        {"a Wayland display that is not there",
            {{"WAYLAND_DISPLAY", "lumostake-none"}, {"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = Environment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(QString::fromLatin1(name));
        }
        for (const auto& [name, value] : c.set) {
            env.insert(name, value);
        }
        const auto process = Start(env);
        ASSERT_TRUE(process->waitForFinished(60000)) << c.what;
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_NE(process->exitCode(), 0) << c.what;
        const QString error = QString::fromLocal8Bit(process->readAllStandardError());
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("no display"))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("lumostake-cli"))) << c.what << ": " << error.toStdString();
    }
}

TEST_F(DesktopProcessTest, BenchmarkStartEndsAfterTheFirstPaint)
{
    const auto process = Start(Environment(), {QStringLiteral("--quit-after-first-paint")});
    ASSERT_TRUE(process->waitForFinished(60000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    // The line the benchmark stops its clock at, and nothing else.
    EXPECT_EQ(process->readAllStandardOutput(), QByteArray("painted\n"));
}

} // namespace
} // namespace lumostake
