#pragma once

#include "app/ProgramState.h"
#include "app/WindowDescription.h"

#include <QImage>
#include <QString>

#include <optional>

namespace lumostake {

// The name a picture of the window is offered under: its caption, then the
// date the window stands on and the number it tests, where it has them,
// joined by " - ", with ".png"; characters a file name cannot hold become
// blanks.
QString PictureFileName(const WindowDescription& window, const ProgramState& state);

// Writes the image to the path as a PNG file, whole or not at all (written
// beside it and renamed over it); what went wrong, or nothing.
std::optional<QString> WritePicture(const QImage& image, const QString& path);

} // namespace lumostake
