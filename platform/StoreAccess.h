#pragma once

#include "data/DrawHistory.h"
#include "data/HistoryFile.h"

#include <optional>
#include <string>

namespace lumostake {

// Where the programs keep the draw history between runs, and how they read
// and write it.
class StoreAccess {
public:
    // The user's own store, shared by the desktop program and the headless
    // tool: $XDG_DATA_HOME/lumostake/history.bin (~/.local/share by default).
    static StoreAccess ForUser();
    // A store file the user names: an invalid one is an error and is left as
    // it is; a missing one means the built-in history until the first save.
    static StoreAccess ForNamedFile(std::string path);

    struct Opened {
        std::optional<DrawHistory> history; // empty: problem says why
        std::string problem;
        std::string notice; // said once to the user when the store was set aside
    };
    // Reads the store once, at start-up.
    Opened Open();
    // Writes the whole history as the new store; an error text on failure
    // (also before Open, or when the store was not usable).
    std::optional<std::string> Write(const DrawHistory& history);

    const std::string& path() const { return path_; }

private:
    StoreAccess(std::string path, bool userStore)
        : path_(std::move(path))
        , userStore_(userStore)
    {
    }

    std::string path_;
    bool userStore_;
    std::optional<HistoryFile> file_;
};

// $XDG_DATA_HOME/lumostake/history.bin, or ~/.local/share/lumostake/history.bin.
std::string UserHistoryPath();

} // namespace lumostake
