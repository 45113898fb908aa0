#pragma once

// A host that writes down what the program asks of it, one line a call, and
// whose store fails on demand.

#include "app/Host.h"

#include <optional>
#include <string>
#include <vector>

namespace lumostake {
class Program;
}

namespace lumostake::testing {

class FakeHost final : public Host {
public:
    explicit FakeHost(TimeOfDay time = TimeOfDay{12, 34, 56, 78});

    void Attach(Program& program) { program_ = &program; }

    // The calls so far: "open K", "close K", "grey K ID", "enable K ID",
    // "invalidate K L T R B", "internal K N", "dialog NAME", "saved I",
    // "save-failed I REASON", "quit CODE".
    const std::vector<std::string>& calls() const { return calls_; }
    // The calls since the last TakeCalls, which forgets them.
    std::vector<std::string> TakeCalls();

    // While set, every store write fails with this reason.
    std::optional<std::string> writeFailure;
    // The histories written, in order.
    std::vector<DrawHistory> written;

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
    void Call(std::string line) { calls_.push_back(std::move(line)); }

    FixedClock clock_;
    Program* program_ = nullptr;
    std::vector<std::string> calls_;
    std::size_t taken_ = 0;
};

} // namespace lumostake::testing
