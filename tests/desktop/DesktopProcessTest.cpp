// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program run as a process: one copy at a time, the answer to a
// later start, the start without a display.

#include "tests/desktop/DesktopTestSupport.h"

#include "desktop/SingleInstance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

namespace lumostake {
namespace {

// The desktop program run as a process, with its own user folders.
class DesktopProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("config")));
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Its own data, configuration, cache, runtime and temporary folders.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        env.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    std::unique_ptr<QProcess> Start(const QProcessEnvironment& env, const QStringList& arguments = {}) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        // As from a fresh shell, whatever this test program set.
        process->setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        process->start(QStringLiteral(LUMOSTAKE_DESKTOP), arguments);
        EXPECT_TRUE(process->waitForStarted(60000));
        return process;
    }
    // The lock in the runtime folder; in the user's cache, which stands in
    // when the runtime folder cannot be used; and in the temporary folder
    // when neither can.
    QString LockPath() const { return Path("runtime/lumostake/instance.lock"); }
    QString CacheFolder() const { return Path("cache/lumostake/runtime-") + QSysInfo::machineHostName(); }
    QString TemporaryFolder() const { return Path("tmp") + QStringLiteral("/lumostake-%1").arg(::getuid()); }
    // Another process holds the single-instance lock.
    bool LockHeld(const QString& path) const
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }
    // Waits until the running process holds the lock; false when it ended first.
    bool WaitForLock(QProcess& process, const QString& path = {}) const
    {
        for (int i = 0; i < 3000; ++i) {
            if (LockHeld(path.isEmpty() ? LockPath() : path)) {
                return true;
            }
            if (process.state() == QProcess::NotRunning || process.waitForFinished(20)) {
                return false;
            }
        }
        return false;
    }
    // What the running copy answers a later start, once it listens for one
    // (its main window is up then).
    QByteArray AskToRaise() const
    {
        QByteArray answer;
        for (int i = 0; i < 500 && answer.isEmpty(); ++i) {
            QLocalSocket later;
            later.connectToServer(Path("runtime/lumostake/instance.socket"));
            if (later.waitForConnected(1000)) {
                while (!answer.contains('\n') && later.waitForReadyRead(3000)) {
                    answer += later.readAll();
                }
            } else {
                QThread::msleep(20);
            }
        }
        return answer;
    }
    static void Stop(QProcess& process)
    {
        process.kill();
        process.waitForFinished(60000);
    }

    QTemporaryDir dir_;
};

TEST_F(DesktopProcessTest, SecondCopyEndsAtOnceWhileTheFirstRuns)
{
    const auto first = Start(Environment());
    ASSERT_TRUE(WaitForLock(*first)) << first->readAllStandardError().toStdString();

    const auto second = Start(Environment());
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

TEST_F(DesktopProcessTest, LockOfAKilledRunDoesNotStopTheNextStart)
{
    const auto killed = Start(Environment());
    ASSERT_TRUE(WaitForLock(*killed));
    Stop(*killed);
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFile::exists(LockPath()));

    const auto next = Start(Environment());
    ASSERT_TRUE(WaitForLock(*next)) << next->readAllStandardError().toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    // And it is the one copy now.
    const auto another = Start(Environment());
    ASSERT_TRUE(another->waitForFinished(60000));
    EXPECT_EQ(another->exitCode(), 0);
    EXPECT_EQ(next->state(), QProcess::Running);
    Stop(*next);
}

