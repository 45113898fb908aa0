// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ImportText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <fcntl.h>

namespace lumostake {

namespace {

// Leaves text empty, which tells a refusal apart from an empty file: that one has a text of no
// characters.
ImportText Refused(std::string problem)
{
    return ImportText{std::nullopt, std::move(problem)};
}

ImportText TooLarge(const std::string& shown)
{
    return Refused(shown + " is larger than 16 MiB, which no draw history is (as CSV it is at most about 1.5 MB)");
}

// Reads fd to its end, or to one byte past the limit; expected, the size of
// a regular file, is room made at once.
ImportText ReadToEnd(int fd, const std::string& shown, FileSystem& files, std::size_t expected = 0)
{
    std::string text;
    // Capped, so that a size that has grown since it was first looked at cannot reserve more than
    // an accepted file needs.
    text.reserve(std::min(expected, kImportTextLimit));
    std::array<std::uint8_t, 65536> buffer{};
    for (;;) {
        std::size_t done = 0;
        if (const int error = files.Read(fd, buffer.data(), buffer.size(), done); error != 0) {
            return Refused("cannot read " + shown + ": " + ErrorText(error));
        }
        if (done == 0) {
            return ImportText{std::move(text), {}};
        }
        // Checked before the append, so text never grows past the limit: exactly 16777216 bytes
        // pass, one more is refused. This also covers pipes, whose size is not known beforehand,
        // and files that grow while they are read.
        if (text.size() + done > kImportTextLimit) {
            return TooLarge(shown);
        }
        text.append(reinterpret_cast<const char*>(buffer.data()), done);
    }
}

} // namespace

ImportText ReadImportFile(const std::string& path, ImportSource source, FileSystem& files)
{
    struct stat info { };
    if (const int error = files.Stat(path, info); error != 0) {
        return Refused("cannot read " + path + ": " + ErrorText(error));
    }
    if (S_ISDIR(info.st_mode)) {
        return Refused("cannot read " + path + ": it is a folder");
    }
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && source == ImportSource::RegularFile) {
        return Refused("cannot read " + path + ": it is not a regular file");
    }
    // Spares opening a file already known to be too large; only a regular file's st_size tells how
    // much there is to read.
    if (regular && static_cast<std::uint64_t>(info.st_size) > kImportTextLimit) {
        return TooLarge(path);
    }
    // A regular file chosen here must not turn into a pipe that waits for a
    // writer between the look and the open.
    const int nonBlocking = source == ImportSource::RegularFile ? O_NONBLOCK : 0;
    int fd = -1;
    if (const int error = files.Open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC | nonBlocking, 0, fd); error != 0) {
        return Refused("cannot read " + path + ": " + ErrorText(error));
    }
    ImportText read;
    struct stat opened { };
    // The path may lead to another file by now, so the kind is checked again on the descriptor
    // that is really read.
    if (const int error = files.Fstat(fd, opened); error != 0) {
        read = Refused("cannot read " + path + ": " + ErrorText(error));
    } else if (source == ImportSource::RegularFile && !S_ISREG(opened.st_mode)) {
        read = Refused("cannot read " + path + ": it is not a regular file");
    } else {
        read = ReadToEnd(fd, path, files, S_ISREG(opened.st_mode) ? static_cast<std::size_t>(opened.st_size) : 0);
    }
    // Every outcome after a successful open passes here, so the descriptor is closed exactly once.
    files.Close(fd);
    return read;
}

ImportText ReadImportStream(int fd, const std::string& shown, FileSystem& files)
{
    return ReadToEnd(fd, shown, files);
}

} // namespace lumostake
