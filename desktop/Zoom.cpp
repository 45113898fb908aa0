// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Zoom.h"

#include "data/FileSystem.h"
#include "raster/ClientImage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumostake {

namespace {

// Steps through a fixed list of zooms, works out the window size each one gives, and keeps the
// chosen one in a settings file between runs. Stepping and fitting count on kZooms being in
// ascending order. Loading and saving both check what kind of file is there before QSettings
// touches it. A load that fails falls back to the first zoom without a message, while a failed
// save probes the folder and the file for the system's reason.
const QString kZoomKey = QStringLiteral("zoom");

int Scaled(int pixels, int percent)
{
    // Adding 50 rounds to the nearest pixel: 25 at 150 % is 3750, then 3800 / 100 = 38.
    return (pixels * percent + 50) / 100;
}

QString SystemError(int error)
{
    return QString::fromStdString(ErrorText(error));
}

// Why the file may not be opened: it is there and no regular file (after
// its links). QSettings also opens a lock file beside it.
std::optional<QString> NotARegularFile(const QString& file)
{
    for (const QString& path : {file, file + QStringLiteral(".lock")}) {
        struct stat info { };
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            // A missing file is fine, as QSettings can create it; any other error means its kind
            // is unknown, so it is refused.
            if (errno != ENOENT) {
                return QStringLiteral("%1 cannot be examined: %2").arg(path, SystemError(errno));
            }
        } else if (S_ISDIR(info.st_mode)) {
            return path + QStringLiteral(" is a folder, not a file");
        } else if (!S_ISREG(info.st_mode)) {
            return path + QStringLiteral(" is not a regular file");
        }
    }
    return std::nullopt;
}

// The error of the system that refuses to write the file (0 when none is
// seen): in its folder, where the new file is made (and made first when it
// is missing), or of the file itself.
int WriteError(const QString& file)
{
    // For a link to an existing file, the folder to probe is the one that holds the target.
    const QFileInfo target(QFileInfo(file).exists() ? QFileInfo(file).canonicalFilePath() : file);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    // This makes one level only; a missing folder further up comes back as ENOENT.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    // mkstemp writes the name it chose over the X's, so the same buffer serves for the unlink.
    QByteArray probe = folder + "/.lumostake.conf-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    ::unlink(probe.constData());
    // Opened without O_TRUNC, so the probe leaves the settings as they are.
    const int existing = ::open(QFile::encodeName(target.filePath()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (existing < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    ::close(existing);
    return 0;
}

QString WriteProblem(const QString& file)
{
    const int error = WriteError(file);
    // The probe runs after the failed save and may find nothing wrong, in which case the message
    // gives no cause.
    return error != 0 ? QStringLiteral("%1 cannot be written: %2").arg(file, SystemError(error))
                      : file + QStringLiteral(" cannot be written");
}

} // namespace

int ZoomIn(int percent)
{
    // The first zoom above percent: 100 and 120 both give 150, and 300 stays.
    const auto next = std::upper_bound(kZooms.begin(), kZooms.end(), percent);
    return next == kZooms.end() ? kZooms.back() : *next;
}

int ZoomOut(int percent)
{
    // The zoom before the first one not below percent: 200 and 170 both give 150, and 400 gives
    // 300.
    const auto next = std::lower_bound(kZooms.begin(), kZooms.end(), percent);
    return next == kZooms.begin() ? kZooms.front() : *(next - 1);
}

QSize WindowSizeAt(int percent, int menuBar, QSize frame)
{
    return QSize(Scaled(kClientWidth, percent), Scaled(kClientHeight, percent) + Scaled(menuBar, percent)) + frame;
}

int ZoomThatFits(int percent, int menuBar, QSize frame, QSize area)
{
    // The smallest zoom is the answer even when it does not fit. Later fits replace earlier ones,
    // so the largest remains.
    int fits = kZooms.front();
    for (int zoom : kZooms) {
        const QSize size = WindowSizeAt(zoom, menuBar, frame);
        if (zoom <= percent && size.width() <= area.width() && size.height() <= area.height()) {
            fits = zoom;
        }
    }
    return fits;
}

QFont ZoomedFont(qreal zoom)
{
    QFont font = QApplication::font();
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * zoom);
    } else {
        font.setPixelSize(qRound(font.pixelSize() * zoom));
    }
    return font;
}

QString ZoomSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/lumostake/lumostake.conf");
}

int LoadZoom(const QString& file)
{
    if (NotARegularFile(file)) {
        return kZooms.front();
    }
    const QSettings settings(file, QSettings::IniFormat);
    bool number = false;
    const int percent = settings.value(kZoomKey).toInt(&number);
    // A missing key or text that is no number clears the flag, and a number outside the list, such
    // as 120, is turned down too.
    return number && std::find(kZooms.begin(), kZooms.end(), percent) != kZooms.end() ? percent : kZooms.front();
}

std::optional<QString> SaveZoom(const QString& file, int percent)
{
    if (std::optional<QString> refused = NotARegularFile(file)) {
        return refused;
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kZoomKey, percent);
    // Writes now rather than later, so that status() below can report a failed write.
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::FormatError:
        return file + QStringLiteral(" cannot be read as settings");
    case QSettings::AccessError:
        break;
    }
    return WriteProblem(file);
}

} // namespace lumostake
