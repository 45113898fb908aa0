#include "platform/SingleInstance.h"

#include "platform/StoreAccess.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumostake {

SingleInstance::SingleInstance(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // Without a lock file the program still runs; it just cannot tell.
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        anotherCopyRuns_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string InstanceLockPath()
{
    const std::optional<std::string> store = UserHistoryPath();
    return store ? (std::filesystem::path(*store).parent_path() / "instance.lock").string() : std::string();
}

} // namespace lumostake
