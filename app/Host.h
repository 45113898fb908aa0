// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowKind.h"
#include "drawing/DrawContext.h"

#include <optional>
#include <string>

namespace lumostake {

class ImportPreview;
struct DialogResource;
struct FileDialogResource;
struct WindowDescription;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The client area of one window as the host shows it. The program draws
// every paint and every internal routine of the window through it: the
// paint or routine begins, draws with the drawing context it is given, and
// ends.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;
    // A paint begins: without clip, of the whole client area, which is first
    // erased with the background; with clip, of that rectangle alone, without
    // erasing, and what the paint draws outside it is clipped.
    virtual DrawContext& BeginPaint(const std::optional<Rect>& clip) = 0;
    // Internal routine n begins outside any paint, on a drawing context of
    // its own, unclipped.
    virtual DrawContext& BeginRoutine(int n) = 0;
    // Internal routine n begins inside the paint that runs, on the same
    // surface, with the paint's clip lifted until the routine ends.
    virtual DrawContext& BeginRoutineInPaint(int n) = 0;
    // The paint or routine begun last has ended; the host shows what it drew.
    virtual void End() = 0;
};

// What the program asks of the windowing system: windows with their menus,
// a surface to draw each one on, modal dialogs and the end of the message
// loop. The desktop program and the headless tool each implement it; the
// program never holds a toolkit object, and decides itself what is painted
// when.
class Host {
public:
    virtual ~Host() = default;
    // Creates and shows the window of a kind (caption, menu, buttons from its
    // description) above its parent. Its surface stays valid until the window
    // is destroyed.
    virtual WindowSurface& CreateWindow(const WindowDescription& window) = 0;
    virtual void DestroyWindow(WindowKind kind) = 0;
    // A menu item of the window was greyed (enabled false) or enabled; only
    // called for items the window's menu has.
    virtual void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) = 0;
    // Shows the dialog modally over the window and returns when it is closed.
    virtual void RunDialog(WindowKind owner, const DialogResource& dialog) = 0;
    // The file dialogs and the import's preview. A host without them (a
    // benchmark's, say) chooses no file, so nothing is imported or exported.
    //
    // Asks the user in the file dialog for a file to read; its path, or
    // nothing when the user chose none.
    virtual std::optional<std::string> ChooseFileToOpen(WindowKind /*owner*/, const FileDialogResource& /*dialog*/)
    {
        return std::nullopt;
    }
    // Asks the user in the file dialog (its suggested name filled in) where
    // to write text, and writes it there whole; the user is told when it
    // could not be written.
    virtual void SaveTextAs(WindowKind /*owner*/, const FileDialogResource& /*dialog*/, const std::string& /*text*/) { }
    // Shows the preview of an import modally and returns when it is closed:
    // true when the user chose to import (which preview.CanImport allows).
    // The user may allow corrections or pick the form of the dates, which
    // checks the file again.
    virtual bool ConfirmImport(WindowKind /*owner*/, ImportPreview& /*preview*/) { return false; }
    // The import of the file did not happen; the user is told why (the
    // reason does not say that nothing was imported: the host says it).
    virtual void NoteImportFailed(WindowKind /*owner*/, const std::string& /*file*/, const std::string& /*reason*/) { }
    // The import of the file was saved; the user is told what was stored
    // (StoredText).
    virtual void NoteImported(WindowKind /*owner*/, const std::string& /*file*/, const std::string& /*stored*/) { }
    // The program has ended: the message loop stops with this exit code.
    virtual void Quit(int code) = 0;
};

} // namespace lumostake
