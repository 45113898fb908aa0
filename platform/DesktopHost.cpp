#include "platform/DesktopHost.h"

#include "data/DrawCalendar.h"
#include "platform/DesktopWindow.h"
#include "platform/DialogBuilder.h"
#include "platform/PainterContext.h"
#include "platform/WindowFrame.h"
#include "resources/Resources.h"
#include "resources/WindowKinds.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace lumostake {

DesktopHost::DesktopHost(StoreWriter writer)
    : writer_(std::move(writer))
{
}

DesktopHost::~DesktopHost()
{
    // Nothing the windows report while they go reaches the program.
    for (Slot& slot : slots_) {
        if (!slot.window.isNull()) {
            slot.window->Release();
        }
    }
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        delete slot->window.data();
    }
    for (QPointer<DesktopWindow>& window : released_) {
        delete window.data();
    }
}

void DesktopHost::Start()
{
    program_->Start();
    PaintPending();
}

int DesktopHost::Run()
{
    if (ended_) {
        return exitCode_;
    }
    return loop_.exec();
}

DesktopWindow* DesktopHost::Window(WindowKind kind) const
{
    if (KindIndex(kind) >= slots_.size()) {
        return nullptr;
    }
    return slots_[KindIndex(kind)].window.data();
}

DesktopHost::Slot* DesktopHost::Find(WindowKind kind)
{
    if (KindIndex(kind) >= slots_.size() || slots_[KindIndex(kind)].window.isNull()) {
        return nullptr;
    }
    return &slots_[KindIndex(kind)];
}

void DesktopHost::PressButton(WindowKind kind, int id)
{
    program_->PressButton(kind, id);
    PaintPending();
}

void DesktopHost::ChooseMenuItem(WindowKind kind, int id)
{
    program_->ChooseMenuItem(kind, id);
    PaintPending();
}

void DesktopHost::Click(WindowKind kind, int x, int y)
{
    program_->Click(kind, x, y);
    PaintPending();
}

void DesktopHost::CloseRequested(WindowKind kind)
{
    if (kind == WindowKind::Main) {
        program_->CloseMain();
    }
    PaintPending();
}

void DesktopHost::Rescale(WindowKind kind)
{
    if (Slot* slot = Find(kind)) {
        slot->window->client().ResetImage();
        slot->whole = true;
        PaintWindow(*slot, kind);
    }
}

void DesktopHost::Shown(WindowKind kind)
{
    if (Slot* slot = Find(kind)) {
        slot->window->FinishPlacing();
        if (program_ != nullptr && kind < program_->state().activeKind) {
            // A window below the one the user works in came to be seen: the
            // window manager raised it, or the window above was moved aside.
            // The windows above it stay above, also when the window manager
            // finishes its own restacking after the first answer.
            QTimer::singleShot(0, slot->window.data(), [this] { RaiseStack(); });
            QTimer::singleShot(150, slot->window.data(), [this] { RaiseStack(); });
        }
    }
    if (kind == WindowKind::Main && firstMainPaint_) {
        auto done = std::move(firstMainPaint_);
        firstMainPaint_ = nullptr;
        done();
    }
}

std::vector<DesktopWindow*> DesktopHost::Stack() const
{
    // Kinds are numbered by level: the main window, then the first level,
    // then the second.
    std::vector<DesktopWindow*> stack;
    for (const Slot& slot : slots_) {
        if (!slot.window.isNull()) {
            stack.push_back(slot.window.data());
        }
    }
    return stack;
}

void DesktopHost::RaiseStack()
{
    const std::vector<DesktopWindow*> stack = Stack();
    for (DesktopWindow* window : stack) {
        window->raise();
    }
    if (!stack.empty() && !stack.back()->isActiveWindow()) {
        stack.back()->activateWindow();
    }
}

void DesktopHost::RestoreStack(int tries)
{
    const std::vector<DesktopWindow*> stack = Stack();
    bool minimised = false;
    changingStack_ = true;
    for (DesktopWindow* window : stack) {
        if (Minimised(*window) || window->isMinimized()) {
            minimised = true;
            // Through the minimised state, so that the toolkit asks the
            // window manager again even where it did not hear of the first.
            window->setWindowState(Qt::WindowMinimized);
            window->setWindowState(Qt::WindowNoState);
        }
    }
    changingStack_ = false;
    if (!minimised) {
        return;
    }
    RaiseStack();
    if (tries > 1 && !stack.empty()) {
        // Looked at again when the window manager has had time to answer.
        QTimer::singleShot(250, stack.front(), [this, tries] { RestoreStack(tries - 1); });
    }
}

void DesktopHost::BringToFront()
{
    RestoreStack(3);
    RaiseStack();
}

void DesktopHost::StateChanged(WindowKind kind)
{
    Slot* slot = Find(kind);
    if (changingStack_ || slot == nullptr) {
        return;
    }
    const bool minimised = slot->window->isMinimized();
    changingStack_ = true;
    for (DesktopWindow* window : Stack()) {
        if (window->isMinimized() != minimised) {
            if (minimised) {
                window->showMinimized();
            } else {
                window->showNormal();
            }
        }
    }
    changingStack_ = false;
    if (!minimised) {
        RaiseStack();
    }
}

