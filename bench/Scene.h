#pragma once

#include "app/Host.h"
#include "app/Program.h"

#include <QImage>

#include <string>
#include <vector>

class QPainter;

namespace lumostake::bench {

// The program running on a host that paints only when asked: the windows
// are opened the way a user opens them, so every program-wide value is what
// the program itself sets, and then one paint or routine is timed at a time.
class Scene final : private Host {
public:
    // The program started on a copy of history, with window kind open above
    // the main window (and the date window below it for kinds 11..13).
    Scene(const DrawHistory& history, WindowKind kind);

    ProgramState& state() { return program_.state(); }

    // The whole paint of the open window, as the windowing layer runs it,
    // the internal routine that ends it included: into a trace, or erased
    // and painted into the image.
    void PaintRecording(std::string& out);
    void PaintImage(QImage& image);
    // Internal command n of the open window on a drawing context of its own.
    void RunRecording(int n, std::string& out);
    void RunImage(int n, QImage& image);

private:
    // Paints, into a trace that nobody reads, what the program left pending.
    void Settle();
    void PaintTrace(WindowKind kind, std::string& out);
    void Press(WindowKind kind, int id);

    void CreateWindow(const WindowKindEntry& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind, int, bool) override { }
    void Invalidate(WindowKind kind, Rect) override { pending_.push_back(kind); }
    void RunInternal(WindowKind kind, int n) override;
    void RunDialog(WindowKind, const DialogResource&) override { }
    std::optional<std::string> WriteStore(const DrawHistory&) override { return std::nullopt; }
    void NoteSaved(int, const DrawRecord&) override { }
    void NoteSaveFailed(int, const std::string&) override { }
    void Quit(int) override { }
    Clock& clock() override { return clock_; }

    FixedClock clock_;
    Program program_;
    WindowKind kind_;
    std::vector<WindowKind> pending_;
    // Where an internal routine that a paint runs draws: the paint's trace
    // or the paint's painter, without its clipping.
    std::string* paintTrace_ = nullptr;
    QPainter* paintPainter_ = nullptr;
    std::string scratch_;
};

} // namespace lumostake::bench
