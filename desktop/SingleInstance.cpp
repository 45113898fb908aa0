// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/SingleInstance.h"

#include "data/FileSystem.h"

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumostake {

namespace {

constexpr const char* kLockName = "/instance.lock";
constexpr const char* kSocketName = "/instance.socket";
constexpr std::string_view kAnswer = "raised\n";
// How long a later start waits for the connection (the copy that runs
// listens a moment after it takes the lock), and then for each part of the
// answer.
constexpr int kConnectMilliseconds = 2000;
constexpr int kAnswerMilliseconds = 3000;

bool Absolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The name of this machine as a file name.
std::string HostName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    std::string host(name.data());
    std::replace(host.begin(), host.end(), '/', '_');
    return host;
}

// Makes the folder for the user alone, and the folders above it that are
// missing, or checks that it is one: a folder (not a link) of the user's
// that nobody else may enter. Why not, otherwise.
std::optional<std::string> PrepareFolder(const std::string& folder)
{
    // A folder above that cannot be made shows in the folder's own error.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        (void)::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return "cannot create " + folder + ": " + ErrorText(errno);
    }
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0) {
        return "cannot examine " + folder + ": " + ErrorText(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return folder + " is not a folder";
    }
    if (info.st_uid != ::getuid()) {
        return folder + " belongs to another user";
    }
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return "cannot keep others out of " + folder + ": " + ErrorText(errno);
    }
    return std::nullopt;
}

// The address of the socket at path; false when the path is too long for one.
bool AddressOf(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Notes this process in the lock it holds; false when it could not be noted
// (the id only lets a later start say which copy does not answer).
bool WriteProcess(int fd)
{
    const std::string process = std::to_string(::getpid()) + "\n";
    return ::ftruncate(fd, 0) == 0
        && ::pwrite(fd, process.data(), process.size(), 0) == static_cast<ssize_t>(process.size());
}

// The process id noted in the lock, or 0.
long ReadProcess(int fd)
{
    std::array<char, 32> text{};
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    long process = 0;
    if (n <= 0 || std::from_chars(text.data(), text.data() + n, process).ec != std::errc() || process <= 0) {
        return 0;
    }
    return process;
}

// Waits until the socket is ready for the events or the time is up.
bool WaitFor(int fd, short events, int milliseconds)
{
    pollfd ready{fd, events, 0};
    int n = 0;
    do {
        n = ::poll(&ready, 1, milliseconds);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

// Answers every later start waiting on the listening socket.
void AnswerLaterStarts(int listening, const std::function<void()>& raise)
{
    for (;;) {
        const int later = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (later < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        raise();
        // A few bytes into a new connection's empty buffer: written at once.
        (void)::send(later, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(later);
    }
}

} // namespace

std::vector<std::string> InstanceFolders()
{
    std::vector<std::string> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); Absolute(runtime)) {
        folders.push_back(std::string(runtime) + "/lumostake");
    }
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (Absolute(cache) || Absolute(home)) {
        folders.push_back((Absolute(cache) ? std::string(cache) : std::string(home) + "/.cache") + "/lumostake/runtime-"
            + HostName());
    }
    const char* temporary = std::getenv("TMPDIR");
    folders.push_back(
        std::string(Absolute(temporary) ? temporary : "/tmp") + "/lumostake-" + std::to_string(::getuid()));
    return folders;
}

SingleInstance::SingleInstance()
{
    for (const std::string& folder : InstanceFolders()) {
        std::string failed;
        if (std::optional<std::string> refused = PrepareFolder(folder)) {
            failed = *refused;
        } else {
            const std::string lock = folder + kLockName;
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                failed = "cannot open " + lock + ": " + ErrorText(errno);
            } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                outcome_ = Outcome::ThisCopy;
                folder_ = folder;
                fd_ = fd;
                WriteProcess(fd);
                Listen();
                return;
            } else if (errno == EWOULDBLOCK) {
                runningProcess_ = ReadProcess(fd);
                ::close(fd);
                outcome_ = Outcome::AnotherCopyRuns;
                folder_ = folder;
                return;
            } else {
                failed = "cannot lock " + lock + ": " + ErrorText(errno);
                ::close(fd);
            }
        }
        problem_ += (problem_.empty() ? "" : "; ") + failed;
    }
    problem_ = "cannot make sure that only one copy runs (" + problem_ + ")";
}

SingleInstance::~SingleInstance()
{
    notifier_.reset();
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(socketPath_.c_str());
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void SingleInstance::Listen()
{
    const std::string path = folder_ + kSocketName;
    sockaddr_un address{};
    if (!AddressOf(path, address)) {
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    // A socket left by a copy that was killed: this copy holds the lock, so
    // no other copy listens on it.
    ::unlink(path.c_str());
    // The folder is the user's alone; the socket is too.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.c_str(), 0600) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return;
    }
    listening_ = fd;
    socketPath_ = path;
}

bool SingleInstance::ListenForLaterStarts(std::function<void()> raise)
{
    if (listening_ < 0 || notifier_ != nullptr) {
        return false;
    }
    // Told at once of the later starts that are waiting already.
    notifier_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
        [fd = listening_, raise = std::move(raise)] { AnswerLaterStarts(fd, raise); });
    return true;
}

bool SingleInstance::AskRunningCopyToRaise() const
{
    if (outcome_ != Outcome::AnotherCopyRuns) {
        return false;
    }
    sockaddr_un address{};
    if (!AddressOf(folder_ + kSocketName, address)) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectMilliseconds);
    int fd = -1;
    bool connected = false;
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (connected) {
            break;
        }
        if (errno == EAGAIN) {
            // Its queue of later starts is full for now.
            int error = 0;
            socklen_t size = sizeof error;
            connected = WaitFor(fd, POLLOUT, kConnectMilliseconds)
                && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
            break;
        }
        // No socket yet, or the one a killed copy left: the copy that holds
        // the lock has not listened yet.
        const bool notYet = errno == ENOENT || errno == ECONNREFUSED;
        ::close(fd);
        if (!notYet || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string answer;
    while (connected && answer.find('\n') == std::string::npos && WaitFor(fd, POLLIN, kAnswerMilliseconds)) {
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer == kAnswer;
}

} // namespace lumostake
