// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramState.h"
#include "data/DrawRecord.h"
#include "drawing/DrawContext.h"
#include "resources/Commands.h"

#include <memory>

namespace lumostake {

class Clock;

// What the program does for a view.
class ViewServices {
public:
    virtual ~ViewServices() = default;
    // Marks (3, 3)-(637, 394) of the window for repaint without erasing.
    virtual void RepaintPlotArea(WindowKind kind) = 0;
    // Runs internal command n on the open window at once.
    virtual void SendInternalCommand(int n) = 0;
    virtual Clock& clock() = 0;
    // Stores record as the draw of RecentDraws row (1..182 a correction, 183 a
    // new draw), durably, then updates every table that holds it. False when
    // the store could not be written: then nothing has changed.
    virtual bool StoreDraw(int row, const DrawRecord& record) = 0;
    // Closes the open second-level window as its "Exit" button does.
    virtual void CloseSecondLevel() = 0;
};

struct ViewEnv {
    ProgramState& state;
    ViewServices& services;
    WindowKind kind;
};

// The kind-specific part of an analysis window. The window is constructed
// (caption, activeKind, buttons, menu, the frame's opening values) before
// its view; the view's constructor sets the view's own opening values.
class View {
public:
    virtual ~View() = default;
    // The whole paint in the order of its algorithm.
    virtual void Paint(DrawContext& dc) = 0;
    // The internal command that the paint runs as its last step, or 0.
    virtual int PaintEndsWith() const { return 0; }
    // Internal command n (11115..11118) drawing straight onto the window.
    virtual void Internal(int /*n*/, DrawContext& /*dc*/) { }
    // A left click at client point (x, y), for the kinds that take clicks.
    virtual void Click(int /*x*/, int /*y*/) { }
    // The commands that belong to one kind of window (the entry's save, a new
    // random set, the date navigation), delivered to the view of the window
    // that receives them.
    virtual void Command(int /*id*/) { }
};

using ViewFactory = std::unique_ptr<View> (*)(ViewEnv env);

} // namespace lumostake
