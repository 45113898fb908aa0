#include "platform/DesktopHost.h"

#include "data/DrawCalendar.h"
#include "headless/ReplayOptions.h"
#include "headless/ReplayOutput.h"
#include "platform/ClientPixels.h"
#include "platform/DesktopWindow.h"
#include "platform/DialogBuilder.h"
#include "platform/ImportDialog.h"
#include "platform/PictureOut.h"
#include "platform/ScreenFont.h"
#include "platform/WindowFrame.h"
#include "platform/Zoom.h"
#include "resources/Resources.h"
#include "resources/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace lumostake {

namespace {

// The most the backing stores of the windows built ahead may hold: enough
// for all of them at 100 % on a screen of ratio 1, a few at larger zooms.
constexpr qsizetype kReadyStoreBytes = qsizetype{16} << 20;

} // namespace

DesktopHost::DesktopHost() = default;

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

void DesktopHost::KeepZoomIn(std::unique_ptr<QSettings> settings)
{
    settings_ = std::move(settings);
    zoom_ = settings_ != nullptr ? LoadZoom(*settings_) : kZooms.front();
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
    if (settings_ != nullptr) {
        SaveZoom(*settings_, percent);
    }
    ZoomWindows(percent);
}

void DesktopHost::ZoomWindows(int percent)
{
    zoom_ = percent;
    // Built ahead at the zoom before: built anew at this one.
    DropReady();
    PrepareLater();
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (slot.window.isNull()) {
            continue;
        }
        slot.window->ApplyZoom(percent / 100.0);
        // A new image at the zoomed ratio, painted whole.
        program_->Uncover(KindOfNumber(static_cast<int>(index)).value());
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
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(window, QStringLiteral("Save Picture As"),
        QDir(folder).filePath(PictureFileName(kind, program_->state())), QStringLiteral("PNG images (*.png)"));
    dialog.setObjectName(QStringLiteral("save-picture-dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PlaceOverClient(dialog, kind);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().first();
    if (const std::optional<QString> problem = WritePicture(picture, path)) {
        QMessageBox::warning(window, dialog.windowTitle(),
            QStringLiteral("The picture was not saved as %1: %2").arg(QDir::toNativeSeparators(path), *problem));
    }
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
    // On the screen: the windows that can open above it are built next,
    // from the turn after the one that ends this picture (what the picture
    // set going comes first, such as the end of a benchmark's run).
    if (const Slot* main = Find(WindowKind::Main); main != nullptr && !preparing_) {
        QTimer::singleShot(0, main->window.data(), [this] { PrepareLater(); });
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

DesktopWindow* DesktopHost::BuildWindow(const WindowKindEntry& entry, DesktopWindow* owner)
{
    auto* window = new DesktopWindow(*this, entry, owner);
    if (zoom_ != kZooms.front()) {
        window->ApplyZoom(zoom_ / 100.0);
    }
    return window;
}

DesktopWindow* DesktopHost::NewWindow(const WindowKindEntry& entry, DesktopWindow* owner)
{
    QPointer<DesktopWindow>& ready = ready_[KindIndex(entry.kind)];
    DesktopWindow* window = ready.data();
    ready = nullptr;
    if (window != nullptr && window->parentWidget() == owner) {
        window->client().TakeImage(std::exchange(spareImage_, QImage()));
        window->StandOverOwner();
        return window;
    }
    delete window;
    return BuildWindow(entry, owner);
}

void DesktopHost::DropReady()
{
    for (QPointer<DesktopWindow>& ready : ready_) {
        // Hidden and never shown: nothing of it is on the screen.
        delete ready.data();
        ready = nullptr;
    }
    spareImage_ = QImage();
}

void DesktopHost::PrepareLater()
{
    const Slot* main = Find(WindowKind::Main);
    if (preparing_ || main == nullptr) {
        return;
    }
    preparing_ = true;
    QTimer::singleShot(0, main->window.data(), [this] {
        preparing_ = false;
        PrepareNext();
    });
}

void DesktopHost::PrepareNext()
{
    if (const Slot* main = Find(WindowKind::Main); main != nullptr && spareImage_.isNull()) {
        spareImage_ = NewClientImage(main->window->client().ImageRatio());
        PrepareLater();
        return;
    }
    for (const WindowKindEntry& entry : KindTable()) {
        if (!entry.parent || Find(entry.kind) != nullptr || !ready_[KindIndex(entry.kind)].isNull()) {
            continue;
        }
        const Slot* owner = Find(*entry.parent);
        if (owner == nullptr) {
            continue;
        }
        DesktopWindow* window = BuildWindow(entry, owner->window.data());
        // Styled now rather than when it is shown, and its menu bar and
        // buttons drawn once aside: the glyphs of their texts are made then,
        // not in the window's first picture.
        window->ensurePolished();
        window->PaintAside();
        window->client().DropImage();
        if (ReadyStoreBytes() + window->BackingStoreBytes() <= kReadyStoreBytes) {
            window->FillBackingStore();
        }
        ready_[KindIndex(entry.kind)] = window;
        // The next one in a later turn: events that came meanwhile go first.
        PrepareLater();
        return;
    }
}

qsizetype DesktopHost::ReadyStoreBytes() const
{
    qsizetype bytes = 0;
    for (const QPointer<DesktopWindow>& ready : ready_) {
        if (!ready.isNull() && ready->backingStore() != nullptr && !ready->backingStore()->size().isEmpty()) {
            bytes += ready->BackingStoreBytes();
        }
    }
    return bytes;
}

WindowSurface& DesktopHost::CreateWindow(const WindowKindEntry& entry)
{
    DesktopWindow* owner = entry.parent ? Window(*entry.parent) : nullptr;
    Slot& slot = slots_[KindIndex(entry.kind)];
    slot.window = NewWindow(entry, owner);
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
    DesktopWindow* window = Window(owner);
    const QPoint origin = window != nullptr ? window->client().mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    std::unique_ptr<QDialog> box = BuildDialog(dialog, window, origin, zoom_ / 100.0);
    box->exec();
}

// A file dialog or the import's preview over the client area of its owner,
// inside it as the help dialogs stand, whatever the window manager does with
// a window that asks for no place; in the windows' font and grown as they
// are at the zoom.
void DesktopHost::PlaceOverClient(QWidget& dialog, WindowKind owner) const
{
    DesktopWindow* window = Window(owner);
    const QPoint origin = window != nullptr ? window->client().mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    const qreal zoom = zoom_ / 100.0;
    dialog.setFont(ZoomedFont(zoom));
    dialog.resize(QSize(600, 400) * zoom);
    dialog.move(origin + QPoint(19, 20) * zoom);
}

std::optional<std::string> DesktopHost::RunFileDialog(WindowKind owner, const FileDialogResource& dialog, bool save)
{
    const auto text
        = [](std::string_view t) { return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())); };
    QFileDialog chooser(Window(owner), text(dialog.caption));
    chooser.setObjectName(QStringLiteral("dialog-") + text(dialog.name));
    // The toolkit's own dialog, the same on every desktop.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilters({text(dialog.fileKind) + QStringLiteral(" (") + text(dialog.patterns) + QLatin1Char(')'),
        QStringLiteral("All files (*)")});
    chooser.setDirectory(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    if (save) {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        chooser.setDefaultSuffix(QStringLiteral("csv"));
        chooser.selectFile(text(dialog.suggestedName));
    } else {
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setFileMode(QFileDialog::ExistingFile);
    }
    PlaceOverClient(chooser, owner);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = chooser.selectedFiles().first();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return QFile::encodeName(chosen).toStdString();
}

void DesktopHost::Warn(WindowKind owner, const QString& text)
{
    const std::string_view caption = KindEntry(WindowKind::Main).caption;
    QMessageBox::warning(
        Window(owner), QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), text);
}

