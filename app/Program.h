#pragma once

#include "app/Host.h"
#include "app/ProgramState.h"
#include "app/View.h"
#include "drawing/DrawContext.h"

#include <array>
#include <map>
#include <memory>
#include <span>

namespace lumostake {

// The analyzer itself: program-wide state, the open windows, the command table
// shared by every window, start-up and shutdown. Hosts deliver button presses,
// menu choices, clicks and paints to it.
class Program final : private ViewServices {
public:
    Program(Host& host, ViewFactory makeView, DrawHistory history);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Constructs the main window and shows it.
    void Start();

    // A press of the push button id of window kind, a choice of its menu item
    // id. False when the window, the button or the enabled item does not
    // exist: then the command never reached the program.
    bool PressButton(WindowKind kind, int id);
    bool ChooseMenuItem(WindowKind kind, int id);
    // A left click at client point (x, y) of window kind; false when the
    // window does not exist.
    bool Click(WindowKind kind, int x, int y);
    // Paints window kind into dc (whole, or the clipped part the host chose).
    void Paint(WindowKind kind, DrawContext& dc);
    // Internal command n of window kind, drawing into dc.
    void RunInternal(WindowKind kind, int n, DrawContext& dc);
    // Closing the main window from its system menu: destroys any window above
    // it, then the main window, and ends the program. False once ended.
    bool CloseMain();

    bool Ended() const { return ended_; }

    const ProgramState& state() const { return state_; }
    ProgramState& state() { return state_; }

private:
    struct Window {
        const WindowKindEntry* entry = nullptr;
        std::unique_ptr<View> view;
        std::map<int, bool> menuEnabled;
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
    void OpenAnalysisWindow(WindowKind kind);
    void EndProgram();
    void ShowSelection(WindowKind kind);
    void OpenDialog(WindowKind kind, int id);

    // The routines of the command table.
    void ChoosePeriodItem(WindowKind kind, int id);
    void ChooseNumberItem(WindowKind kind, int id);
    void ExitProgram(WindowKind kind, int id);
    void CloseSecondLevelWindow(WindowKind kind, int id);
    void ExitToMain(WindowKind kind, int id);
    void StepTestedNumber(WindowKind kind, int id);
    void ChoosePeriodButton(WindowKind kind, int id);
    void OpenSecondLevel(WindowKind kind, int id);

    Host& host_;
    ViewFactory makeView_;
    ProgramState state_;
    std::array<std::unique_ptr<Window>, kWindowKindCount> windows_;
    bool ended_ = false;
};

} // namespace lumostake
