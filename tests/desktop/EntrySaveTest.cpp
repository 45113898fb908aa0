// SPDX-License-Identifier: GPL-3.0-or-later
// The data entry's save into the store, and a save that fails.

#include "tests/desktop/DesktopTestSupport.h"

#include "app/StoreAccess.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"
#include "support/Kinds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <string>

namespace lumostake {
namespace {

TEST_F(DesktopTest, FailedSaveSaysWhyAndKeepsTheEntryOpen)
{
    // A writer returns the reason when it fails and nothing when it succeeds, so this one fails
    // every save without touching a disk.
    writer_ = [](const DrawHistory&) { return std::optional<std::string>("the disk is full"); };
    Press(0, 1006);
    Press(7, 1024);
    Press(7, 1023);
    ASSERT_EQ(state().activeKind, Kind(13));
    // The failed save reports itself in a modal box, so the press has to run inside the helper
    // that closes it.
    const ModalSeen seen = CloseModalWithEscape([this] { Press(13, 1000); });
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(seen.texts[0].endsWith(QStringLiteral("was not saved: the disk is full")))
        << seen.texts[0].toStdString();
    EXPECT_EQ(state().activeKind, Kind(13));
    // The state alone could still name the window after it was closed, so the host is asked for it
    // too.
    EXPECT_NE(host_->Window(Kind(13)), nullptr);
}

TEST_F(DesktopTest, SaveWritesTheUserStore)
{
    QTemporaryDir dir;
    // The folder is new and holds no store yet, so the history starts from the built-in bytes.
    OpenedHistory opened
        = OpenUserHistory(dir.filePath(QStringLiteral("history.bin")).toStdString(), BuiltinHistoryBytes());
    // The writer keeps a reference to opened, so every save has to happen while this test's body
    // runs.
    writer_ = [&opened](const DrawHistory& history) { return opened.store.Save(history); };
    Press(0, 1006);
    Press(7, 1024);
    Press(7, 1023);
    Press(13, 1000);
    EXPECT_EQ(state().activeKind, Kind(7));
    // Read back from the disk, not taken from the state, so it is the written file that is
    // checked.
    const HistoryLoad load = LoadHistoryFile(dir.filePath(QStringLiteral("history.bin")).toStdString());
    EXPECT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
}

// A save past the file-size limit: with the signal ignored, as the program
// has it, the write fails with its reason, nothing is left behind, and the
// entry window keeps the numbers for the next try.
TEST_F(DesktopTest, ASaveOverTheFileSizeLimitSaysWhyAndKeepsTheNumbers)
{
    // Must come before the limit is lowered: by default this signal ends the process, while
    // ignored it lets the write return an error.
    IgnoreFileSizeLimitSignal();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("history.bin")).toStdString();
    OpenedHistory opened = OpenUserHistory(path, BuiltinHistoryBytes());
    writer_ = [&opened](const DrawHistory& history) { return opened.store.Save(history); };
    Press(0, 1006); // row 182, history index 2214: 3 8 24 25 29 34
    Press(7, 1023);
    ASSERT_EQ(state().activeKind, Kind(13));
    QWidget& client = Window(13).client();
    for (const QPointF at : {QPointF(202, 236), QPointF(160, 236)}) { // 24 out, 17 in
        QMouseEvent press(
            QEvent::MouseButtonPress, at, client.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&client, &press);
    }

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit drops, to 4096 bytes. The hard limit stays, since an unprivileged
    // process could not raise it again afterwards.
    const rlimit small{4096, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ModalSeen seen = CloseModalWithEscape([this] { Press(13, 1000); });
    // Put back before the message is checked, so that a failed check cannot leave the small limit
    // to later tests.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(
        seen.texts[0].endsWith(QString::fromStdString("was not saved: cannot write " + path + ".new: File too large")))
        << seen.texts[0].toStdString();
    EXPECT_EQ(state().activeKind, Kind(13));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".new")));
    // The store did not exist before, and the failed save must not have made one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    // The same press with the old limit back and no new clicks: it can only save 17 in place of 24
    // if the window kept the numbers.
    Press(13, 1000);
    EXPECT_EQ(state().activeKind, Kind(7));
    const HistoryLoad load = LoadHistoryFile(path);
    ASSERT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
    EXPECT_EQ(load.history.HistoryDraw(2214), (DrawRecord{{3, 8, 17, 25, 29, 34}}));
    // How a signal is handled holds for the whole process, so the default is restored for the
    // tests that follow.
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace
} // namespace lumostake
