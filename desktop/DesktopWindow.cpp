// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopWindow.h"

#include "app/WindowDescription.h"
#include "data/Game.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopStyle.h"
#include "desktop/Mnemonics.h"
#include "desktop/Pictures.h"
#include "desktop/WindowFrame.h"
#include "desktop/Zoom.h"
#include "resources/Commands.h"
#include "resources/Resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace lumostake {

namespace {

// Resource texts as widget texts: an ampersand stays an ampersand.
QString PlainText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The main window has its caption, system menu, minimise and close boxes. A
// window over an owner has its caption and the close request that its exit
// button answers, and nothing else; it is of the kind that the toolkit makes
// transient for its owner.
Qt::WindowFlags WindowFlagsFor(const QWidget* owner)
{
    const Qt::WindowFlags framed = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (owner == nullptr) {
        return Qt::Window | framed | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
    }
    return Qt::Dialog | framed | Qt::WindowCloseButtonHint;
}

// The top-left corner of a frame of the size at the point, moved as little as
// it takes into the area (its top-left corner first when it is too big).
QPoint InsideArea(QPoint topLeft, QSize frame, const QRect& area)
{
    return QPoint(std::max(area.left(), std::min(topLeft.x(), area.left() + area.width() - frame.width())),
        std::max(area.top(), std::min(topLeft.y(), area.top() + area.height() - frame.height())));
}

// A push button that Return and Enter press as well as Space, as a user of
// the keyboard expects of the focused button.
class CommandButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A menu bar one row high: the window lays it out before it has the
// window's width, at which the pop-ups at its right end would wrap into a
// second row.
class MenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

    QSize sizeHint() const override { return OneRow(QMenuBar::sizeHint()); }
    QSize minimumSizeHint() const override { return OneRow(QMenuBar::minimumSizeHint()); }

private:
    QSize OneRow(QSize size) const { return QSize(size.width(), heightForWidth(size.width())); }
};

QMenuBar* NewMenuBar(QWidget* parent)
{
    auto* bar = new MenuBar(parent);
    // The menu stays in the window, also where the desktop offers a global one.
    bar->setNativeMenuBar(false);
    return bar;
}

} // namespace

DesktopWindow::DesktopWindow(DesktopHost& host, const WindowDescription& entry, QWidget* owner)
    : QMainWindow(owner, WindowFlagsFor(owner))
    , host_(host)
    , kind_(entry.kind)
    , clickOn_(entry.clickOn)
    , client_(new ClientArea(host, kind_, this))
{
    setObjectName(QStringLiteral("window-%1").arg(KindNumber(entry.kind)));
    setWindowTitle(QString::fromLatin1(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
    setWindowIcon(ProgramIcon());
    if (owner != nullptr) {
        // Transient for the owner (the toolkit tells the window manager so)
        // and modal over it and the windows below it.
        setWindowModality(Qt::WindowModal);
    }

    QMenuBar* bar = NewMenuBar(this);
    if (!entry.menu.empty()) {
        // The last pop-up, "Help", stands at the right end of the bar, after
        // a separator (see DesktopStyle).
        const QList<QAction*> popups = AddEntries(*bar, entry.menu);
        bar->insertSeparator(popups.last());
        bar->setStyle(DesktopStyle());
    }
    setMenuBar(bar);
    // F10 opens the first menu with its first item chosen, as Alt and Down
    // do.
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    addAction(f10);
    connect(f10, &QAction::triggered, this, [bar] {
        for (QAction* action : bar->actions()) {
            if (action->menu() != nullptr && action->isVisible()) {
                bar->setActiveAction(action);
                if (!action->menu()->actions().isEmpty()) {
                    action->menu()->setActiveAction(action->menu()->actions().first());
                }
                return;
            }
        }
    });

    for (const ButtonEntry& b : entry.buttons) {
        auto* button = new CommandButton(PlainText(b.caption), client_);
        button->setObjectName(QStringLiteral("button-%1").arg(b.id));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(b.x, b.y, b.width, b.height);
        button->setStyle(DesktopStyle());
        buttons_[b.id] = button;
        buttonBoxes_[b.id] = QRect(b.x, b.y, b.width, b.height);
        if (firstButton_ == nullptr) {
            firstButton_ = button;
        }
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { host_.PressButton(kind_, id); });
        if (clickOn_ != nullptr) {
            // The digits reach the window also while a button has the focus.
            button->installEventFilter(this);
        }
    }
    if (clickOn_ != nullptr) {
        typedLabel_ = new QLabel(bar);
        typedLabel_->setObjectName(QStringLiteral("typed-number"));
        typedLabel_->hide();
        // Placed again when the bar changes its size with the zoom.
        bar->installEventFilter(this);
    }
    if (QPushButton* save = Button(entry.saveButton)) {
        auto* ctrlS = new QAction(this);
        ctrlS->setShortcut(QKeySequence::Save);
        addAction(ctrlS);
        connect(ctrlS, &QAction::triggered, save, &QPushButton::click);
    }

    // Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0 zoom every window.
    const auto addShortcuts = [this](const QList<QKeySequence>& keys, std::function<void()> act) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, std::move(act));
    };
    addShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { host_.SetZoom(ZoomIn(host_.zoom())); });
    addShortcuts({QKeySequence::ZoomOut}, [this] { host_.SetZoom(ZoomOut(host_.zoom())); });
    addShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { host_.SetZoom(kZooms.front()); });

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (auto* button = qobject_cast<QPushButton*>(now); button != nullptr && button->window() == this) {
            focusedButton_ = button;
        }
    });
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToHide, this, &DesktopWindow::FocusAButtonLater);
    }

    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void DesktopWindow::FocusAButtonLater()
{
    QTimer::singleShot(0, this, &DesktopWindow::FocusAButton);
}

