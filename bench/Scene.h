// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Program.h"
#include "bench/Windows.h"
#include "raster/ClientImage.h"

#include <map>
#include <memory>
#include <string>

namespace lumostake::bench {

// The program running on a host whose windows draw wherever the scene points
// them: the windows are opened the way a user opens them, so every
// program-wide value is what the program itself sets, and then one paint or
// routine is timed at a time.
class Scene final : private PaintingHost {
public:
    // The program started on a copy of history, with window kind open above
    // the main window (and the date window below it for the second level).
    Scene(const DrawHistory& history, WindowKind kind);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ProgramState& state() { return program_.state(); }

    // The whole paint of the open window, erased first, the internal routine
    // that ends it included: into a trace, or into the image.
    void PaintRecording(std::string& out);
    void PaintImage(const ClientImage& image);
    // Internal command n of the open window on a drawing context of its own.
    void RunRecording(int n, std::string& out);
    void RunImage(int n, const ClientImage& image);

private:
    // A window's surface that passes everything on to where the scene
    // points it.
    class Pointed final : public WindowSurface {
    public:
        DrawContext& BeginPaint(const std::optional<Rect>& clip) override { return to->BeginPaint(clip); }
        DrawContext& BeginRoutine(int n) override { return to->BeginRoutine(n); }
        DrawContext& BeginRoutineInPaint(int n) override { return to->BeginRoutineInPaint(n); }
        void End() override { to->End(); }

        WindowSurface* to = nullptr;
    };

    // Points the open window at surface while it draws once.
    template <class Draw> void DrawOnce(WindowSurface& surface, Draw draw);

    WindowSurface& CreateWindow(const WindowDescription& entry) override;

    FixedClock clock_;
    NoStore store_;
    // What the windows draw while they open: a trace that nobody reads.
    std::string scratch_;
    std::map<WindowKind, std::unique_ptr<WindowSurface>> scratchSurfaces_;
    std::map<WindowKind, Pointed> surfaces_;
    Program program_;
    WindowKind kind_;
};

} // namespace lumostake::bench
