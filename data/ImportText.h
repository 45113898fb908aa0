// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/FileSystem.h"

#include <cstddef>
#include <optional>
#include <string>

namespace lumostake {

// The text of a file of draws to import, read whole before it is checked.
// The CSV form of the fullest history a store can hold (32,763 draws) is
// about 1.5 MB, so a file of more than 16 MiB is no draw history: it is
// refused without being read past the limit.
inline constexpr std::size_t kImportTextLimit = std::size_t{16} << 20;

struct ImportText {
    // Empty when problem says why the text could not be had.
    std::optional<std::string> text;
    std::string problem;
};

// Which files a path may name: a regular file (what the desktop program's
// file dialog offers; nothing there ever waits for a writer), or also a pipe
// or a device that is read to its end (the headless tool reads /dev/stdin or
// a shell's process substitution so).
enum class ImportSource { RegularFile, AnyFile };

// Reads the file that path names (a symbolic link is followed). A folder is
// refused, and so is anything but a regular file unless source allows it.
ImportText ReadImportFile(const std::string& path, ImportSource source, FileSystem& files = SystemFiles());

// Reads what the open descriptor gives to its end (standard input); shown
// names it in the messages ("standard input"). The descriptor stays open.
ImportText ReadImportStream(int fd, const std::string& shown, FileSystem& files = SystemFiles());

} // namespace lumostake