std::optional<std::string> DesktopHost::ChooseFileToOpen(WindowKind owner, const FileDialogResource& dialog)
{
    return RunFileDialog(owner, dialog, false);
}

void DesktopHost::SaveTextAs(WindowKind owner, const FileDialogResource& dialog, const std::string& text)
{
    const std::optional<std::string> path = RunFileDialog(owner, dialog, true);
    if (!path) {
        return;
    }
    std::string problem;
    if (!storePath_.empty() && SameFile(*path, storePath_)) {
        problem = *path + " is the draw history store itself";
    } else if (std::unique_ptr<ReplayOutput> output = ReplayOutput::Open(*path, problem)) {
        if (output->Write(text, problem) && output->Commit(problem)) {
            return;
        }
    }
    Warn(owner, QStringLiteral("The history was not exported: ") + QString::fromStdString(problem));
}

bool DesktopHost::ConfirmImport(WindowKind owner, ImportPreview& preview)
{
    ImportDialog dialog(preview, Window(owner));
    PlaceOverClient(dialog, owner);
    return dialog.exec() == QDialog::Accepted;
}

void DesktopHost::NoteImportFailed(WindowKind owner, const std::string& file, const std::string& reason)
{
    Warn(owner,
        QStringLiteral("No draws were imported from %1: %2")
            .arg(QFile::decodeName(QByteArray::fromStdString(file)), QString::fromStdString(reason)));
}

void DesktopHost::SaveEnded(const SaveOutcome& outcome)
{
    if (!outcome.failure) {
        return;
    }
    const WindowKindEntry& main = KindEntry(WindowKind::Main);
    const QString text
        = QStringLiteral("The draw of %1 was not saved: %2")
              .arg(QString::fromStdString(DrawDateText(outcome.index, " ")), QString::fromStdString(*outcome.failure));
    QMessageBox::warning(Window(program_->state().activeKind),
        QString::fromLatin1(main.caption.data(), static_cast<qsizetype>(main.caption.size())), text);
}

void DesktopHost::Quit(int code)
{
    ended_ = true;
    exitCode_ = code;
    loop_.exit(code);
}

} // namespace lumostake
