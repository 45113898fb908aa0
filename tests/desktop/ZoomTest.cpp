// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the windows: its steps, the zooms a screen holds, and the
// settings file that keeps it.

#include "tests/desktop/DesktopTestSupport.h"

#include "desktop/Zoom.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>

namespace lumostake {
namespace {

TEST(ZoomTest, StepsFitsAndIsKept)
{
    struct Step {
        int from = 0;
        int in = 0;
        int out = 0;
    };
    for (const Step& step : {Step{100, 150, 100}, Step{150, 200, 100}, Step{200, 300, 150}, Step{300, 300, 200},
             Step{125, 150, 100}, Step{50, 100, 100}}) {
        EXPECT_EQ(ZoomIn(step.from), step.in) << step.from;
        EXPECT_EQ(ZoomOut(step.from), step.out) << step.from;
    }
    // A window with a 19-pixel menu bar and a frame adding 2 x 21 pixels.
    struct Screen {
        QSize area;
        int fits = 0;
    };
    for (const Screen& screen : {Screen{{1920, 1080}, 200}, Screen{{2560, 1440}, 300}, Screen{{1280, 1024}, 200},
             Screen{{1024, 768}, 150}, Screen{{800, 600}, 100}, Screen{{640, 480}, 100}}) {
        EXPECT_EQ(ZoomThatFits(300, 19, QSize(2, 21), screen.area), screen.fits) << screen.area.width();
    }
    EXPECT_EQ(ZoomThatFits(150, 19, QSize(2, 21), QSize(2560, 1440)), 150);
    EXPECT_EQ(WindowSizeAt(200, 19, QSize(2, 21)), QSize(1278, 880 + 38 + 21));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zoom.conf"));
    EXPECT_EQ(LoadZoom(file), 100);
    EXPECT_FALSE(SaveZoom(file, 200).has_value());
    EXPECT_EQ(LoadZoom(file), 200);
    for (const char* kept : {"125", "zoom", "-1", "3000"}) {
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("zoom"), QString::fromLatin1(kept));
        EXPECT_EQ(LoadZoom(file), 100) << kept;
    }
}

// While it lives, this thread obeys the permissions of files as any user
// does, also as root: the capabilities that override them are out of its
// effective set (and back in it afterwards).
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (::syscall(SYS_capget, &header_, saved_.data()) != 0) {
            return;
        }
        auto lowered = saved_;
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered.data()) == 0;
    }
    ~PermissionsBind()
    {
        if (lowered_) {
            (void)::syscall(SYS_capset, &header_, saved_.data());
        }
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> saved_{};
    bool lowered_ = false;
};

// The settings are read and written only when they are a regular file, a
// link to one, or absent; anything else is neither opened nor replaced, and
// a write that fails says why.
TEST(ZoomTest, SettingsAreKeptOnlyInARegularFile)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto encoded = [](const QString& name) { return QFile::encodeName(name).toStdString(); };
    // Why the zoom was not kept, as the test prints it; empty when it was.
    const auto save
        = [](const QString& file, int percent) { return SaveZoom(file, percent).value_or(QString()).toStdString(); };
    struct stat info { };
    const auto kindOf
        = [&](const QString& name) { return ::lstat(encoded(name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0; };

    // A link to a regular file elsewhere: followed; the link stays a link.
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(QFile::link(path("elsewhere/real.conf"), path("linked.conf")));
    EXPECT_EQ(save(path("linked.conf"), 150), "");
    EXPECT_EQ(LoadZoom(path("linked.conf")), 150);
    EXPECT_EQ(LoadZoom(path("elsewhere/real.conf")), 150);
    EXPECT_EQ(kindOf(path("linked.conf")), S_IFLNK);
    // Absent, in a folder that is not there yet.
    EXPECT_EQ(save(path("new/lumostake.conf"), 300), "");
    EXPECT_EQ(LoadZoom(path("new/lumostake.conf")), 300);

    // A FIFO (opened, it would wait for a writer), a device behind a link (a
    // node of our own like /dev/null where this process may make one), a
    // folder, the lock file beside the settings as a FIFO.
    ASSERT_EQ(::mkfifo(encoded(path("fifo.conf")).c_str(), 0600), 0);
    QString device = path("null");
    if (::mknod(encoded(device).c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        device = QStringLiteral("/dev/null");
    }
    ASSERT_TRUE(QFile::link(device, path("device.conf")));
    ASSERT_TRUE(QDir().mkpath(path("folder.conf")));
    ASSERT_EQ(::mkfifo(encoded(path("locked.conf.lock")).c_str(), 0600), 0);
    struct Refused {
        const char* name;
        QString problem;
        mode_t stays;
    };
    for (const Refused& c : {Refused{"fifo.conf", path("fifo.conf") + " is not a regular file", S_IFIFO},
             Refused{"device.conf", path("device.conf") + " is not a regular file", S_IFLNK},
             Refused{"folder.conf", path("folder.conf") + " is a folder, not a file", S_IFDIR},
             Refused{"locked.conf", path("locked.conf.lock") + " is not a regular file", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadZoom(path(c.name)), 100);
        EXPECT_EQ(save(path(c.name), 150), c.problem.toStdString());
        EXPECT_EQ(kindOf(path(c.name)), c.stays);
    }
    EXPECT_EQ(kindOf(device), S_IFCHR);
    EXPECT_EQ(kindOf(path("locked.conf.lock")), S_IFIFO);

    // A read-only folder, and a read-only file in a folder that may be
    // written (as a user, for whom the file's mode holds).
    ASSERT_TRUE(QDir().mkpath(path("read-only")));
    ASSERT_TRUE(QDir().mkpath(path("file-read-only")));
    ASSERT_EQ(save(path("file-read-only/lumostake.conf"), 200), "");
    ASSERT_EQ(::chmod(encoded(path("file-read-only/lumostake.conf")).c_str(), 0444), 0);
    ASSERT_EQ(::chmod(encoded(path("read-only")).c_str(), 0555), 0);
    {
        const PermissionsBind bind;
        EXPECT_EQ(save(path("read-only/lumostake.conf"), 150),
            (path("read-only/lumostake.conf") + " cannot be written: Permission denied").toStdString());
        if (::geteuid() != 0) {
            EXPECT_EQ(save(path("file-read-only/lumostake.conf"), 150),
                (path("file-read-only/lumostake.conf") + " cannot be written: Permission denied").toStdString());
            // (The file as it is on the disk: QSettings keeps what it could
            // not write for the next QSettings of the file in the process.)
            QFile kept(path("file-read-only/lumostake.conf"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_TRUE(kept.readAll().contains("zoom=200"));
        }
    }
    ASSERT_EQ(::chmod(encoded(path("read-only")).c_str(), 0755), 0);
    EXPECT_EQ(QDir(path("read-only")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The offscreen screen (800 x 800) holds the windows at 100 % only: no
// other zoom is offered, and the keys leave it.
TEST_F(DesktopTest, ZoomsThatDoNotFitAreNotOffered)
{
    EXPECT_EQ(host_->zoom(), 100);
    EXPECT_TRUE(host_->ZoomOffered(100));
    for (int zoom : {150, 200, 300}) {
        EXPECT_FALSE(host_->ZoomOffered(zoom)) << zoom;
    }
    host_->SetZoom(200);
    EXPECT_EQ(host_->zoom(), 100);
    EXPECT_EQ(Window(0).client().size(), QSize(638, 440));
}

} // namespace
} // namespace lumostake
