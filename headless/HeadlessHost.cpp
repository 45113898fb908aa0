// SPDX-License-Identifier: GPL-3.0-or-later
#include "headless/HeadlessHost.h"

#include "app/Program.h"
#include "resources/Resources.h"
#include "trace/RecordingContext.h"

namespace lumostake {

// Plays the part of the window system: the program's requests become lines of one trace, and when
// rendering, the drawing goes to an image as well. CreateWindow hands out the surface to draw on,
// PixelsOf finds or supplies its image when pixels are asked for, and Release passes an image
// given up on to the next window through spare_. Attach has to come before the active window is
// destroyed, or its last picture is not kept.
HeadlessHost::HeadlessHost(bool render)
    : render_(render)
{
}

void HeadlessHost::Line(const std::string& text)
{
    trace_ += text;
    trace_.push_back('\n');
}

WindowSurface& HeadlessHost::CreateWindow(const WindowDescription& entry)
{
    // The entry is made on the first opening and reused later; DestroyWindow empties its surfaces
    // but leaves it in the map, so Image can still find the picture.
    Window& window = windows_[entry.kind];
    Line("open " + std::to_string(KindNumber(entry.kind)) + " " + QuotedText(entry.caption));
    window.recorded = std::make_unique<TraceSurface>(trace_, entry.kind);
    if (!render_) {
        return *window.recorded;
    }
    // The windows below are covered now.
    for (auto& [below, covered] : windows_) {
        // At most one image survives as the spare. The new window's own entry is in the map too,
        // so a picture left from an earlier opening goes as well.
        Release(covered.image);
    }
    const WindowKind kind = entry.kind;
    // The surface gets a function and not a fixed view, because the image may be given up and
    // replaced while the window is open. The kind is captured by value, so the call does not
    // depend on the description.
    window.rendered = std::make_unique<ImageSurface>([this, kind] { return PixelsOf(kind); }, PreparedFont());
    window.both = std::make_unique<TeeSurface>(*window.recorded, *window.rendered);
    return *window.both;
}

void HeadlessHost::DestroyWindow(WindowKind kind)
{
    Window& window = windows_[kind];
    Line("close " + std::to_string(KindNumber(kind)));
    // The tee was built on the other two surfaces, so it goes first.
    window.both.reset();
    window.rendered.reset();
    window.recorded.reset();
    // The window the user works in stays in the picture when the program ends
    // with it; any other is gone for good, and its pages serve the next.
    if (program_ == nullptr || program_->state().activeKind != kind) {
        Release(window.image);
    }
}

void HeadlessHost::Release(std::unique_ptr<ClientImage>& image)
{
    if (image && !spare_) {
        spare_ = std::move(image);
    }
    // Frees the image when a spare already exists; after the move above the pointer is null and
    // this does nothing.
    image.reset();
}

PixelView HeadlessHost::PixelsOf(WindowKind kind)
{
    std::unique_ptr<ClientImage>& image = windows_[kind].image;
    if (!image) {
        // The move empties spare_, so two windows cannot share an image. A reused image is not
        // cleared here.
        image = spare_ ? std::move(spare_) : std::make_unique<ClientImage>();
    }
    return image->view();
}

void HeadlessHost::SetMenuItemEnabled(WindowKind kind, int id, bool enabled)
{
    Line(std::string(enabled ? "enable " : "grey ") + std::to_string(KindNumber(kind)) + " " + std::to_string(id));
}

void HeadlessHost::RunDialog(WindowKind /*owner*/, const DialogResource& dialog)
{
    Line("dialog " + std::string(dialog.name) + " " + QuotedText(dialog.caption));
}

std::optional<std::string> HeadlessHost::ChooseFileToOpen(WindowKind /*owner*/, const FileDialogResource& dialog)
{
    Line("dialog " + std::string(dialog.name) + " " + QuotedText(dialog.caption));
    return std::nullopt;
}

void HeadlessHost::SaveTextAs(WindowKind /*owner*/, const FileDialogResource& dialog, const std::string& /*text*/)
{
    Line("dialog " + std::string(dialog.name) + " " + QuotedText(dialog.caption));
}

void HeadlessHost::Quit(int code)
{
    // Only notes the exit code; the process goes on running.
    Line("exit " + std::to_string(code));
}

const ClientImage* HeadlessHost::Image(WindowKind kind) const
{
    // A lookup with find adds no entry for a window that never existed.
    const auto window = windows_.find(kind);
    return window == windows_.end() ? nullptr : window->second.image.get();
}

void SaveLines::SaveEnded(const SaveOutcome& outcome)
{
    std::string line = (outcome.failure ? "save-failed " : "saved ") + std::to_string(outcome.index);
    if (outcome.failure) {
        line += " " + QuotedText(*outcome.failure);
    } else {
        for (std::uint8_t n : outcome.record.numbers) {
            line += " " + std::to_string(n);
        }
    }
    // Given the host's own trace string, the save line falls in order among the host's lines.
    trace_ += line;
    trace_.push_back('\n');
}

} // namespace lumostake
