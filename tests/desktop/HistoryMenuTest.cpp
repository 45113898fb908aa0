// SPDX-License-Identifier: GPL-3.0-or-later
// The "History" menu: the import with its file dialog and preview, the
// export, and the files that no output may replace.

#include "tests/desktop/DesktopTestSupport.h"

#include "app/StoreAccess.h"
#include "data/HistoryCsv.h"
#include "data/HistoryFile.h"
#include "resources/Resources.h"
#include "support/Histories.h"
#include "support/Kinds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace lumostake {
namespace {

// Runs action; each modal widget that opens while it runs goes, in turn, to
// the next step, which looks at it and closes it.
using ModalStep = std::function<void(QWidget& modal)>;
void WithModals(const std::function<void()>& action, std::vector<ModalStep> steps)
{
    std::size_t next = 0;
    // A window once handled stays so while it is still there: the file
    // dialog is the modal window again for a moment after the question it
    // asked was answered.
    std::vector<QPointer<QWidget>> handled;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || next >= steps.size() || !modal->isVisible()
            || std::find(handled.begin(), handled.end(), modal) != handled.end()) {
            return;
        }
        handled.emplace_back(modal);
        // From a call of its own: a step whose closing opens a modal box in
        // turn (the question whether to replace a file) must not hold up
        // this timer.
        QTimer::singleShot(0, modal, [&steps, modal, step = next++] { steps[step](*modal); });
    });
    timer.start();
    action();
    EXPECT_EQ(next, steps.size()) << "fewer modal windows opened than expected";
}

// A file dialog step: it is the dialog named, and the user chooses path in
// it (nothing: cancels it).
ModalStep InFileDialog(const QString& name, const std::optional<QString>& path, QString* suggested = nullptr)
{
    return [name, path, suggested](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.objectName().toStdString();
        EXPECT_EQ(dialog->objectName(), name);
        if (suggested != nullptr) {
            const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            *suggested = edit != nullptr ? edit->text() : QString();
        }
        if (!path) {
            dialog->reject();
            return;
        }
        // As the user types it: the dialog does not fill in a name while
        // its name field has the focus.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(*path);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// What the preview showed, and the user's way through it.
struct PreviewSeen {
    QString file;
    QString summary;
    QString verdict;
    QString problems;
    bool importEnabled = false;
};
ModalStep InPreview(PreviewSeen& seen, const std::function<void(QDialog&)>& act, bool import)
{
    return [&seen, act, import](QWidget& modal) {
        auto* dialog = qobject_cast<QDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), QStringLiteral("dialog-ImportPreview"));
        if (act) {
            act(*dialog);
        }
        const auto text = [dialog](const char* name) {
            const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            return label != nullptr ? label->text() : QString();
        };
        seen.file = text("import-file");
        seen.summary = text("import-summary");
        seen.verdict = text("import-verdict");
        const auto* problems = dialog->findChild<QPlainTextEdit*>(QStringLiteral("import-problems"));
        seen.problems = problems != nullptr && problems->isVisibleTo(dialog) ? problems->toPlainText() : QString();
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("import-ok"));
        ASSERT_NE(ok, nullptr);
        seen.importEnabled = ok->isEnabled();
        if (import) {
            ok->click();
        } else {
            dialog->reject();
        }
    };
}

// The file dialog asks whether to replace a file that is there: yes.
ModalStep ReplaceIt()
{
    return [](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.objectName().toStdString();
        ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
        box->button(QMessageBox::Yes)->click();
    };
}

// A message box step: its text is noted and the box closed.
ModalStep InMessageBox(QString& text)
{
    return [&text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << modal.objectName().toStdString();
        text = box->text();
        box->accept();
    };
}

// The desktop program with its store in a folder of the test's own.
class HistoryMenuTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        writer_ = [this](const DrawHistory& history) { return opened_.store.Save(history); };
        host_->SetStorePath(storePath_);
    }
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const std::string& text) const
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return File(name);
    }
    static std::string Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir_;
    std::string storePath_ = dir_.filePath(QStringLiteral("history.bin")).toStdString();
    OpenedHistory opened_ = OpenUserHistory(storePath_, BuiltinHistoryBytes());
};

const std::string kNextTwoDraws = "1997-02-27,1,2,3,4,5,6\n28.02.1997;31;32;33;34;35;36\n";

