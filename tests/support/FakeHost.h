// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A host that writes down what the program asks of it, one line a call, and
// a store that fails on demand.

#include "app/Host.h"
#include "app/Store.h"
#include "app/WindowDescription.h"
#include "trace/RecordingContext.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumostake::testing {

class FakeHost final : public Host, public SaveObserver {
public:
    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // The calls so far: "open K", "close K", "grey K ID", "enable K ID",
    // "paint K" (whole, erased first), "paint K clip L T R B", "internal K N"
    // (inside a paint, "internal K N in paint"), "end K", "dialog NAME",
    // "saved I", "save-failed I REASON", "quit CODE", "choose NAME" (a file
    // dialog to open a file), "save-as NAME", "preview FILE",
    // "import-failed FILE: REASON".
    const std::vector<std::string>& calls() const { return calls_; }
    // The calls since the last TakeCalls, which forgets them.
    std::vector<std::string> TakeCalls();

    // While set, what the windows draw is kept in drawing, a trace line each.
    bool keepDrawing = false;
    std::string drawing;
    // What the user chooses in a file dialog to open: nothing cancels it.
    std::optional<std::string> fileToOpen;
    // The texts given to SaveTextAs, in order.
    std::vector<std::string> savedTexts;
    // What the user does in the import's preview: true imports. Unset, the
    // preview is cancelled.
    std::function<bool(ImportPreview&)> preview;

    WindowSurface& CreateWindow(const WindowDescription& entry) override;
    void DestroyWindow(WindowKind kind) override;
    void SetMenuItemEnabled(WindowKind kind, int id, bool enabled) override;
    void RunDialog(WindowKind owner, const DialogResource& dialog) override;
    std::optional<std::string> ChooseFileToOpen(WindowKind owner, const FileDialogResource& dialog) override;
    void SaveTextAs(WindowKind owner, const FileDialogResource& dialog, const std::string& text) override;
    bool ConfirmImport(WindowKind owner, ImportPreview& preview) override;
    void NoteImportFailed(WindowKind owner, const std::string& file, const std::string& reason) override;
    void NoteImported(WindowKind owner, const std::string& file, const std::string& stored) override;
    void Quit(int code) override;
    void SaveEnded(const SaveOutcome& outcome) override;

private:
    // Writes down each paint and routine; what they draw goes nowhere.
    class Surface final : public WindowSurface {
    public:
        Surface(FakeHost& host, WindowKind kind);
        DrawContext& BeginPaint(const std::optional<Rect>& clip) override;
        DrawContext& BeginRoutine(int n) override;
        DrawContext& BeginRoutineInPaint(int n) override;
        void End() override;

    private:
        FakeHost& host_;
        std::string kind_;
        std::string drawn_;
        RecordingContext recorder_{drawn_};
    };

    void Call(std::string line) { calls_.push_back(std::move(line)); }

    std::vector<std::string> calls_;
    std::size_t taken_ = 0;
    std::map<WindowKind, std::unique_ptr<Surface>> surfaces_;
};

// A store that keeps what is written and fails while told to, or hands
// every write to a function of the test.
class FakeStore final : public Store {
public:
    using Writer = std::function<std::optional<std::string>(const DrawHistory&)>;

    explicit FakeStore(std::optional<DrawHistory> stored = std::nullopt)
        : stored_(std::move(stored))
    {
    }

    Opened Open() override;
    std::optional<std::string> Write(const DrawHistory& history) override;
    std::string KeptBackup() const override { return keptBackup; }

    // While set, every write fails with this reason.
    std::optional<std::string> writeFailure;
    // While set, every write goes to it instead.
    Writer writer;
    // The histories written, in order.
    std::vector<DrawHistory> written;
    // Where a write says it kept the history before it.
    std::string keptBackup;

private:
    std::optional<DrawHistory> stored_;
};

} // namespace lumostake::testing
