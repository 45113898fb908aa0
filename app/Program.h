// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Catalogue.h"
#include "app/Host.h"
#include "app/ProgramState.h"
#include "app/Store.h"
#include "app/View.h"
#include "drawing/DrawContext.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace lumostake {

// The analyzer itself: program-wide state, the open windows, the command table
// shared by every window, the paints each event leaves pending, start-up and
// shutdown. What each kind of window is and does it reads from the catalogue. Hosts deliver button presses, menu
// choices, clicks and uncovered windows to it; each call returns once its paints have run, on the surfaces the host
// gave the windows. Saves go to the store.
class Program final : private ViewServices {
public:
    Program(Host& host, Store& store, Clock& clock, const Catalogue& catalogue, DrawHistory history);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Constructs the main window, shows it and paints it.
    void Start();
    // Tells observer how every later save ends.
    void ObserveSaves(SaveObserver& observer) { saveObserver_ = &observer; }

    // A press of the push button id of window kind, a choice of its menu item
    // id. False when the window, the button or the enabled item does not
    // exist: then the command never reached the program.
    bool PressButton(WindowKind kind, int id);
    bool ChooseMenuItem(WindowKind kind, int id);
    // A left click at client point (x, y) of window kind; false when the
    // window does not exist.
    bool Click(WindowKind kind, int x, int y);
    // The window was uncovered (or its surface made anew): it is erased and
    // painted whole at once. False when the window does not exist.
    bool Uncover(WindowKind kind);
    // Internal command n of window kind at once, as a handler sends it to the
    // open window (the benchmarks time the routines one by one).
    void RunInternal(WindowKind kind, int n);
    // Closing the main window from its system menu: destroys any window above
    // it, then the main window, and ends the program. False once ended.
    bool CloseMain();

    bool Ended() const { return ended_; }

    const ProgramState& state() const { return state_; }
    ProgramState& state() { return state_; }

private:
    struct Window {
        const WindowDescription* entry = nullptr;
        std::unique_ptr<View> view;
        std::map<int, bool> menuEnabled;
        WindowSurface* surface = nullptr;
    };
    // A paint that an event left to do: of the whole window, erased first, or
    // of a rectangle without erasing.
    struct PendingPaint {
        WindowKind kind = WindowKind::Main;
        bool whole = false;
        Rect rect;
    };
    // One row of the command table: the routine that answers a run of
    // command numbers, given the window that received the command.
    struct Route {
        command::Range commands;
        void (Program::*run)(WindowKind kind, int id) = nullptr;
    };
    static std::span<const Route> Routes();

    // ViewServices
    void RepaintPlotArea(WindowKind kind) override;
    void SendInternalCommand(int n) override;
    Clock& clock() override;
    bool StoreDraw(int row, const DrawRecord& record) override;
    void CloseSecondLevel() override;

    Window* Find(WindowKind kind);
    const Window* Find(WindowKind kind) const;
    bool HasButton(WindowKind kind, int id) const;
    // The menu of the window has the item and it is enabled.
    bool MenuItemEnabled(WindowKind kind, int id) const;
    void Command(WindowKind kind, int id);
    void OpenWindow(WindowKind kind);
    void DestroyWindow(WindowKind kind);
    void SetMenuItem(WindowKind kind, int id, bool enabled);
    void SetMenuItems(WindowKind kind, std::span<const command::Range> items, bool enabled);
    // Greys or enables the main window's items that are grey while a window
    // is open above it.
    void SetMainItemsAbove(bool enabled);
    void OpenAnalysisWindow(WindowKind kind);
    void EndProgram();
    void ShowSelection(WindowKind kind);
    void OpenDialog(WindowKind kind, int id);
    void ReportSave(int index, const DrawRecord& record, std::optional<std::string> failure);

    // The paint schedule. A new or uncovered window is erased and painted
    // whole; areas marked for repaint are joined into their bounding box and
    // painted without erasing; every paint runs when the event that made it
    // has been handled, in the order the paints were asked for.
    void PaintWholeLater(WindowKind kind);
    void RepaintLater(WindowKind kind, Rect rect);
    void PaintPending();
    void PaintWindow(WindowKind kind, const std::optional<Rect>& clip);
    // An internal routine runs at once; during a paint of its window it
    // draws unclipped on the paint's drawing context.
    void RunRoutine(WindowKind kind, int n);

    // The routines of the command table.
    void ChoosePeriodItem(WindowKind kind, int id);
    void ChooseNumberItem(WindowKind kind, int id);
    void ExitProgram(WindowKind kind, int id);
    void CloseSecondLevelWindow(WindowKind kind, int id);
    void ExitToMain(WindowKind kind, int id);
    void StepTestedNumber(WindowKind kind, int id);
    void ChoosePeriodButton(WindowKind kind, int id);
    void OpenSecondLevel(WindowKind kind, int id);
    void ImportDraws(WindowKind kind, int id);
    // Reads, previews and (with the user's yes) saves the file's draws; why
    // nothing was imported when that is news to the user.
    std::optional<std::string> ImportFile(WindowKind kind, const std::string& path);
    void ExportHistory(WindowKind kind, int id);

    // The program holds the history that was just saved: the recent draws
    // built again, and the data-entry selection brought in line (grew: new
    // draws were added).
    void TakeSavedHistory(DrawHistory saved, bool grew);

    Host& host_;
    Store& store_;
    Clock& clock_;
    SaveObserver* saveObserver_ = nullptr;
    const Catalogue& catalogue_;
    ProgramState state_;
    // The open window of the kind numbered n at [n].
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<PendingPaint> pending_;
    // The window whose paint runs.
    std::optional<WindowKind> painting_;
    bool ended_ = false;
};

} // namespace lumostake
