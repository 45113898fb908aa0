// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramState.h"
#include "app/WindowDescription.h"
#include "data/OutputFile.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>

namespace lumostake {

// The name a picture of the window is offered under: its caption, then the
// date the window stands on and the number it tests, where it has them,
// joined by " - ", with ".png"; characters a file name cannot hold become
// blanks.
QString PictureFileName(const WindowDescription& window, const ProgramState& state);

// Writes the image to the path as a PNG file by the rules of every output
// (data/OutputFile.h): whole or not at all, written beside it and
// renamed over it, never over the store or one of its companions; what went
// wrong, or nothing.
std::optional<std::string> WritePicture(const QImage& image, const std::string& path, const OutputRules& rules);

} // namespace lumostake
