// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeHost.h"

#include "app/ImportPreview.h"
#include "resources/Resources.h"

namespace lumostake::testing {

namespace {

// Records what the program asks of its host: requests go to Call() as short lines of text, and no
// real window, dialog or file is touched. Tests read the new lines with TakeCalls() and steer the
// answers through members such as fileToOpen, preview and writeFailure. The surfaces made by
// CreateWindow() report to the same host, so painting and window calls share one sequence.
// FakeStore keeps its history in memory.
std::string Number(WindowKind kind)
{
    return std::to_string(KindNumber(kind));
}

} // namespace

FakeHost::Surface::Surface(FakeHost& host, WindowKind kind)
    : host_(host)
    , kind_(Number(kind))
{
}

DrawContext& FakeHost::Surface::BeginPaint(const std::optional<Rect>& clip)
{
    std::string line = "paint " + kind_;
    if (clip) {
        line += " clip " + std::to_string(clip->left) + " " + std::to_string(clip->top) + " "
            + std::to_string(clip->right) + " " + std::to_string(clip->bottom);
    }
    host_.Call(line);
    return recorder_;
}

DrawContext& FakeHost::Surface::BeginRoutine(int n)
{
    host_.Call("internal " + kind_ + " " + std::to_string(n));
    return recorder_;
}

DrawContext& FakeHost::Surface::BeginRoutineInPaint(int n)
{
    host_.Call("internal " + kind_ + " " + std::to_string(n) + " in paint");
    return recorder_;
}

void FakeHost::Surface::End()
{
    host_.Call("end " + kind_);
    // The drawing is handed over before it is cleared. It is cleared in either case, so the next
    // paint does not repeat it.
    if (host_.keepDrawing) {
        host_.drawing += drawn_;
    }
    drawn_.clear();
}

FakeHost::FakeHost() = default;

FakeHost::~FakeHost() = default;

std::vector<std::string> FakeHost::TakeCalls()
{
    // taken_ marks how far earlier calls have read. With five lines and taken_ at 3, the last two
    // are returned, and calls_ keeps all five.
    std::vector<std::string> recent(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return recent;
}

WindowSurface& FakeHost::CreateWindow(const WindowDescription& entry)
{
    Call("open " + Number(entry.kind));
    // Opening a kind again replaces its surface, which ends the life of the one returned before.
    surfaces_[entry.kind] = std::make_unique<Surface>(*this, entry.kind);
    return *surfaces_[entry.kind];
}

void FakeHost::DestroyWindow(WindowKind kind)
{
    Call("close " + Number(kind));
    surfaces_[kind].reset();
}

void FakeHost::SetMenuItemEnabled(WindowKind kind, int id, bool enabled)
{
    Call((enabled ? "enable " : "grey ") + Number(kind) + " " + std::to_string(id));
}

void FakeHost::RunDialog(WindowKind /*owner*/, const DialogResource& dialog)
{
    Call("dialog " + std::string(dialog.name));
}

std::optional<std::string> FakeHost::ChooseFileToOpen(WindowKind /*owner*/, const FileDialogResource& dialog)
{
    Call("choose " + std::string(dialog.name));
    return fileToOpen;
}

void FakeHost::SaveTextAs(WindowKind /*owner*/, const FileDialogResource& dialog, const std::string& text)
{
    Call("save-as " + std::string(dialog.name));
    savedTexts.push_back(text);
}

bool FakeHost::ConfirmImport(WindowKind /*owner*/, ImportPreview& shown)
{
    Call("preview " + shown.fileName());
    // Without a preview function the import is declined.
    return preview && preview(shown);
}

void FakeHost::NoteImportFailed(WindowKind /*owner*/, const std::string& file, const std::string& reason)
{
    Call("import-failed " + file + ": " + reason);
}

void FakeHost::NoteImported(WindowKind /*owner*/, const std::string& file, const std::string& stored)
{
    Call("imported " + file + ": " + stored);
}

void FakeHost::Quit(int code)
{
    Call("quit " + std::to_string(code));
}

void FakeHost::SaveEnded(const SaveOutcome& outcome)
{
    Call(outcome.failure ? "save-failed " + std::to_string(outcome.index) + " " + *outcome.failure
                         : "saved " + std::to_string(outcome.index));
}

Store::Opened FakeStore::Open()
{
    Opened opened;
    opened.history = stored_;
    if (!stored_) {
        opened.problem = "no store";
    }
    return opened;
}

std::optional<std::string> FakeStore::Write(const DrawHistory& history)
{
    // A writer takes precedence over writeFailure, and its answer is returned without recording
    // anything here. On a failure stored_ also stays as it was, so Open() still gives the earlier
    // history.
    if (writer) {
        return writer(history);
    }
    if (writeFailure) {
        return writeFailure;
    }
    written.push_back(history);
    stored_ = history;
    return std::nullopt;
}

} // namespace lumostake::testing