void DesktopWindow::FocusAButton()
{
    // Not while a menu is open: the keys go on through the menus.
    if (released_ || QApplication::activePopupWidget() != nullptr) {
        return;
    }
    QWidget* focus = focusWidget();
    if (focus != nullptr && qobject_cast<QPushButton*>(focus) != nullptr && focus->window() == this) {
        return;
    }
    QPushButton* button = focusedButton_.isNull() ? firstButton_ : focusedButton_.data();
    if (button != nullptr) {
        button->setFocus(Qt::OtherFocusReason);
    }
}

void DesktopWindow::ApplyZoom(qreal zoom)
{
    const QFont font = ZoomedFont(zoom);
    setFont(font);
    // Pop-up menus are windows of their own: they do not take the font.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setFont(font);
    }
    for (const auto& [id, box] : buttonBoxes_) {
        buttons_.at(id)->setGeometry(
            qRound(box.x() * zoom), qRound(box.y() * zoom), qRound(box.width() * zoom), qRound(box.height() * zoom));
    }
    client_->SetZoom(zoom);
    adjustSize();
    FocusAButtonLater();
}

void DesktopWindow::ShowContextMenu(QPoint globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("context-menu"));
    menu.setFont(font());
    const QStringList texts = WithMnemonics(
        {QStringLiteral("Copy Picture"), QStringLiteral("Save Picture As\u2026"), QStringLiteral("Zoom")});
    QAction* copy = menu.addAction(texts[0]);
    copy->setObjectName(QStringLiteral("copy-picture"));
    QAction* save = menu.addAction(texts[1]);
    save->setObjectName(QStringLiteral("save-picture"));
    QMenu* zooms = menu.addMenu(texts[2]);
    zooms->setObjectName(QStringLiteral("zoom"));
    zooms->setFont(font());
    QStringList zoomTexts;
    std::vector<int> offered;
    for (int percent : kZooms) {
        if (host_.ZoomOffered(percent)) {
            offered.push_back(percent);
            zoomTexts << QStringLiteral("%1 %").arg(percent);
        }
    }
    zoomTexts = WithMnemonics(zoomTexts);
    std::map<QAction*, int> zoomOf;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        QAction* item = zooms->addAction(zoomTexts[static_cast<qsizetype>(i)]);
        item->setObjectName(QStringLiteral("zoom-%1").arg(offered[i]));
        item->setCheckable(true);
        item->setChecked(offered[i] == host_.zoom());
        zoomOf[item] = offered[i];
    }
    // What was chosen is done once the menu has gone.
    QAction* chosen = menu.exec(globalPos);
    FocusAButtonLater();
    if (chosen == copy) {
        host_.CopyPicture(kind_);
    } else if (chosen == save) {
        host_.SavePicture(kind_);
    } else if (auto found = zoomOf.find(chosen); found != zoomOf.end()) {
        host_.SetZoom(found->second);
    }
}

void DesktopWindow::PlaceFrame(QPoint topLeft, std::optional<QPoint> frameOffset)
{
    frameTopLeft_ = topLeft;
    placing_ = true;
    if (isVisible()) {
        FinishPlacing();
        return;
    }
    // Once created, a move is in the toolkit's idea of the frame, which is
    // nothing on X11 until the window manager has framed the window.
    winId();
    const QPoint known = geometry().topLeft() - pos();
    move(pos() + (topLeft + frameOffset.value_or(known) - geometry().topLeft()));
    // The window asks for this place also when it stood there already: a
    // window manager places a window without one itself, twm by waiting for
    // the user to put it down.
    windowHandle()->setPosition(windowHandle()->position());
}

QPoint DesktopWindow::FrameTopLeft() const
{
    return placing_ ? frameTopLeft_ : OuterFrame(*this).topLeft();
}

