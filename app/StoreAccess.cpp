// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StoreAccess.h"

#include "resources/Resources.h"

#include <csignal>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace lumostake {

namespace {

// Works out where the draw history is kept and passes reads and writes on to the file there. A
// factory function fixes the path and whether it is the user's own store; Open then fills file_,
// which Write and KeptBackup depend on. While file_ is empty, Write returns a reason and
// KeptBackup an empty string. An unset, empty or relative folder name counts as no folder, so the
// search goes on to the next source.
bool Absolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The home folder that the password database gives the account.
std::optional<std::string> AccountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size; 16384 bytes are taken then.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the account has no entry, so both are tested
    // before pw_dir is read.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || !Absolute(found->pw_dir)) {
        return std::nullopt;
    }
    // pw_dir points into buffer, which ends with this function, so the text is copied out.
    return std::string(found->pw_dir);
}

// Why nothing can be saved without a home folder: as a save's reason, and as
// the notice at start-up.
constexpr const char* kNoPlace = "there is no place for the draw history (XDG_DATA_HOME and HOME name no folder, and "
                                 "the account has no home folder), so nothing is saved";
constexpr const char* kNoPlaceNotice = "There is no place for the draw history (XDG_DATA_HOME and HOME name no "
                                       "folder, and the account has no home folder); the built-in history is used "
                                       "and no draw can be saved.";

DrawHistory BuiltinHistory()
{
    const auto bytes = BuiltinHistoryBytes();
    return DrawHistory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

std::optional<std::string> UserHistoryPath()
{
    std::string base;
    // XDG_DATA_HOME is used as it stands, while a home folder gets /.local/share added. With
    // XDG_DATA_HOME=data and HOME=/home/u, the relative name is passed over and the result is
    // /home/u/.local/share/lumostake/history.bin.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); Absolute(dataHome)) {
        base = dataHome;
    } else if (const char* home = std::getenv("HOME"); Absolute(home)) {
        base = std::string(home) + "/.local/share";
    } else if (std::optional<std::string> account = AccountHome()) {
        base = *account + "/.local/share";
    } else {
        return std::nullopt;
    }
    return base + "/lumostake/history.bin";
}

void IgnoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

StoreAccess StoreAccess::ForUser()
{
    // No path becomes the empty string, which Open and Write take to mean that there is no place.
    return StoreAccess(UserHistoryPath().value_or(std::string()), true);
}

StoreAccess StoreAccess::ForNamedFile(std::string path)
{
    return StoreAccess(std::move(path), false);
}

StoreAccess::Opened StoreAccess::Open()
{
    // Returns before file_ is set, so the program starts with a usable history and a later Write
    // fails with kNoPlace.
    if (path_.empty()) {
        return Opened{BuiltinHistory(), {}, kNoPlaceNotice};
    }
    OpenedHistory opened
        = userStore_ ? OpenUserHistory(path_, BuiltinHistoryBytes()) : OpenNamedHistory(path_, BuiltinHistoryBytes());
    file_ = opened.store;
    fresh_ = opened.fresh;
    unreadable_ = std::move(opened.unreadable);
    return Opened{std::move(opened.history), std::move(opened.problem), std::move(opened.notice)};
}

std::string StoreAccess::KeptBackup() const
{
    return file_ && file_->KeptBackup() ? file_->BackupPath() : std::string();
}

std::optional<std::string> StoreAccess::Write(const DrawHistory& history)
{
    if (!file_) {
        // An empty path_ tells a missing place apart from a store that has not been opened or gave
        // no file.
        return std::string(path_.empty() ? kNoPlace : "the draw history store is not open");
    }
    return file_->Save(history);
}

} // namespace lumostake
