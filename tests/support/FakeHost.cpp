#include "support/FakeHost.h"

#include "app/Program.h"
#include "resources/Resources.h"
#include "trace/RecordingContext.h"

namespace lumostake::testing {

namespace {

std::string Number(WindowKind kind)
{
    return std::to_string(KindNumber(kind));
}

} // namespace

FakeHost::FakeHost(TimeOfDay time)
    : clock_(time)
{
}

std::vector<std::string> FakeHost::TakeCalls()
{
    std::vector<std::string> recent(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return recent;
}

void FakeHost::CreateWindow(const WindowKindEntry& entry)
{
    Call("open " + Number(entry.kind));
}

void FakeHost::DestroyWindow(WindowKind kind)
{
    Call("close " + Number(kind));
}

void FakeHost::SetMenuItemEnabled(WindowKind kind, int id, bool enabled)
{
    Call((enabled ? "enable " : "grey ") + Number(kind) + " " + std::to_string(id));
}

void FakeHost::Invalidate(WindowKind kind, Rect rect)
{
    Call("invalidate " + Number(kind) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
        + std::to_string(rect.right) + " " + std::to_string(rect.bottom));
}

void FakeHost::RunInternal(WindowKind kind, int n)
{
    Call("internal " + Number(kind) + " " + std::to_string(n));
    std::string drawn;
    RecordingContext dc(drawn);
    program_->RunInternal(kind, n, dc);
}

void FakeHost::RunDialog(WindowKind /*owner*/, const DialogResource& dialog)
{
    Call("dialog " + std::string(dialog.name));
}

std::optional<std::string> FakeHost::WriteStore(const DrawHistory& history)
{
    if (writeFailure) {
        return writeFailure;
    }
    written.push_back(history);
    return std::nullopt;
}

void FakeHost::NoteSaved(int index, const DrawRecord& /*record*/)
{
    Call("saved " + std::to_string(index));
}

void FakeHost::NoteSaveFailed(int index, const std::string& reason)
{
    Call("save-failed " + std::to_string(index) + " " + reason);
}

void FakeHost::Quit(int code)
{
    Call("quit " + std::to_string(code));
}

} // namespace lumostake::testing