void DesktopWindow::FinishPlacing()
{
    if (!placing_) {
        return;
    }
    placing_ = false;
    const QRect frame = OuterFrame(*this);
    const QRect area = screen() != nullptr ? screen()->availableGeometry() : frame;
    // The window's newest size, which the frame may not have followed yet.
    const QPoint wanted = InsideArea(frameTopLeft_, size() + FrameExtra(*this), area);
    if (frame.topLeft() != wanted) {
        move(pos() + (wanted - frame.topLeft()));
    }
}

QList<QAction*> DesktopWindow::AddEntries(QWidget& target, std::span<const MenuEntry> entries)
{
    QStringList texts;
    for (const MenuEntry& entry : entries) {
        texts << QString::fromLatin1(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
    }
    if (qobject_cast<QMenuBar*>(&target) != nullptr && texts.size() > 1) {
        // "Help", at the bar's right end, keeps its letter in every window:
        // it is marked before the pop-ups to its left.
        texts.move(texts.size() - 1, 0);
        texts = WithMnemonics(texts);
        texts.move(0, texts.size() - 1);
    } else {
        texts = WithMnemonics(texts);
    }
    QList<QAction*> added;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        const QString& text = texts[static_cast<qsizetype>(i)];
        if (entry.IsPopup()) {
            auto* popup = new QMenu(text, &target);
            target.addAction(popup->menuAction());
            AddEntries(*popup, entry.items);
            added << popup->menuAction();
            continue;
        }
        auto* action = new QAction(text, &target);
        action->setObjectName(QStringLiteral("menu-%1").arg(entry.id));
        target.addAction(action);
        items_[entry.id] = action;
        connect(action, &QAction::triggered, this, [this, id = entry.id] { host_.ChooseMenuItem(kind_, id); });
        added << action;
    }
    return added;
}

QPushButton* DesktopWindow::Button(int id) const
{
    auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second;
}

QAction* DesktopWindow::MenuItem(int id) const
{
    auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

QPushButton* DesktopWindow::ExitButton() const
{
    // A first-level window leaves by 1013, a second-level one by 1012.
    QPushButton* exit = Button(1013);
    return exit != nullptr ? exit : Button(1012);
}

void DesktopWindow::closeEvent(QCloseEvent* event)
{
    if (released_) {
        event->accept();
        return;
    }
    // The program decides: the main window's request goes to it, and a
    // window over an owner is left as its exit button leaves it.
    event->ignore();
    if (kind_ == WindowKind::Main) {
        host_.CloseRequested(kind_);
    } else if (QPushButton* exit = ExitButton()) {
        exit->click();
    }
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (const auto* key = dynamic_cast<const QKeyEvent*>(event); key != nullptr && TypeNumberKey(*key)) {
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == menuBar()) {
        ShowTypedNumber();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool DesktopWindow::TypeNumberKey(const QKeyEvent& event)
{
    if (typedLabel_ == nullptr || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const int key = event.key();
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool ends = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!digit && (typedNumber_.isEmpty() || !(ends || key == Qt::Key_Backspace || key == Qt::Key_Escape))) {
        return false;
    }
    std::optional<ClientPoint> click;
    if (digit) {
        // Two digits at most: a third starts a new number.
        if (typedNumber_.size() >= 2) {
            typedNumber_.clear();
        }
        typedNumber_ += QChar(u'0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Backspace) {
        typedNumber_.chop(1);
    } else {
        // A number that is none of the view's clicks nothing; Escape takes
        // the number back.
        if (const int number = typedNumber_.toInt(); ends && number >= 1 && number <= game::kHighestNumber) {
            click = clickOn_(number);
        }
        typedNumber_.clear();
    }
    ShowTypedNumber();
    if (click) {
        // The same call a click with the mouse on the number makes.
        host_.Click(kind_, click->x, click->y);
    }
    return true;
}

void DesktopWindow::ShowTypedNumber()
{
    if (typedLabel_ == nullptr) {
        return;
    }
    if (typedNumber_.isEmpty()) {
        typedLabel_->hide();
        return;
    }
    typedLabel_->setText(QStringLiteral("Typed: %1 (Return or Space clicks it)").arg(typedNumber_));
    typedLabel_->adjustSize();
    // After the pop-ups at the bar's left, in the bar's font.
    QMenuBar* bar = menuBar();
    int left = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            break;
        }
        left = std::max(left, bar->actionGeometry(action).right() + 1);
    }
    typedLabel_->move(left + bar->fontMetrics().averageCharWidth(), (bar->height() - typedLabel_->height()) / 2);
    typedLabel_->show();
}

void DesktopWindow::keyPressEvent(QKeyEvent* event)
{
    if (TypeNumberKey(*event)) {
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QPushButton* exit = ExitButton()) {
            exit->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void DesktopWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (released_) {
        return;
    }
    if (event->type() == QEvent::WindowStateChange) {
        host_.StateChanged(kind_);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        host_.Activated(kind_);
    }
}

} // namespace lumostake
