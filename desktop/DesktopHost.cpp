// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopHost.h"

#include "data/DrawCalendar.h"
#include "data/OutputFile.h"
#include "desktop/ClientPixels.h"
#include "desktop/DesktopDialogs.h"
#include "desktop/DesktopWindow.h"
#include "desktop/PictureOut.h"
#include "desktop/ScreenFont.h"
#include "desktop/WindowFrame.h"
#include "desktop/Zoom.h"
#include "resources/Resources.h"
#include "views/Catalogue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace lumostake {

DesktopHost::DesktopHost() = default;

DesktopHost::~DesktopHost()
{
    // Nothing the windows report while they go reaches the program; each
    // goes before the window it stands over.
    const std::vector<DesktopWindow*> stack = Stack();
    for (DesktopWindow* window : stack) {
        window->Release();
    }
    for (auto window = stack.rbegin(); window != stack.rend(); ++window) {
        delete *window;
    }
    for (QPointer<DesktopWindow>& window : released_) {
        delete window.data();
    }
}

void DesktopHost::Start()
{
    program_->Start();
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
    const auto slot = slots_.find(kind);
    return slot == slots_.end() ? nullptr : slot->second.window.data();
}

DesktopHost::Slot* DesktopHost::Find(WindowKind kind)
{
    const auto slot = slots_.find(kind);
    return slot == slots_.end() || slot->second.window.isNull() ? nullptr : &slot->second;
}

void DesktopHost::PressButton(WindowKind kind, int id)
{
    program_->PressButton(kind, id);
}

void DesktopHost::ChooseMenuItem(WindowKind kind, int id)
{
    program_->ChooseMenuItem(kind, id);
}

void DesktopHost::Click(WindowKind kind, int x, int y)
{
    program_->Click(kind, x, y);
}

void DesktopHost::CloseRequested(WindowKind kind)
{
    if (kind == WindowKind::Main) {
        program_->CloseMain();
    }
}

void DesktopHost::Rescale(WindowKind kind)
{
    if (Slot* slot = Find(kind)) {
        // A new image at the new pixel ratio, painted whole.
        slot->window->client().ResetImage();
        program_->Uncover(kind);
    }
}

void DesktopHost::KeepZoomIn(const QString& settingsFile)
{
    settingsFile_ = settingsFile;
    zoom_ = LoadZoom(settingsFile_);
}

int DesktopHost::FittingZoom(int percent) const
{
    const DesktopWindow* main = Window(WindowKind::Main);
    if (main == nullptr || main->screen() == nullptr) {
        return kZooms.front();
    }
    const int menuBar = main->menuBar()->height() * 100 / zoom_;
    return ZoomThatFits(percent, menuBar, FrameExtra(*main), main->screen()->availableGeometry().size());
}

bool DesktopHost::ZoomOffered(int percent) const
{
    return FittingZoom(percent) == percent;
}

void DesktopHost::SetZoom(int percent)
{
    if (percent == zoom_ || !ZoomOffered(percent)) {
        return;
    }
    const std::optional<QString> notKept = settingsFile_.isEmpty() ? std::nullopt : SaveZoom(settingsFile_, percent);
    ZoomWindows(percent);
    if (notKept && !toldZoomNotKept_) {
        toldZoomNotKept_ = true;
        Warn(Window(program_->state().activeKind), ZoomFactor(),
            QStringLiteral("The zoom is kept for this run only: ") + *notKept);
    }
}

void DesktopHost::ZoomWindows(int percent)
{
    zoom_ = percent;
    for (auto& [kind, slot] : slots_) {
        if (slot.window.isNull()) {
            continue;
        }
        slot.window->ApplyZoom(percent / 100.0);
        // A new image at the zoomed ratio, painted whole.
        program_->Uncover(kind);
        // Still inside the available area at its new size.
        slot.window->PlaceFrame(slot.window->FrameTopLeft(), std::nullopt);
    }
}

void DesktopHost::CopyPicture(WindowKind kind)
{
    if (Slot* slot = Find(kind)) {
        QGuiApplication::clipboard()->setImage(slot->window->client().image());
    }
}

void DesktopHost::SavePicture(WindowKind kind)
{
    Slot* slot = Find(kind);
    if (slot == nullptr || program_ == nullptr) {
        return;
    }
    QPointer<DesktopWindow> window = slot->window;
    // The picture as the window shows it now, whatever happens while the
    // user chooses the file.
    const QImage picture = window->client().image().copy();
    SavePictureAs(picture, PictureFileName(AllWindows().Of(kind), program_->state()), window, ZoomFactor(), Outputs());
}

