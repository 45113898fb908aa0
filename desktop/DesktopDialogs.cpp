// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopDialogs.h"

#include "data/OutputFile.h"
#include "desktop/DesktopWindow.h"
#include "desktop/DialogBuilder.h"
#include "desktop/ImportDialog.h"
#include "desktop/PictureOut.h"
#include "desktop/Zoom.h"
#include "resources/Resources.h"
#include "views/Catalogue.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace lumostake {

namespace {

// The top-left corner of the window's client area on the screen (without a
// window, the screen's).
QPoint ClientOrigin(DesktopWindow* owner)
{
    // Mapped from the client widget itself, so the window's frame and menu bar do not shift the
    // origin.
    return owner != nullptr ? owner->client().mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

// A file dialog or the import's preview over the client area of its owner,
// inside it as the help dialogs stand, whatever the window manager does with
// a window that asks for no place; in the windows' font and grown as they
// are at the zoom.
void PlaceOverClient(QWidget& dialog, DesktopWindow* owner, qreal zoom)
{
    dialog.setFont(ZoomedFont(zoom));
    // Size and offset grow by the same factor: at zoom 1.5 the dialog is 900 x 600 and stands 29
    // right of the client origin (28.5 rounded) and 30 below it.
    dialog.resize(QSize(600, 400) * zoom);
    dialog.move(ClientOrigin(owner) + QPoint(19, 20) * zoom);
}

} // namespace

void RunResourceDialog(const DialogResource& dialog, DesktopWindow* owner, qreal zoom)
{
    // The box lives until its modal loop returns; this function then deletes it.
    std::unique_ptr<QDialog> box = BuildDialog(dialog, owner, ClientOrigin(owner), zoom);
    box->exec();
}

std::optional<std::string> RunFileDialog(
    DesktopWindow* owner, const FileDialogResource& dialog, bool save, qreal zoom, QString& lastFolder)
{
    // The length is passed along because a string_view need not end in a zero byte.
    const auto text
        = [](std::string_view t) { return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())); };
    QFileDialog chooser(owner, text(dialog.caption));
    chooser.setObjectName(QStringLiteral("dialog-") + text(dialog.name));
    // The toolkit's own dialog, the same on every desktop.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Qt takes the patterns from inside the brackets, so a kind "Text" with patterns "*.csv"
    // becomes "Text (*.csv)". The resource's own filter comes first and is therefore the one
    // selected at the start.
    chooser.setNameFilters({text(dialog.fileKind) + QStringLiteral(" (") + text(dialog.patterns) + QLatin1Char(')'),
        QStringLiteral("All files (*)")});
    chooser.setDirectory(lastFolder.isEmpty() ? QDir::homePath() : lastFolder);
    // Saving accepts a name that does not exist yet and adds the suffix to one typed without any,
    // so "history" becomes "history.csv". Opening accepts only a file that is there.
    if (save) {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setFileMode(QFileDialog::AnyFile);
        chooser.setDefaultSuffix(QStringLiteral("csv"));
        chooser.selectFile(text(dialog.suggestedName));
    } else {
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setFileMode(QFileDialog::ExistingFile);
    }
    PlaceOverClient(chooser, owner, zoom);
    // A cancelled dialog leaves lastFolder as it was.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = chooser.selectedFiles().first();
    // Opening and saving share this folder through the caller's variable. It changes as soon as a
    // file is accepted, even if reading or writing that file fails later.
    lastFolder = QFileInfo(chosen).absolutePath();
    // Encoded as the file system names files, since the result goes to code that works with byte
    // strings rather than QString.
    return QFile::encodeName(chosen).toStdString();
}

void SavePictureAs(
    const QImage& picture, const QString& suggestedName, DesktopWindow* owner, qreal zoom, const OutputRules& rules)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt may return no pictures folder, or name one that was never created.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    // A path that includes a file name makes the dialog open in its folder with that name already
    // filled in.
    QFileDialog dialog(owner, QStringLiteral("Save Picture As"), QDir(folder).filePath(suggestedName),
        QStringLiteral("PNG images (*.png)"));
    dialog.setObjectName(QStringLiteral("save-picture-dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PlaceOverClient(dialog, owner, zoom);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().first();
    // WritePicture returns a reason only when it fails, so a successful save shows no message.
    if (const std::optional<std::string> problem
        = WritePicture(picture, QFile::encodeName(path).toStdString(), rules)) {
        // The message box takes over the file dialog's title, so the user sees which action
        // failed; its object name stays empty.
        Tell(owner, zoom, QMessageBox::Warning,
            QStringLiteral("The picture was not saved: ") + QString::fromStdString(*problem), {}, dialog.windowTitle());
    }
}

bool RunImportPreview(ImportPreview& preview, DesktopWindow* owner, qreal zoom)
{
    ImportDialog dialog(preview, owner);
    PlaceOverClient(dialog, owner, zoom);
    // Closing the preview counts as declining, just like cancelling it.
    return dialog.exec() == QDialog::Accepted;
}

void Tell(DesktopWindow* owner, qreal zoom, QMessageBox::Icon icon, const QString& text, const QString& name,
    const QString& caption)
{
    const std::string_view mainCaption = AllWindows().Of(WindowKind::Main).caption;
    // An empty caption selects the main window's, whichever window the message stands over.
    QMessageBox box(icon,
        caption.isEmpty() ? QString::fromLatin1(mainCaption.data(), static_cast<qsizetype>(mainCaption.size()))
                          : caption,
        text, QMessageBox::Ok, owner);
    box.setObjectName(name);
    box.setFont(ZoomedFont(zoom));
    box.exec();
}

void Warn(DesktopWindow* owner, qreal zoom, const QString& text)
{
    // With no caption passed, Tell falls back to the main window's.
    Tell(owner, zoom, QMessageBox::Warning, text, QStringLiteral("warning"));
}

} // namespace lumostake
