#include "platform/DesktopWindow.h"

#include "platform/DesktopHost.h"
#include "platform/PainterContext.h"
#include "platform/Pictures.h"
#include "resources/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace lumostake {

namespace {

// Resource texts as widget texts: an ampersand stays an ampersand.
QString PlainText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1Char('&'), QLatin1String("&&"));
}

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
    : QMainWindow(owner,
        owner == nullptr ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                         : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , host_(host)
    , kind_(static_cast<WindowKind>(kindSpec.kind))
    , client_(new ClientArea(host, kind_, this))
{
    setObjectName(QStringLiteral("window-%1").arg(kindSpec.kind));
    setWindowTitle(QString::fromLatin1(kindSpec.caption.data(), static_cast<qsizetype>(kindSpec.caption.size())));
    setWindowIcon(ProgramIcon());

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
        auto* button = new QPushButton(PlainText(b.caption), client_);
        button->setObjectName(QStringLiteral("button-%1").arg(b.id));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(b.x, b.y, b.width, b.height);
        buttons_[b.id] = button;
        connect(button, &QPushButton::clicked, this, [this, id = b.id] { host_.PressButton(kind_, id); });
    }

    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(0, 0);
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

void DesktopWindow::closeEvent(QCloseEvent* event)
{
    if (released_) {
        event->accept();
        return;
    }
    // Only the main window closes from its system menu, and the program
    // decides; an analysis window is left through its exit button.
    event->ignore();
    if (kind_ == 0) {
        host_.CloseRequested(kind_);
    }
}

} // namespace lumostake