// The lock does not depend on the data folder: with a file in its place one
// copy still runs alone.
TEST_F(DesktopProcessTest, OneCopyAlsoWhenTheDataFolderCannotBeUsed)
{
    QFile file(Path("data-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path("data-file"));
    const auto first = Start(env);
    ASSERT_TRUE(WaitForLock(*first)) << first->readAllStandardError().toStdString();
    const auto second = Start(env);
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

// Where the lock cannot be had (a folder named like the lock, no runtime
// folder, another user's folder or a link in the place of the folder, which
// another user may have made first in the temporary folder), it moves to
// the next place, for the user alone, and still only one copy runs.
TEST_F(DesktopProcessTest, ALockThatCannotBeTakenMovesToTheNextPlace)
{
    struct Case {
        const char* what;
        bool runtime;
        // What stands in the places before it.
        std::vector<QString> taken;
        QString folder;
    };
    ASSERT_TRUE(QDir().mkpath(Path("someone-else")));
    const Case cases[] = {
        {"a folder as the runtime lock", true, {LockPath()}, CacheFolder()},
        {"no runtime folder, the temporary one taken first", false, {TemporaryFolder()}, CacheFolder()},
        {"neither the runtime folder nor the cache", true, {LockPath(), CacheFolder()}, TemporaryFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("runtime")).removeRecursively();
        QDir(Path("cache")).removeRecursively();
        QDir(Path("tmp")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Path("tmp")));
        ASSERT_TRUE(QDir().mkpath(Path("runtime")));
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& taken : c.taken) {
            if (taken.endsWith(QStringLiteral("instance.lock"))) {
                ASSERT_TRUE(QDir().mkpath(taken));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(taken).absolutePath()));
                ASSERT_TRUE(QFile::link(Path("someone-else"), taken));
            }
        }
        QProcessEnvironment env = Environment();
        if (!c.runtime) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        }
        const auto first = Start(env);
        ASSERT_TRUE(WaitForLock(*first, c.folder + QStringLiteral("/instance.lock")))
            << first->readAllStandardError().toStdString();
        EXPECT_EQ(QFileInfo(c.folder).permissions()
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                    | QFile::ExeOther),
            QFile::Permissions());
        EXPECT_TRUE(QFileInfo(c.folder).isDir() && !QFileInfo(c.folder).isSymLink());
        const auto second = Start(env);
        ASSERT_TRUE(second->waitForFinished(60000));
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
        EXPECT_EQ(first->state(), QProcess::Running);
        Stop(*first);
        EXPECT_TRUE(QDir(Path("someone-else")).isEmpty());
    }
}

