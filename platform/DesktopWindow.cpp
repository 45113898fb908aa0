#include "platform/DesktopWindow.h"

#include "platform/DesktopHost.h"
#include "platform/PainterContext.h"
#include "platform/Pictures.h"
#include "platform/WindowFrame.h"
#include "resources/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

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

QMenuBar* NewMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // The menu stays in the window, also where the desktop offers a global one.
    bar->setNativeMenuBar(false);
    return bar;
}

} // namespace

ClientArea::ClientArea(DesktopHost& host, WindowKind kind, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , kind_(kind)
{
    setObjectName(QStringLiteral("client-%1").arg(kind));
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResetImage();
}

bool ClientArea::ImageFitsScreen() const
{
    return image_.devicePixelRatio() == devicePixelRatioF();
}

void ClientArea::ResetImage()
{
    image_ = NewClientImage(devicePixelRatioF());
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    if (!ImageFitsScreen()) {
        // Moved to a screen of another pixel density: drawn anew at its ratio.
        host_.Rescale(kind_);
    }
    QPainter painter(this);
    for (const QRect& rect : event->region()) {
        painter.drawImage(rect, image_,
            QRectF(rect.topLeft() * image_.devicePixelRatio(), QSizeF(rect.size()) * image_.devicePixelRatio()));
    }
    painter.end();
    host_.Shown(kind_);
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        host_.Click(kind_, point.x(), point.y());
    }
}

DesktopWindow::DesktopWindow(DesktopHost& host, const KindSpec& kindSpec, QWidget* owner)
    : QMainWindow(owner, WindowFlagsFor(owner))
    , host_(host)
    , kind_(static_cast<WindowKind>(kindSpec.kind))
    , client_(new ClientArea(host, kind_, this))
{
    setObjectName(QStringLiteral("window-%1").arg(kindSpec.kind));
    setWindowTitle(QString::fromLatin1(kindSpec.caption.data(), static_cast<qsizetype>(kindSpec.caption.size())));
    setWindowIcon(ProgramIcon());
    if (owner != nullptr) {
        // Transient for the owner (the toolkit tells the window manager so)
        // and modal over it and the windows below it.
        setWindowModality(Qt::WindowModal);
    }

    QMenuBar* bar = NewMenuBar(this);
    if (const MenuResource* menu = FindMenu(kindSpec.menu); menu != nullptr && !menu->bar.empty()) {
        const std::span<const MenuEntry> entries(menu->bar);
        AddEntries(*bar, entries.first(entries.size() - 1));
        // The last pop-up, "Help", stands at the right end of the bar.
        QMenuBar* help = NewMenuBar(bar);
        help->setObjectName(QStringLiteral("help-bar"));
        AddEntries(*help, entries.last(1));
        bar->setCornerWidget(help, Qt::TopRightCorner);
    }
    setMenuBar(bar);

    for (const ButtonSpec& b : kindSpec.buttons) {
        auto* button = new CommandButton(PlainText(b.caption), client_);
        button->setObjectName(QStringLiteral("button-%1").arg(b.id));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(b.x, b.y, b.width, b.height);
        buttons_[b.id] = button;
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { host_.PressButton(kind_, id); });
    }

    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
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
    const QPoint wanted = InsideArea(frameTopLeft_, frame.size(), area);
    if (frame.topLeft() != wanted) {
        move(pos() + (wanted - frame.topLeft()));
    }
}

void DesktopWindow::AddEntries(QWidget& target, std::span<const MenuEntry> entries)
{
    for (const MenuEntry& entry : entries) {
        if (entry.IsPopup()) {
            auto* popup = new QMenu(PlainText(entry.text), &target);
            target.addAction(popup->menuAction());
            AddEntries(*popup, entry.items);
            continue;
        }
        auto* action = new QAction(PlainText(entry.text), &target);
        action->setObjectName(QStringLiteral("menu-%1").arg(entry.id));
        target.addAction(action);
        items_[entry.id] = action;
        connect(action, &QAction::triggered, this, [this, id = entry.id] { host_.ChooseMenuItem(kind_, id); });
    }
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
    if (kind_ == 0) {
        host_.CloseRequested(kind_);
    } else if (QPushButton* exit = ExitButton()) {
        exit->click();
    }
}

void DesktopWindow::keyPressEvent(QKeyEvent* event)
{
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