TEST_F(HistoryMenuTest, ImportChoosesAFilePreviewsItAndSavesEveryDrawAtOnce)
{
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString stored;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(stored)});
    // The user is told what was stored; the first save made the store, so
    // no history before it was kept.
    EXPECT_EQ(stored, QStringLiteral("2 draws added, the history now ends on 1997-02-28."));
    EXPECT_EQ(seen.file, QStringLiteral("From: ") + draws);
    EXPECT_EQ(seen.summary, QStringLiteral("2 draws from 1997-02-27 to 1997-02-28: 2 new, 0 unchanged, 0 corrected"));
    EXPECT_EQ(seen.verdict, QStringLiteral("No problems: the draws are ready to be imported."));
    EXPECT_EQ(seen.problems, QString());
    EXPECT_TRUE(seen.importEnabled);

    const HistoryLoad load = LoadHistoryFile(storePath_);
    ASSERT_EQ(load.status, HistoryLoad::Status::Loaded) << load.reason;
    EXPECT_EQ(load.history.drawCount(), 2217);
    EXPECT_EQ(load.history.HistoryDraw(2216), (DrawRecord{{31, 32, 33, 34, 35, 36}}));
    EXPECT_EQ(state().drawCount(), 2217);
    EXPECT_EQ(state().activeKind, Kind(0));
    EXPECT_TRUE(MainAboutAndHelpEnabled(true));

    // The views see the new draws: the entry's date window starts on the
    // newest one, and its "1 Draw Ahead" reaches the next new draw.
    Press(0, 1006);
    EXPECT_EQ(state().selectedDraw, 2216);
    Press(7, 1025);
    EXPECT_EQ(state().selectionBound, 183);
    EXPECT_EQ(state().selectedDraw, 2217);
}

// A file with problems lists them and cannot be imported; allowing
// corrections and choosing the form of the dates check it again.
TEST_F(HistoryMenuTest, ThePreviewListsTheProblemsAndTheChoicesCheckTheFileAgain)
{
    const QString draws = Write("draws.csv", "26/02/1997,1,2,3,4,5,6\n27/02/1997,7,8,9,10,11,12\n");
    PreviewSeen first;
    PreviewSeen second;
    const auto choose = [](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("import-dates"))->setCurrentIndex(2); // dmy
        dialog.findChild<QCheckBox*>(QStringLiteral("import-corrections"))->setChecked(true);
    };
    for (PreviewSeen* seen : {&first, &second}) {
        WithModals([this] { Choose(0, 1201); },
            {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws),
                InPreview(*seen, seen == &second ? std::function<void(QDialog&)>(choose) : nullptr, false)});
    }
    EXPECT_EQ(first.verdict, QStringLiteral("2 problems: nothing can be imported until they are mended in the file."));
    EXPECT_EQ(first.problems,
        QStringLiteral("line 1: \"26/02/1997\" is not a date: there is no month 26 (dates with \"/\" are read month "
                       "first; choose the date format dmy for day first): 26/02/1997,1,2,3,4,5,6\n"
                       "line 2: \"27/02/1997\" is not a date: there is no month 27 (dates with \"/\" are read month "
                       "first; choose the date format dmy for day first): 27/02/1997,7,8,9,10,11,12"));
    EXPECT_FALSE(first.importEnabled);
    EXPECT_EQ(second.verdict, QStringLiteral("No problems: the draws are ready to be imported."));
    EXPECT_EQ(second.summary, QStringLiteral("2 draws from 1997-02-26 to 1997-02-27: 1 new, 0 unchanged, 1 corrected"));
    EXPECT_TRUE(second.importEnabled);
    // Both previews were cancelled.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(storePath_)));
    EXPECT_EQ(state().drawCount(), 2215);
}

TEST_F(HistoryMenuTest, ACancelledFileDialogReadsNothing)
{
    WithModals([this] { Choose(0, 1201); }, {InFileDialog(QStringLiteral("dialog-ImportDraws"), std::nullopt)});
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), std::nullopt)});
    EXPECT_EQ(state().drawCount(), 2215);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(storePath_)));
}

// A store that cannot be written: the user is told, and nothing changes.
TEST_F(HistoryMenuTest, AnImportWhoseSaveFailsSaysWhyAndChangesNothing)
{
    writer_ = [](const DrawHistory&) { return std::optional<std::string>("the disk is full"); };
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString message;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(message)});
    EXPECT_EQ(message, QStringLiteral("No draws were imported from ") + draws + QStringLiteral(": the disk is full"));
    EXPECT_EQ(state().drawCount(), 2215);
}

// An import that runs out of memory imports nothing, and the user is told
// so instead of the program ending.
TEST_F(HistoryMenuTest, AnImportOutOfMemorySaysSoAndChangesNothing)
{
    writer_ = [](const DrawHistory&) -> std::optional<std::string> { throw std::bad_alloc(); };
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString message;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(message)});
    EXPECT_EQ(message.toStdString(),
        "No draws were imported from " + draws.toStdString() + ": there is not enough memory to import it");
    EXPECT_EQ(state().drawCount(), 2215);
}