TEST_F(DesktopProcessTest, WithoutAnyLockItSaysSoAndEnds)
{
    QFile file(Path("not-a-folder"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("not-a-folder"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), Path("not-a-folder"));
    env.insert(QStringLiteral("TMPDIR"), Path("not-a-folder"));
    const auto process = Start(env);
    ASSERT_TRUE(process->waitForFinished(60000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 1);
    const QString folder = Path("not-a-folder");
    EXPECT_EQ(QString::fromLocal8Bit(process->readAllStandardError()),
        QStringLiteral("lumostake: cannot make sure that only one copy runs (cannot create %1/lumostake: Not a "
                       "directory; cannot create %1/lumostake/runtime-%3: Not a directory; cannot create "
                       "%1/lumostake-%2: Not a directory)\n")
            .arg(folder)
            .arg(::getuid())
            .arg(QSysInfo::machineHostName()));
}

// The running copy answers a later start on its local socket, also after a
// copy before it was killed and left its socket behind.
TEST_F(DesktopProcessTest, TheRunningCopyAnswersALaterStart)
{
    const auto killed = Start(Environment());
    ASSERT_TRUE(WaitForLock(*killed));
    Stop(*killed);
    const auto running = Start(Environment());
    ASSERT_TRUE(WaitForLock(*running));
    EXPECT_EQ(AskToRaise(), QByteArray("raised\n"));
    const QFileInfo socket(Path("runtime/lumostake/instance.socket"));
    EXPECT_EQ(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    Stop(*running);
}

// A copy that holds the lock but does not answer, stopped or busy: a later
// start says so, with its process id, and ends with 1.
TEST_F(DesktopProcessTest, ALaterStartSaysThatTheRunningCopyDoesNotAnswer)
{
    const auto ended = [](QProcess& later, qint64 process) {
        ASSERT_TRUE(later.waitForFinished(60000));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 1);
        EXPECT_EQ(QString::fromLocal8Bit(later.readAllStandardError()),
            QStringLiteral("lumostake: another copy of the program runs (process %1) but does not answer (it may be "
                           "stopped or busy)\n")
                .arg(process));
    };
    {
        SCOPED_TRACE("stopped");
        const auto stopped = Start(Environment());
        ASSERT_TRUE(WaitForLock(*stopped));
        ASSERT_EQ(AskToRaise(), QByteArray("raised\n"));
        ASSERT_EQ(::kill(static_cast<pid_t>(stopped->processId()), SIGSTOP), 0);
        const auto later = Start(Environment());
        ended(*later, stopped->processId());
        ::kill(static_cast<pid_t>(stopped->processId()), SIGCONT);
        Stop(*stopped);
    }
    {
        SCOPED_TRACE("busy");
        // This test holds the lock and listens, but runs no event loop
        // while the later start waits.
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
        SingleInstance busy;
        qputenv("XDG_RUNTIME_DIR", before);
        ASSERT_EQ(busy.outcome(), SingleInstance::Outcome::ThisCopy) << busy.problem();
        const auto later = Start(Environment());
        ended(*later, QCoreApplication::applicationPid());
    }
}

// A later start that comes while the running copy is still starting, before
// its event loop runs, waits for its answer.
TEST_F(DesktopProcessTest, ALaterStartWaitsForACopyThatIsStillStarting)
{
    EnsureApplication();
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
    SingleInstance starting;
    qputenv("XDG_RUNTIME_DIR", before);
    ASSERT_EQ(starting.outcome(), SingleInstance::Outcome::ThisCopy) << starting.problem();
    const auto later = Start(Environment());
    // Started, and asking by now.
    QThread::msleep(1500);
    ASSERT_EQ(later->state(), QProcess::Running);
    int asked = 0;
    ASSERT_TRUE(starting.ListenForLaterStarts([&asked] { ++asked; }));
    QEventLoop loop;
    QObject::connect(later.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (later->state() != QProcess::NotRunning) {
        loop.exec();
    }
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    EXPECT_EQ(asked, 1);
}

// A FIFO as the settings file holds neither the start (the main window and
// the answer to a later start come) nor the FIFO's place.
TEST_F(DesktopProcessTest, AFifoAsTheSettingsFileDoesNotHoldTheStart)
{
    ASSERT_TRUE(QDir().mkpath(Path("config/lumostake")));
    const QByteArray fifo = QFile::encodeName(Path("config/lumostake/lumostake.conf"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    EXPECT_EQ(AskToRaise(), QByteArray("raised\n"));
    const auto later = Start(Environment());
    ASSERT_TRUE(later->waitForFinished(60000));
    EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
    Stop(*process);
    struct stat info { };
    ASSERT_EQ(::lstat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A second start, the real program, asks the copy that holds the lock (this
// test) to come to the front, and ends with 0.
TEST_F(DesktopProcessTest, ASecondStartAsksTheRunningCopyToComeToTheFront)
{
    EnsureApplication();
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Path("runtime").toLocal8Bit());
    SingleInstance instance;
    qputenv("XDG_RUNTIME_DIR", before);
    ASSERT_EQ(instance.outcome(), SingleInstance::Outcome::ThisCopy) << instance.problem();
    EXPECT_EQ(instance.folder(), Path("runtime/lumostake").toStdString());
    int asked = 0;
    ASSERT_TRUE(instance.ListenForLaterStarts([&asked] { ++asked; }));

    const auto second = Start(Environment());
    QEventLoop loop;
    QObject::connect(second.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (second->state() != QProcess::NotRunning) {
        loop.exec();
    }
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(asked, 1);
}

// The running copy listens for later starts on plain system calls: no
// network library is loaded at start-up.
TEST_F(DesktopProcessTest, TheRunningCopyLoadsNoNetworkLibrary)
{
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Core")) << "not the maps expected";
    EXPECT_FALSE(mapped.contains("libQt6Network"));
    EXPECT_FALSE(mapped.contains("libproxy"));
    Stop(*process);
}

TEST_F(DesktopProcessTest, TheProgramIgnoresTheFileSizeSignal)
{
    const auto process = Start(Environment());
    ASSERT_TRUE(WaitForLock(*process)) << process->readAllStandardError().toStdString();
    QFile status(QStringLiteral("/proc/%1/status").arg(process->processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    quint64 ignored = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:")) {
            ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        }
    }
    EXPECT_NE(ignored & (quint64{1} << (SIGXFSZ - 1)), 0u);
    Stop(*process);
}

TEST_F(DesktopProcessTest, WithoutADisplayItSaysSoInOneLine)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> set;
    };
    const Case cases[] = {
        {"no display at all", {}},
        {"an X display that is not there", {{"DISPLAY", ":987"}, {"QT_QPA_PLATFORM", "xcb"}}},
        {"a Wayland display that is not there",
            {{"WAYLAND_DISPLAY", "lumostake-none"}, {"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = Environment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(QString::fromLatin1(name));
        }
        for (const auto& [name, value] : c.set) {
            env.insert(name, value);
        }
        const auto process = Start(env);
        ASSERT_TRUE(process->waitForFinished(60000)) << c.what;
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_NE(process->exitCode(), 0) << c.what;
        const QString error = QString::fromLocal8Bit(process->readAllStandardError());
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("no display"))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("lumostake-cli"))) << c.what << ": " << error.toStdString();
    }
}

TEST_F(DesktopProcessTest, BenchmarkStartEndsAfterTheFirstPaint)
{
    const auto process = Start(Environment(), {QStringLiteral("--quit-after-first-paint")});
    ASSERT_TRUE(process->waitForFinished(60000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    // The line the benchmark stops its clock at, and nothing else.
    EXPECT_EQ(process->readAllStandardOutput(), QByteArray("painted\n"));
}

} // namespace
} // namespace lumostake