void DesktopHost::Shown(WindowKind kind)
{
    if (Slot* slot = Find(kind)) {
        if (slot->window->Placing()) {
            // In the next turn, once this picture is on the screen: where the
            // frame stands is asked of the display, which the picture would
            // otherwise wait for.
            QTimer::singleShot(0, slot->window.data(), [window = slot->window.data()] { window->FinishPlacing(); });
        }
        if (kind == WindowKind::Main && !zoomFitted_ && slot->window->windowHandle() != nullptr) {
            // Framed now: a kept zoom that the screen cannot hold gives way
            // to the largest that fits (the setting stays for a larger one).
            zoomFitted_ = true;
            if (const int fits = FittingZoom(zoom_); fits != zoom_) {
                QTimer::singleShot(0, slot->window.data(), [this, fits] { ZoomWindows(fits); });
            }
        }
        if (program_ != nullptr && kind != program_->state().activeKind) {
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
    std::vector<DesktopWindow*> stack;
    std::optional<WindowKind> below;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [kind, slot] : slots_) {
            if (!slot.window.isNull() && slot.parentKind == below) {
                stack.push_back(slot.window.data());
                below = kind;
                found = true;
                break;
            }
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
    // A dialog over the window the user works in stays above it and keeps
    // the keys.
    QWidget* top = stack.empty() ? nullptr : stack.back();
    if (QWidget* dialog = DialogOverStack()) {
        dialog->raise();
        top = dialog;
    }
    if (top != nullptr && !top->isActiveWindow()) {
        top->activateWindow();
    }
}

QWidget* DesktopHost::DialogOverStack() const
{
    QWidget* modal = QApplication::activeModalWidget();
    const std::vector<DesktopWindow*> stack = Stack();
    return modal != nullptr && std::find(stack.begin(), stack.end(), modal) == stack.end() ? modal : nullptr;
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
    if (!slot->window->isMinimized()) {
        // Restored: the whole stack comes back, also a window whose
        // minimising the toolkit has not heard of yet (the window manager's
        // state of each is read again, and once more when it has answered).
        BringToFront();
        return;
    }
    changingStack_ = true;
    for (DesktopWindow* window : Stack()) {
        if (!window->isMinimized()) {
            window->showMinimized();
        }
    }
    changingStack_ = false;
}

void DesktopHost::Activated(WindowKind /*kind*/)
{
    // The window manager may have raised a window below, and the toolkit
    // then passes the focus on to the window on top, which it does not raise.
    if (!changingStack_) {
        RaiseStack();
    }
}

DesktopHost::Surface::Surface(DesktopHost& host, WindowKind kind, ClientArea& client)
    : host_(host)
    , kind_(kind)
    // The widget shows what a paint or routine drew as soon as it has drawn.
    , image_([&client] { return PixelsOf(client.image()); }, ScreenFont(),
          [&client](const std::optional<Rect>& area) { client.ShowDrawn(area); })
{
}

DrawContext& DesktopHost::Surface::BeginPaint(const std::optional<Rect>& clip)
{
    if (host_.imagePaint_) {
        host_.imagePaint_(kind_, false);
    }
    paints_.push_back(true);
    return image_.BeginPaint(clip);
}

DrawContext& DesktopHost::Surface::BeginRoutine(int n)
{
    paints_.push_back(false);
    return image_.BeginRoutine(n);
}

DrawContext& DesktopHost::Surface::BeginRoutineInPaint(int n)
{
    paints_.push_back(false);
    return image_.BeginRoutineInPaint(n);
}

void DesktopHost::Surface::End()
{
    image_.End();
    const bool paint = paints_.back();
    paints_.pop_back();
    if (paint && host_.imagePaint_) {
        host_.imagePaint_(kind_, true);
    }
}

WindowSurface& DesktopHost::CreateWindow(const WindowDescription& entry)
{
    DesktopWindow* owner = entry.parent ? Window(*entry.parent) : nullptr;
    Slot& slot = slots_[entry.kind];
    slot.window = new DesktopWindow(*this, entry, owner);
    if (zoom_ != kZooms.front()) {
        slot.window->ApplyZoom(ZoomFactor());
    }
    slot.parentKind = entry.parent;
    slot.surface = std::make_unique<Surface>(*this, entry.kind, slot.window->client());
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
    return *slot.surface;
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

void DesktopHost::RunDialog(WindowKind owner, const DialogResource& dialog)
{
    RunResourceDialog(dialog, Window(owner), ZoomFactor());
}

std::optional<std::string> DesktopHost::ChooseFileToOpen(WindowKind owner, const FileDialogResource& dialog)
{
    return RunFileDialog(Window(owner), dialog, false, ZoomFactor(), lastFolder_);
}

void DesktopHost::SaveTextAs(WindowKind owner, const FileDialogResource& dialog, const std::string& text)
{
    const std::optional<std::string> path = RunFileDialog(Window(owner), dialog, true, ZoomFactor(), lastFolder_);
    if (!path) {
        return;
    }
    if (const std::optional<std::string> problem = WriteOutput(*path, text, Outputs())) {
        Warn(Window(owner), ZoomFactor(),
            QStringLiteral("The history was not exported: ") + QString::fromStdString(*problem));
    }
}

OutputRules DesktopHost::Outputs() const
{
    // Never a pipe or a device, which could keep the program waiting.
    return OutputRules{storePath_, OtherOutputs::Refused};
}

bool DesktopHost::ConfirmImport(WindowKind owner, ImportPreview& preview)
{
    return RunImportPreview(preview, Window(owner), ZoomFactor());
}

void DesktopHost::NoteImportFailed(WindowKind owner, const std::string& file, const std::string& reason)
{
    Warn(Window(owner), ZoomFactor(),
        QStringLiteral("No draws were imported from %1: %2")
            .arg(QFile::decodeName(QByteArray::fromStdString(file)), QString::fromStdString(reason)));
}

void DesktopHost::NoteImported(WindowKind owner, const std::string& /*file*/, const std::string& stored)
{
    Tell(Window(owner), ZoomFactor(), QMessageBox::Information, QString::fromStdString(stored + "."),
        QStringLiteral("import-stored"));
}

void DesktopHost::SaveEnded(const SaveOutcome& outcome)
{
    if (!outcome.failure) {
        return;
    }
    Warn(Window(program_->state().activeKind), ZoomFactor(),
        QStringLiteral("The draw of %1 was not saved: %2")
            .arg(QString::fromStdString(DrawDateText(outcome.index, " ")), QString::fromStdString(*outcome.failure)));
}

void DesktopHost::Quit(int code)
{
    ended_ = true;
    exitCode_ = code;
    loop_.exit(code);
}

} // namespace lumostake
