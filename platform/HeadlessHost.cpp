/*
 * Runs the program's windows without a screen: what happens to them becomes lines of a text trace,
 * and when rendering, the drawing also lands in an image per window kind. Opening, invalidating
 * and closing only queue paints; PaintPending later runs them through PaintWindow, which calls the
 * program back. Attach must come before the first paint or internal routine, since both go through
 * program_.
 */
#include "platform/HeadlessHost.h"

#include "platform/PainterContext.h"
#include "resources/Resources.h"
#include "trace/RecordingContext.h"

#include <QPainter>

#include <algorithm>

namespace lumostake {

// The clock is held by reference and must outlive the host.
HeadlessHost::HeadlessHost(Clock& clock, StoreWriter writer, bool render)
    : clock_(clock)
    , writer_(std::move(writer))
    , render_(render)
{
}

void HeadlessHost::Line(const std::string& text)
{
    trace_ += text;
    trace_.push_back('\n');
}

void HeadlessHost::CreateWindow(const WindowKindEntry& entry)
{
    Surface& surface = surfaces_[KindIndex(entry.kind)];
    surface.exists = true;
    surface.parentKind = entry.parent;
    if (render_) {
        surface.image = NewClientImage();
    }
    Line("open " + std::to_string(KindNumber(entry.kind)) + " " + QuotedText(entry.caption));
    pending_.push_back(PendingPaint{entry.kind, true, {}});
}

// The image is kept, so Image still returns the last drawing. Paints queued for the window are
// dropped, and its parent, if any, is queued whole, since closing uncovers it.
void HeadlessHost::DestroyWindow(WindowKind kind)
{
    Surface& surface = surfaces_[KindIndex(kind)];
    surface.exists = false;
    Line("close " + std::to_string(KindNumber(kind)));
    std::erase_if(pending_, [kind](const PendingPaint& p) { return p.kind == kind; });
    if (surface.parentKind) {
        pending_.push_back(PendingPaint{*surface.parentKind, true, {}});
    }
}

void HeadlessHost::SetMenuItemEnabled(WindowKind kind, int id, bool enabled)
{
    Line(std::string(enabled ? "enable " : "grey ") + std::to_string(KindNumber(kind)) + " " + std::to_string(id));
}

// Grows the window's first queued paint to the smallest rectangle around both: 10,10,20,20 and
// 30,5,40,15 become 10,5,40,20. A queued whole paint already covers the new rectangle and stays as
// it is.
void HeadlessHost::Invalidate(WindowKind kind, Rect rect)
{
    for (PendingPaint& p : pending_) {
        if (p.kind == kind) {
            if (!p.whole) {
                p.rect = Rect{std::min(p.rect.left, rect.left), std::min(p.rect.top, rect.top),
                    std::max(p.rect.right, rect.right), std::max(p.rect.bottom, rect.bottom)};
            }
            return;
        }
    }
    pending_.push_back(PendingPaint{kind, false, rect});
}

void HeadlessHost::PaintPending()
{
    while (!pending_.empty()) {
        // Copied and taken off the queue first, because the paint can queue more and so move the
        // vector's elements; those run in this same loop.
        const PendingPaint next = pending_.front();
        pending_.erase(pending_.begin());
        // Closing a window queues its parent without checking that the parent is still open.
        if (surfaces_[KindIndex(next.kind)].exists) {
            PaintWindow(next.kind, next.whole, next.rect);
        }
    }
}

bool HeadlessHost::Uncover(WindowKind kind)
{
    if (!surfaces_[KindIndex(kind)].exists) {
        return false;
    }
    std::erase_if(pending_, [kind](const PendingPaint& p) { return p.kind == kind; });
    PaintWindow(kind, true, {});
    return true;
}

void HeadlessHost::PaintWindow(WindowKind kind, bool whole, Rect clip)
{
    Surface& surface = surfaces_[KindIndex(kind)];
    const std::string k = std::to_string(KindNumber(kind));
    if (whole) {
        Line("erase " + k);
        if (render_) {
            EraseClientImage(surface.image);
        }
        Line("paint " + k);
    } else {
        Line("paint " + k + " clip " + std::to_string(clip.left) + " " + std::to_string(clip.top) + " "
            + std::to_string(clip.right) + " " + std::to_string(clip.bottom));
    }
    RecordingContext recorder(trace_);
    if (render_) {
        QPainter painter(&surface.image);
        if (!whole) {
            // Right and bottom are exclusive: 10,20,110,50 clips to 100 by 30 pixels.
            painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
        }
        // Lets RunInternal find this painter while Paint runs, since Qt allows only one active
        // painter on an image at a time. It is cleared before the painter goes out of scope.
        surface.painter = &painter;
        PainterContext screen(painter);
        TeeContext both(recorder, screen);
        program_->Paint(kind, both);
        surface.painter = nullptr;
    } else {
        program_->Paint(kind, recorder);
    }
    Line("end " + k);
}

// When called during a paint, its lines stand nested between that paint's own "paint" and "end"
// lines.
void HeadlessHost::RunInternal(WindowKind kind, int n)
{
    Surface& surface = surfaces_[KindIndex(kind)];
    const std::string k = std::to_string(KindNumber(kind));
    Line("internal " + k + " " + std::to_string(n));
    RecordingContext recorder(trace_);
    if (render_) {
        // An internal routine draws on a context of its own, outside any
        // paint's clipping; during a paint it shares that paint's painter.
        if (surface.painter != nullptr) {
            QPainter& painter = *surface.painter;
            // Saved so that the paint gets its clip back once the routine is done.
            painter.save();
            painter.setClipping(false);
            PainterContext screen(painter);
            TeeContext both(recorder, screen);
            program_->RunInternal(kind, n, both);
            painter.restore();
        } else {
            QPainter painter(&surface.image);
            PainterContext screen(painter);
            TeeContext both(recorder, screen);
            program_->RunInternal(kind, n, both);
        }
    } else {
        program_->RunInternal(kind, n, recorder);
    }
    Line("end " + k);
}

// Writes the line and returns at once, without waiting for an answer.
void HeadlessHost::RunDialog(WindowKind /*owner*/, const DialogResource& dialog)
{
    Line("dialog " + std::string(dialog.name) + " " + QuotedText(dialog.caption));
}

std::optional<std::string> HeadlessHost::WriteStore(const DrawHistory& history)
{
    return writer_(history);
}

namespace {

// Each number gets a space in front, so the result joins straight onto the index: 3 and 17 at
// index 5 give "saved 5 3 17".
std::string Numbers(const DrawRecord& record)
{
    std::string text;
    for (std::uint8_t n : record.numbers) {
        text += " " + std::to_string(n);
    }
    return text;
}

} // namespace

void HeadlessHost::NoteSaved(int index, const DrawRecord& record)
{
    Line("saved " + std::to_string(index) + Numbers(record));
}

// The line is in the trace before the callback runs; the callback may be unset.
void HeadlessHost::NoteSaveFailed(int index, const std::string& reason)
{
    Line("save-failed " + std::to_string(index) + " " + QuotedText(reason));
    if (saveFailed_) {
        saveFailed_(index, reason);
    }
}

// Only writes the line: the process goes on and queued paints stay queued.
void HeadlessHost::Quit(int code)
{
    Line("exit " + std::to_string(code));
}

const QImage* HeadlessHost::Image(WindowKind kind) const
{
    const QImage& image = surfaces_[KindIndex(kind)].image;
    return image.isNull() ? nullptr : &image;
}

} // namespace lumostake
