// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/TraceSurface.h"

namespace lumostake {

// Writes a window's paints and routines as lines of text, and can pass them to two surfaces at
// once. A begin writes its heading, then opens a recorder on the same string, so drawing lines
// land between heading and end line. Begins and ends nest as a stack, one End for each begin.
TraceSurface::TraceSurface(std::string& trace, WindowKind kind)
    : trace_(trace)
    , kind_(std::to_string(KindNumber(kind)))
{
}

void TraceSurface::Line(const std::string& text)
{
    trace_ += text;
    trace_.push_back('\n');
}

DrawContext& TraceSurface::Record()
{
    // Held by pointer, so a context already handed out stays put when a nested routine makes the
    // vector grow.
    open_.push_back(std::make_unique<RecordingContext>(trace_));
    return *open_.back();
}

DrawContext& TraceSurface::BeginPaint(const std::optional<Rect>& clip)
{
    if (clip) {
        Line("paint " + kind_ + " clip " + std::to_string(clip->left) + " " + std::to_string(clip->top) + " "
            + std::to_string(clip->right) + " " + std::to_string(clip->bottom));
    } else {
        Line("erase " + kind_);
        Line("paint " + kind_);
    }
    return Record();
}

DrawContext& TraceSurface::BeginRoutine(int n)
{
    Line("internal " + kind_ + " " + std::to_string(n));
    return Record();
}

DrawContext& TraceSurface::BeginRoutineInPaint(int n)
{
    return BeginRoutine(n);
}

void TraceSurface::End()
{
    // Closes the innermost context; one must be open, as popping an empty vector is undefined.
    open_.pop_back();
    Line("end " + kind_);
}

DrawContext& TeeSurface::Both(DrawContext& first, DrawContext& second)
{
    open_.push_back(std::make_unique<TeeContext>(first, second));
    return *open_.back();
}

DrawContext& TeeSurface::BeginPaint(const std::optional<Rect>& clip)
{
    // A named local fixes the order: C++ leaves the order of evaluating two arguments open.
    DrawContext& first = first_.BeginPaint(clip);
    return Both(first, second_.BeginPaint(clip));
}

DrawContext& TeeSurface::BeginRoutine(int n)
{
    DrawContext& first = first_.BeginRoutine(n);
    return Both(first, second_.BeginRoutine(n));
}

DrawContext& TeeSurface::BeginRoutineInPaint(int n)
{
    DrawContext& first = first_.BeginRoutineInPaint(n);
    return Both(first, second_.BeginRoutineInPaint(n));
}

void TeeSurface::End()
{
    // The tee was built on both surfaces' contexts, so it goes before they close theirs.
    open_.pop_back();
    second_.End();
    first_.End();
}

} // namespace lumostake
