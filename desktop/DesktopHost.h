// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "app/Program.h"
#include "app/Store.h"
#include "data/OutputFile.h"
#include "raster/ImageSurface.h"

#include <QEventLoop>
#include <QImage>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumostake {

class ClientArea;
class DesktopWindow;

// The host of the desktop program: every window of the program is a real
// top-level window whose client area is a backing image. Paints and internal
// commands draw into the image; the widget only shows it. A save that failed
// is told in a message over the window the user works in.
class DesktopHost final : public Host, public SaveObserver {
public:
    DesktopHost();
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void Attach(Program& program) { program_ = &program; }
    // Keeps the zoom in the settings file between runs, and starts with the
    // zoom kept there (before Start). The first zoom of a run that cannot be
    // kept is kept for the run, and a message over the working window says
    // why it is not kept longer; later ones are kept for the run silently.
    void KeepZoomIn(const QString& settingsFile);
    // The store file, which no picture or export may replace, nor one of
    // its companions.
    void SetStorePath(std::string path) { storePath_ = std::move(path); }
    // Starts the program: the main window shown and painted.
    void Start();
    // Runs the message loop until the program ends; its exit code.
    int Run();
    bool Ended() const { return ended_; }
    // Called once, when the main window has first been shown on the screen.
    void OnFirstMainPaint(std::function<void()> done) { firstMainPaint_ = std::move(done); }
    // Called when a paint of a window's image begins (ended false) and when
    // it has ended (ended true); the benchmarks time the paints by it.
    void OnImagePaint(std::function<void(WindowKind kind, bool ended)> observer) { imagePaint_ = std::move(observer); }

    // The window of a kind, or nullptr when the program has none.
    DesktopWindow* Window(WindowKind kind) const;

    // What the windows report.
    void PressButton(WindowKind kind, int id);
    void ChooseMenuItem(WindowKind kind, int id);
    void Click(WindowKind kind, int x, int y);
    void CloseRequested(WindowKind kind);
    void Rescale(WindowKind kind);
    void Shown(WindowKind kind);
    // The window was minimised or restored: so is every window of the
    // program, which always stand in one stack.
    void StateChanged(WindowKind kind);
    // The zoom of every window, in percent; whether a zoom fits the screen
    // (only those are offered); every window at the zoom, when it is offered.
    int zoom() const { return zoom_; }
    bool ZoomOffered(int percent) const;
    void SetZoom(int percent);
    // The window's client area as it is shown, at its pixel ratio: to the
    // clipboard, or to a PNG file that the user names.
    void CopyPicture(WindowKind kind);
    void SavePicture(WindowKind kind);
    // A window became the active one: the window the user works in stays on
    // top of the windows below it.
    void Activated(WindowKind kind);
    // A later start of the program asks for it: a minimised stack comes
    // back, and the window the user works in is raised and made active.
    void BringToFront();

    WindowSurface& CreateWindow(const WindowDescription& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) override;
    void RunDialog(WindowKind owner, const DialogResource& dialog) override;
    std::optional<std::string> ChooseFileToOpen(WindowKind owner, const FileDialogResource& dialog) override;
    void SaveTextAs(WindowKind owner, const FileDialogResource& dialog, const std::string& text) override;
    bool ConfirmImport(WindowKind owner, ImportPreview& preview) override;
    void NoteImportFailed(WindowKind owner, const std::string& file, const std::string& reason) override;
    void NoteImported(WindowKind owner, const std::string& file, const std::string& stored) override;
    void Quit(int code) override;
    void SaveEnded(const SaveOutcome& outcome) override;

private:
    // A window's backing image, shown by its widget once drawn; the paints
    // of the image are told to whoever watches them.
    class Surface final : public WindowSurface {
    public:
        Surface(DesktopHost& host, WindowKind kind, ClientArea& client);
        DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
        DrawContext& BeginRoutine(int n) override;
        DrawContext& BeginRoutineInPaint(int n) override;
        void End() override;

    private:
        DesktopHost& host_;
        WindowKind kind_;
        ImageSurface image_;
        // For each paint and routine begun and not ended, whether it is a paint.
        std::vector<bool> paints_;
    };

    struct Slot {
        QPointer<DesktopWindow> window;
        std::optional<WindowKind> parentKind;
        std::unique_ptr<Surface> surface;
    };

    Slot* Find(WindowKind kind);
    // The windows from the main window up to the one the user works in, each
    // standing over the one before.
    std::vector<DesktopWindow*> Stack() const;
    // The windows of the stack raised in their order, and the dialog over
    // them (help, a file dialog, a message) above them; the top one active.
    void RaiseStack();
    // The modal dialog that stands over the stack, or nullptr.
    QWidget* DialogOverStack() const;
    // Brings every minimised window of the stack back, looking again up to
    // tries times in all.
    void RestoreStack(int tries);
    // Every window at the zoom, drawn anew.
    void ZoomWindows(int percent);
    // The largest zoom up to percent that fits the main window's screen.
    int FittingZoom(int percent) const;
    // The zoom as a factor of the windows' sizes (1, 1.5, 2, 3).
    qreal ZoomFactor() const { return zoom_ / 100.0; }
    // The rules of the pictures and the exports the user saves.
    OutputRules Outputs() const;

    std::string storePath_;
    // The folder of the file chosen last in a file dialog.
    QString lastFolder_;
    Program* program_ = nullptr;
    std::map<WindowKind, Slot> slots_;
    // Destroyed windows waiting for the message loop to delete them.
    std::vector<QPointer<DesktopWindow>> released_;
    QEventLoop loop_;
    bool ended_ = false;
    int exitCode_ = 0;
    std::function<void()> firstMainPaint_;
    std::function<void(WindowKind, bool)> imagePaint_;
    // While the host minimises or restores the stack itself.
    bool changingStack_ = false;
    int zoom_ = 100;
    QString settingsFile_;
    // The user has been told that the zoom is kept for this run only.
    bool toldZoomNotKept_ = false;
    // The main window has been framed and its zoom fitted to the screen.
    bool zoomFitted_ = false;
};

} // namespace lumostake
