#pragma once

#include "app/Host.h"
#include "app/Program.h"

#include <QEventLoop>
#include <QPointer>
#include <QRegion>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace lumostake {

class DesktopWindow;

// The host of the desktop program: every window of the program is a real
// top-level window whose client area is a backing image. Paints and internal
// commands draw into the image; the widget only shows it. What the program
// marks for repaint is painted after each user action, before the next event.
class DesktopHost final : public Host {
public:
    using StoreWriter = std::function<std::optional<std::string>(const DrawHistory&)>;

    explicit DesktopHost(StoreWriter writer);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void Attach(Program& program) { program_ = &program; }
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
    // A window became the active one: the window the user works in stays on
    // top of the windows below it.
    void Activated(WindowKind kind);
    // A later start of the program asks for it: a minimised stack comes
    // back, and the window the user works in is raised and made active.
    void BringToFront();

    void CreateWindow(const WindowKindEntry& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) override;
    void Invalidate(WindowKind kind, Rect rect) override;
    void RunInternal(WindowKind kind, int n) override;
    void RunDialog(WindowKind owner, const DialogResource& dialog) override;
    std::optional<std::string> WriteStore(const DrawHistory& history) override;
    void NoteSaved(int index, const DrawRecord& record) override;
    void NoteSaveFailed(int index, const std::string& reason) override;
    void Quit(int code) override;
    Clock& clock() override { return clock_; }

private:
    struct Slot {
        QPointer<DesktopWindow> window;
        std::optional<WindowKind> parentKind;
        // Erase and paint whole, or paint this region without erasing.
        bool whole = false;
        QRegion region;
        QPainter* painter = nullptr; // while a paint of this window runs
    };

    Slot* Find(WindowKind kind);
    // The windows from the main window up to the one the user works in.
    std::vector<DesktopWindow*> Stack() const;
    void RaiseStack();
    // Brings every minimised window of the stack back, looking again up to
    // tries times in all.
    void RestoreStack(int tries);
    // Paints what the last event left marked, window by window.
    void PaintPending();
    void PaintWindow(Slot& slot, WindowKind kind);

    StoreWriter writer_;
    LocalClock clock_;
    Program* program_ = nullptr;
    std::array<Slot, kWindowKindCount> slots_{};
    // Destroyed windows waiting for the message loop to delete them.
    std::vector<QPointer<DesktopWindow>> released_;
    QEventLoop loop_;
    bool ended_ = false;
    int exitCode_ = 0;
    std::function<void()> firstMainPaint_;
    std::function<void(WindowKind, bool)> imagePaint_;
    // While the host minimises or restores the stack itself.
    bool changingStack_ = false;
};

} // namespace lumostake