void DesktopHost::Activated(WindowKind /*kind*/)
{
    // The window manager may have raised a window below, and the toolkit
    // then passes the focus on to the window on top, which it does not raise.
    if (!changingStack_) {
        RaiseStack();
    }
}

void DesktopHost::CreateWindow(const WindowKindEntry& entry)
{
    DesktopWindow* owner = entry.parent ? Window(*entry.parent) : nullptr;
    Slot& slot = slots_[KindIndex(entry.kind)];
    slot.window = new DesktopWindow(*this, entry, owner);
    slot.parentKind = entry.parent;
    slot.whole = true;
    slot.region = QRegion();
    // The main window at the top-left corner of the screen's available
    // area, every other window over its owner; a new frame is taken to be
    // like the owner's until the window manager has framed it.
    if (owner != nullptr) {
        slot.window->PlaceFrame(owner->FrameTopLeft(), owner->geometry().topLeft() - OuterFrame(*owner).topLeft());
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        slot.window->PlaceFrame(screen != nullptr ? screen->availableGeometry().topLeft() : QPoint(), std::nullopt);
    }
    slot.window->show();
    slot.window->activateWindow();
}

void DesktopHost::DestroyWindow(WindowKind kind)
{
    Slot* slot = Find(kind);
    if (slot == nullptr) {
        return;
    }
    DesktopWindow* window = slot->window.data();
    window->Release();
    window->hide();
    // The window may be the sender of the event being handled.
    window->deleteLater();
    released_.emplace_back(window);
    const std::optional<WindowKind> parentKind = slot->parentKind;
    *slot = Slot{};
    // The window below is uncovered; a minimised stack comes back with it.
    if (Slot* parent = parentKind ? Find(*parentKind) : nullptr) {
        parent->whole = true;
        parent->region = QRegion();
        RestoreStack(4);
        // Activated once the window manager has taken the closed one away.
        QTimer::singleShot(0, parent->window.data(), [this] { RaiseStack(); });
    }
}

void DesktopHost::SetMenuItemEnabled(WindowKind kind, int id, bool enabled)
{
    if (Slot* slot = Find(kind)) {
        if (QAction* item = slot->window->MenuItem(id)) {
            item->setEnabled(enabled);
        }
    }
}

void DesktopHost::Invalidate(WindowKind kind, Rect rect)
{
    if (Slot* slot = Find(kind); slot != nullptr && !slot->whole) {
        slot->region += QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

void DesktopHost::RunInternal(WindowKind kind, int n)
{
    Slot* slot = Find(kind);
    if (slot == nullptr) {
        return;
    }
    if (slot->painter != nullptr) {
        // Sent by the window's own paint: it draws outside the paint's clip.
        slot->painter->save();
        slot->painter->setClipping(false);
        {
            PainterContext dc(*slot->painter);
            program_->RunInternal(kind, n, dc);
        }
        slot->painter->restore();
    } else {
        QPainter painter(&slot->window->client().image());
        {
            PainterContext dc(painter);
            program_->RunInternal(kind, n, dc);
        }
        painter.end();
    }
    slot->window->client().update();
}

void DesktopHost::RunDialog(WindowKind owner, const DialogResource& dialog)
{
    PaintPending();
    DesktopWindow* window = Window(owner);
    const QPoint origin = window != nullptr ? window->client().mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    std::unique_ptr<QDialog> box = BuildDialog(dialog, window, origin);
    box->exec();
}

std::optional<std::string> DesktopHost::WriteStore(const DrawHistory& history)
{
    return writer_(history);
}

void DesktopHost::NoteSaved(int /*index*/, const DrawRecord& /*record*/)
{
}

void DesktopHost::NoteSaveFailed(int index, const std::string& reason)
{
    const WindowKindEntry& main = KindEntry(WindowKind::Main);
    const QString text = QStringLiteral("The draw of %1 was not saved: %2")
                             .arg(QString::fromStdString(DrawDateText(index, " ")), QString::fromStdString(reason));
    QMessageBox::warning(Window(program_->state().activeKind),
        QString::fromLatin1(main.caption.data(), static_cast<qsizetype>(main.caption.size())), text);
}

void DesktopHost::Quit(int code)
{
    ended_ = true;
    exitCode_ = code;
    loop_.exit(code);
}

void DesktopHost::PaintPending()
{
    for (std::size_t kind = 0; kind < slots_.size(); ++kind) {
        Slot& slot = slots_[kind];
        if (!slot.window.isNull() && (slot.whole || !slot.region.isEmpty())) {
            PaintWindow(slot, static_cast<WindowKind>(kind));
        }
    }
}

void DesktopHost::PaintWindow(Slot& slot, WindowKind kind)
{
    if (imagePaint_) {
        imagePaint_(kind, false);
    }
    ClientArea& client = slot.window->client();
    const bool whole = slot.whole;
    const QRegion region = slot.region;
    slot.whole = false;
    slot.region = QRegion();
    if (whole) {
        EraseClientImage(client.image());
    }
    QPainter painter(&client.image());
    if (!whole) {
        painter.setClipRegion(region);
    }
    slot.painter = &painter;
    {
        PainterContext dc(painter);
        program_->Paint(kind, dc);
    }
    slot.painter = nullptr;
    painter.end();
    if (imagePaint_) {
        imagePaint_(kind, true);
    }
    if (whole) {
        client.update();
    } else {
        client.update(region);
    }
}

} // namespace lumostake