TEST_F(HistoryMenuTest, ExportSuggestsItsNameAndWritesTheWholeHistory)
{
    QString suggested;
    const QString out = File("out.csv");
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), out, &suggested)});
    EXPECT_EQ(suggested, QStringLiteral("lumostake-history.csv"));
    EXPECT_EQ(Read(out), ExportHistoryCsv(BuiltinHistory()));

    // After an import the export holds the new draws, and exported again the
    // file is replaced whole.
    const QString draws = Write("draws.csv", kNextTwoDraws);
    PreviewSeen seen;
    QString stored;
    WithModals([this] { Choose(0, 1201); },
        {InFileDialog(QStringLiteral("dialog-ImportDraws"), draws), InPreview(seen, nullptr, true),
            InMessageBox(stored)});
    QFile::remove(out);
    WithModals([this] { Choose(0, 1202); }, {InFileDialog(QStringLiteral("dialog-ExportHistory"), out)});
    EXPECT_EQ(Read(out), ExportHistoryCsv(state().history));
    EXPECT_EQ(Read(out).substr(Read(out).size() - 41), "2216,1997-02-28,Friday,31,32,33,34,35,36\n");
}

// Neither a picture nor an export replaces the store or one of the files
// kept beside it (by its name, through a symbolic link, as a hard link to
// it), and neither waits for a reader of a pipe: each is refused with its
// reason, and the file stays as it was.
TEST_F(HistoryMenuTest, NoOutputReplacesTheStoresFilesOrWaitsForAPipe)
{
    ASSERT_EQ(opened_.store.Save(BuiltinHistory()), std::nullopt);
    ASSERT_EQ(opened_.store.Save(BuiltinHistory()), std::nullopt); // the second one keeps a backup
    const std::string aside = storePath_ + ".invalid-20260101-000000";
    Write("history.bin.invalid-20260101-000000", "kept aside");
    ASSERT_EQ(::symlink((storePath_ + ".bak").c_str(), File("link.csv").toStdString().c_str()), 0);
    ASSERT_EQ(::link((storePath_ + ".bak").c_str(), File("hard.csv").toStdString().c_str()), 0);
    ASSERT_EQ(::mkfifo(File("pipe.csv").toStdString().c_str(), 0600), 0);
    const auto bytes = [](const std::string& path) { return Read(QString::fromStdString(path)); };
    std::map<std::string, std::string> before;
    for (const std::string& path : {storePath_, storePath_ + ".bak", storePath_ + ".lock", aside}) {
        before[path] = bytes(path);
    }
    const std::string backup = "the backup of the draw history store " + storePath_;
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {storePath_, "it is the draw history store itself"},
        {storePath_ + ".bak", "it is " + backup},
        {storePath_ + ".lock", "it is the lock of the draw history store " + storePath_},
        {storePath_ + ".new", "it is a file that a save of the draw history store " + storePath_ + " writes"},
        {aside, "it is an invalid draw history kept aside beside the store " + storePath_},
        {File("link.csv").toStdString(), "it is " + backup},
        {File("hard.csv").toStdString(), "it is " + backup},
        {File("pipe.csv").toStdString(), "it is a pipe, not a regular file"},
    };
    // A program that waits for the pipe's reader fails the test instead of
    // holding it.
    ::alarm(120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const bool exists = QFileInfo::exists(QString::fromStdString(c.path));
        for (const bool picture : {false, true}) {
            SCOPED_TRACE(picture ? "Save Picture As" : "Export History");
            QString message;
            std::vector<ModalStep> steps = {
                InFileDialog(picture ? QStringLiteral("save-picture-dialog") : QStringLiteral("dialog-ExportHistory"),
                    QString::fromStdString(c.path))};
            if (exists) {
                steps.push_back(ReplaceIt());
            }
            steps.push_back(InMessageBox(message));
            WithModals(
                [this, picture] {
                    if (picture) {
                        host_->SavePicture(Kind(0));
                    } else {
                        Choose(0, 1202);
                    }
                },
                steps);
            EXPECT_EQ(message.toStdString(),
                std::string(picture ? "The picture was not saved: " : "The history was not exported: ")
                    + "cannot write " + c.path + ": " + c.why);
        }
    }
    ::alarm(0);
    for (const auto& [path, was] : before) {
        EXPECT_TRUE(bytes(path) == was) << path;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(storePath_ + ".new")));
    EXPECT_TRUE(QFileInfo(File("link.csv")).isSymLink());
    EXPECT_TRUE(QFileInfo(File("pipe.csv")).isFile() == false);
}

// An export that cannot be written says why and leaves no file part way.
TEST_F(HistoryMenuTest, AnExportThatCannotBeWrittenSaysWhy)
{
    QString message;
    IgnoreFileSizeLimitSignal();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{4096, before.rlim_max};
    const QString out = File("out.csv");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    WithModals([this] { Choose(0, 1202); },
        {InFileDialog(QStringLiteral("dialog-ExportHistory"), out), InMessageBox(message)});
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The history was not exported: cannot write ") + out))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(": File too large"))) << message.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace lumostake
