// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>
#include <string>

class QImage;

namespace lumostake {

class DesktopWindow;
class ImportPreview;
struct DialogResource;
struct FileDialogResource;
struct OutputRules;

// The dialogs that the desktop host shows over its windows, each run to its
// end: owner is the window it stands over (nullptr: none), zoom the windows'
// zoom (1, 1.5, 2, 3).

// A help or about dialog of the resources over the window's client area.
void RunResourceDialog(const DialogResource& dialog, DesktopWindow* owner, qreal zoom);
// The file the user chose in the file dialog over the window, or nothing;
// the dialog opens in lastFolder (the home folder while there is none),
// which becomes the folder of the file chosen.
std::optional<std::string> RunFileDialog(
    DesktopWindow* owner, const FileDialogResource& dialog, bool save, qreal zoom, QString& lastFolder);
// The picture saved as a PNG file that the user names (suggested: the name
// in the pictures folder, else in the home folder), by the rules; a picture
// that cannot be saved is told why.
void SavePictureAs(
    const QImage& picture, const QString& suggestedName, DesktopWindow* owner, qreal zoom, const OutputRules& rules);
// The import's preview over the window: true when the user imports.
bool RunImportPreview(ImportPreview& preview, DesktopWindow* owner, qreal zoom);
// A message over the window, in the program's font at the zoom: under the
// main window's caption unless another is given.
void Tell(DesktopWindow* owner, qreal zoom, QMessageBox::Icon icon, const QString& text, const QString& name = {},
    const QString& caption = {});
// A warning so told, in a box named "warning".
void Warn(DesktopWindow* owner, qreal zoom, const QString& text);

} // namespace lumostake
