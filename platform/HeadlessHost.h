#pragma once

#include "app/Host.h"
#include "app/Program.h"

#include <QImage>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace lumostake {

// The host of the headless tool: windows are backing images (when rendering)
// and everything the program does is written to a trace.
class HeadlessHost final : public Host {
public:
    using StoreWriter = std::function<std::optional<std::string>(const DrawHistory&)>;

    HeadlessHost(Clock& clock, StoreWriter writer, bool render);

    void Attach(Program& program) { program_ = &program; }
    std::string& trace() { return trace_; }
    // Called after the save-failed line of each draw that was not stored.
    void OnSaveFailed(std::function<void(int index, const std::string& reason)> failed)
    {
        saveFailed_ = std::move(failed);
    }

    // Paints every rectangle that the last event left pending.
    void PaintPending();
    // The window is uncovered: erased and painted whole. False when it does
    // not exist.
    bool Uncover(WindowKind kind);
    // The client area of the window as last drawn (also after the window was
    // destroyed), or nullptr when it never existed or nothing is rendered.
    const QImage* Image(WindowKind kind) const;

    void CreateWindow(const WindowKindEntry& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) override;
    void Invalidate(WindowKind kind, Rect rect) override;
    void RunInternal(WindowKind kind, int n) override;
    void RunDialog(WindowKind owner, const DialogResource& dialog) override;
    std::optional<std::string> WriteStore(const DrawHistory& history) override;
    void NoteSaved(int index, const DrawRecord& record) override;
    void NoteSaveFailed(int index, const std::string& reason) override;
    void Quit(int code) override;
    Clock& clock() override { return clock_; }

private:
    struct Surface {
        bool exists = false;
        std::optional<WindowKind> parentKind;
        QImage image;
        QPainter* painter = nullptr; // while a paint of this window runs
    };
    struct PendingPaint {
        WindowKind kind = WindowKind::Main;
        bool whole = false;
        Rect rect;
    };

    void PaintWindow(WindowKind kind, bool whole, Rect clip);
    void Line(const std::string& text);

    Clock& clock_;
    StoreWriter writer_;
    bool render_;
    Program* program_ = nullptr;
    std::string trace_;
    std::array<Surface, kWindowKindCount> surfaces_{};
    std::vector<PendingPaint> pending_;
    std::function<void(int, const std::string&)> saveFailed_;
};

} // namespace lumostake
