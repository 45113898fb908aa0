#pragma once

#include "app/ProgramState.h"
#include "data/Clock.h"
#include "data/DrawHistory.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumostake {

struct DialogResource;
struct WindowKindEntry;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the program asks of the windowing system. The desktop program and the
// headless tool each implement it; the program never holds a toolkit object.
class Host {
public:
    virtual ~Host() = default;
    // Creates and shows the window of a kind (caption, menu, buttons from its
    // entry in the kind table) above its parent; the host then erases and
    // paints it whole before the next event.
    virtual void CreateWindow(const WindowKindEntry& entry) = 0;
    // Destroys the window. The window below it, if any, is uncovered: the
    // host then erases and paints it whole.
    virtual void DestroyWindow(WindowKind kind) = 0;
    // A menu item of the window was greyed (enabled false) or enabled; only
    // called for items the window's menu has.
    virtual void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) = 0;
    // Marks the rectangle for repaint without erasing; the host paints it
    // (Program::Paint with that clip) before the next event.
    virtual void Invalidate(WindowKind kind, Rect rect) = 0;
    // Runs internal command n on the window now, on a drawing context of its
    // own (Program::RunInternal), and returns when it has drawn.
    virtual void RunInternal(WindowKind kind, int n) = 0;
    // Shows the dialog modally over the window and returns when it is closed.
    virtual void RunDialog(WindowKind owner, const DialogResource& dialog) = 0;
    // Writes the whole history durably as the new store; an error text when
    // it could not (then the old store stands untouched).
    virtual std::optional<std::string> WriteStore(const DrawHistory& history) = 0;
    // The draw of history index was stored durably.
    virtual void NoteSaved(int index, const DrawRecord& record) = 0;
    // Storing the draw of history index failed and nothing changed; the user
    // is told why.
    virtual void NoteSaveFailed(int index, const std::string& reason) = 0;
    // The program has ended: the message loop stops with this exit code.
    virtual void Quit(int code) = 0;
    virtual Clock& clock() = 0;
};

} // namespace lumostake
