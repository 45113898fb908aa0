// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "trace/RecordingContext.h"

#include <memory>
#include <string>
#include <vector>

namespace lumostake {

// A window's client area as the headless tool's trace shows it: each paint
// and internal routine between its own lines ("erase K" and "paint K", or
// "paint K clip L T R B"; "internal K N"; "end K"), its drawing recorded in
// between, a line a call.
class TraceSurface final : public WindowSurface {
public:
    TraceSurface(std::string& trace, WindowKind kind);

    DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
    DrawContext& BeginRoutine(int n) override;
    DrawContext& BeginRoutineInPaint(int n) override;
    void End() override;

private:
    void Line(const std::string& text);
    DrawContext& Record();

    std::string& trace_;
    std::string kind_;
    // The recorders of the paint and the routine begun and not yet ended,
    // each with the black text of a fresh drawing context.
    std::vector<std::unique_ptr<RecordingContext>> open_;
};

// Sends every paint and routine of a window to two surfaces, the drawing
// calls to both contexts (the trace and the picture of the headless tool).
class TeeSurface final : public WindowSurface {
public:
    TeeSurface(WindowSurface& first, WindowSurface& second)
        : first_(first)
        , second_(second)
    {
    }

    DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
    DrawContext& BeginRoutine(int n) override;
    DrawContext& BeginRoutineInPaint(int n) override;
    void End() override;

private:
    DrawContext& Both(DrawContext& first, DrawContext& second);

    WindowSurface& first_;
    WindowSurface& second_;
    std::vector<std::unique_ptr<TeeContext>> open_;
};

} // namespace lumostake
