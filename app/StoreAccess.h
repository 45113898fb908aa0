// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Store.h"
#include "data/DrawHistory.h"
#include "data/HistoryFile.h"

#include <optional>
#include <string>

namespace lumostake {

// Where the programs keep the draw history between runs, and how they read
// and write it.
class StoreAccess final : public Store {
public:
    // The user's own store, shared by the desktop program and the headless
    // tool: $XDG_DATA_HOME/lumostake/history.bin (~/.local/share by default).
    // Without any home folder there is no such place: the built-in history
    // is used and nothing can be saved.
    static StoreAccess ForUser();
    // A store file the user names: an invalid one is an error and is left as
    // it is; a missing one means the built-in history until the first save.
    static StoreAccess ForNamedFile(std::string path);

    // Reads the store once, at start-up.
    Opened Open() override;
    // Writes the whole history as the new store; an error text on failure
    // (also before Open, or when the store was not usable).
    std::optional<std::string> Write(const DrawHistory& history) override;
    std::string KeptBackup() const override;

    // The store file: once open, the file that a symbolic link leads to; the
    // name given before; empty when there is no place for it.
    const std::string& path() const { return file_ ? file_->path() : path_; }
    // A file the user named, not the user's own store.
    bool named() const { return !userStore_; }
    // Once open: there was no store yet (no file and no backup), so the
    // history is the built-in one until the first save creates the file.
    bool fresh() const { return fresh_; }
    // Once open: why the store, or the backup that would stand in for it, is
    // there but cannot be read; empty when it could be (OpenedHistory).
    const std::string& unreadable() const { return unreadable_; }

private:
    StoreAccess(std::string path, bool userStore)
        : path_(std::move(path))
        , userStore_(userStore)
    {
    }

    std::string path_;
    bool userStore_;
    std::optional<HistoryFile> file_;
    bool fresh_ = false;
    std::string unreadable_;
};

// $XDG_DATA_HOME/lumostake/history.bin when XDG_DATA_HOME is an absolute
// path, else HOME/.local/share/lumostake/history.bin, with the home folder of
// the account (from the password database) when HOME is not an absolute
// path; nothing when there is no home folder at all.
std::optional<std::string> UserHistoryPath();

// A write past the file-size limit (ulimit -f) then fails with its reason
// instead of ending the process with SIGXFSZ, so that a save over the limit
// fails cleanly and says why. Both programs call it first.
void IgnoreFileSizeLimitSignal();

} // namespace lumostake
