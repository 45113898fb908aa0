/*
 * Settles which copy of the program is the running one and lets a later copy ask it to come
 * forward. The constructor tries the folders in turn and stops at the first where flock gives an
 * answer, either way; that folder also holds the socket. The copy with the lock then listens
 * there, and a copy that found the lock taken connects to it.
 */
#include "platform/SingleInstance.h"

#include "data/FileSystem.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

namespace {

constexpr const char* kLockName = "/instance.lock";
constexpr const char* kSocketName = "/instance.socket";
constexpr const char* kAnswer = "raised\n";

bool Absolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Makes the folder for the user alone, or checks that it is one: a folder
// (not a link) of the user's that nobody else may enter. Why not, otherwise.
std::optional<std::string> PrepareFolder(const std::string& folder)
{
    // An existing folder is no failure here; the checks below decide whether it will do.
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
    // Mode 0755 leaves 055 under the mask and is narrowed to 0700; mode 0700 leaves 0 and needs no
    // chmod.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return "cannot keep others out of " + folder + ": " + ErrorText(errno);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> InstanceFolders()
{
    std::vector<std::string> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); Absolute(runtime)) {
        folders.push_back(std::string(runtime) + "/lumostake");
    }
    const char* temporary = std::getenv("TMPDIR");
    // The user id keeps users apart in a shared folder: id 1000 without TMPDIR gives
    // /tmp/lumostake-1000.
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
            // The lock belongs to the open file description, so O_CLOEXEC keeps a program started
            // from here from inheriting it and holding the lock on.
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                failed = "cannot open " + lock + ": " + ErrorText(errno);
            } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                outcome_ = Outcome::ThisCopy;
                folder_ = folder;
                // Must stay open: closing it would drop the lock.
                fd_ = fd;
                return;
            } else if (errno == EWOULDBLOCK) {
                ::close(fd);
                outcome_ = Outcome::AnotherCopyRuns;
                folder_ = folder;
                return;
            } else {
                // Built before the close, which may change errno.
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
    // Stops listening while the lock is still held, so the next holder does not meet this server.
    server_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool SingleInstance::ListenForLaterStarts(std::function<void()> raise)
{
    if (outcome_ != Outcome::ThisCopy) {
        return false;
    }
    const QString name = QString::fromStdString(folder_ + kSocketName);
    // A socket left by a copy that was killed: this copy holds the lock, so
    // no other copy listens on it.
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    // Has to be set before listen, which creates the socket with these access rights.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        server_.reset();
        return false;
    }
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, raise = std::move(raise)] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* later = server->nextPendingConnection()) {
            QObject::connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
            raise();
            later->write(kAnswer);
            // Closes only after the answer has been written out.
            later->disconnectFromServer();
        }
    });
    return true;
}

bool SingleInstance::AskRunningCopyToRaise() const
{
    if (outcome_ != Outcome::AnotherCopyRuns) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(folder_ + kSocketName));
    if (!socket.waitForConnected(2000)) {
        return false;
    }
    QByteArray answer;
    // The answer may come in pieces; each wait for more has its own 3 seconds.
    while (!answer.contains('\n') && socket.waitForReadyRead(3000)) {
        answer += socket.readAll();
    }
    return answer == kAnswer;
}

} // namespace lumostake
