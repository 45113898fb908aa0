// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Host.h"
#include "app/Store.h"
#include "raster/ClientImage.h"
#include "raster/ImageSurface.h"
#include "trace/TraceSurface.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lumostake {

class Program;

// The host of the headless tool: everything the program does is written to a
// trace, and each window's client area, when rendering, is also drawn into a
// backing image. Only the window the user works in (the picture --png asks
// for) needs its pixels: a window covered by a new one above it is painted
// whole again when it is uncovered, so its image is given up when the window
// above is made, as a closed window's is, and the window is given one again
// when it next draws. An image given up is kept for the next window that
// needs one (a new window, or the one a closed window uncovers) rather than
// made anew: the replay holds one image, not one a window.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(bool render);

    // The program whose windows these are, before it starts.
    void Attach(const Program& program) { program_ = &program; }

    std::string& trace() { return trace_; }
    // The client area of the window as last drawn (also after the window was
    // destroyed, when it was the window the user works in: the program ended
    // with it), or nullptr when it never existed, is covered or closed, or
    // nothing is rendered.
    const ClientImage* Image(WindowKind kind) const;

    WindowSurface& CreateWindow(const WindowDescription& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) override;
    void RunDialog(WindowKind owner, const DialogResource& dialog) override;
    // A file dialog is written to the trace and closed at once without a
    // file: the replay has no one to choose one, so nothing is imported or
    // exported.
    std::optional<std::string> ChooseFileToOpen(WindowKind owner, const FileDialogResource& dialog) override;
    void SaveTextAs(WindowKind owner, const FileDialogResource& dialog, const std::string& text) override;
    void Quit(int code) override;

private:
    struct Window {
        std::unique_ptr<ClientImage> image;
        std::unique_ptr<TraceSurface> recorded;
        std::unique_ptr<ImageSurface> rendered;
        std::unique_ptr<TeeSurface> both;
    };

    void Line(const std::string& text);
    // Takes the image from its window, kept as the spare when there is none.
    void Release(std::unique_ptr<ClientImage>& image);
    // The pixels of the window's image; a window without one is given the
    // spare, or a new one.
    PixelView PixelsOf(WindowKind kind);

    bool render_;
    const Program* program_ = nullptr;
    std::string trace_;
    std::map<WindowKind, Window> windows_;
    std::unique_ptr<ClientImage> spare_;
};

// Writes how each save ended to the trace: "saved I N1 .. N6", or
// "save-failed I "REASON"".
class SaveLines final : public SaveObserver {
public:
    explicit SaveLines(std::string& trace)
        : trace_(trace)
    {
    }
    void SaveEnded(const SaveOutcome& outcome) override;

private:
    std::string& trace_;
};

} // namespace lumostake
