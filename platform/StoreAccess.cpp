/*
 * Chooses the history file and passes reads and writes on to it. The factories fix the path and
 * whether it is the user's own store; Open picks the loader by that flag and keeps the store
 * handle it gets, and Write saves through that handle, so Open has to come first.
 */
#include "platform/StoreAccess.h"

#include "resources/Resources.h"

#include <cstdlib>

namespace lumostake {

std::string UserHistoryPath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    // Only an absolute path counts; an unset, empty or relative value falls back to HOME.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : ".") + "/.local/share";
    }
    return base + "/lumostake/history.bin";
}

StoreAccess StoreAccess::ForUser()
{
    return StoreAccess(UserHistoryPath(), true);
}

StoreAccess StoreAccess::ForNamedFile(std::string path)
{
    return StoreAccess(std::move(path), false);
}

StoreAccess::Opened StoreAccess::Open()
{
    OpenedHistory opened
        = userStore_ ? OpenUserHistory(path_, BuiltinHistoryBytes()) : OpenNamedHistory(path_, BuiltinHistoryBytes());
    file_ = opened.store;
    return Opened{std::move(opened.history), std::move(opened.problem), std::move(opened.notice)};
}

std::optional<std::string> StoreAccess::Write(const DrawHistory& history)
{
    if (!file_) {
        return std::string("the draw history store is not open");
    }
    return file_->Save(history);
}

} // namespace lumostake
