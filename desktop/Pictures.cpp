// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Pictures.h"

#include "resources/Resources.h"

#include <QPixmap>

#include <map>
#include <string>

namespace lumostake {

namespace {

// The picture's pixels as an image over them, without a copy.
QImage ImageOver(const PicturePixels& picture)
{
    if (picture.pixels.empty()) {
        return {};
    }
    // The image does not own these bytes, so they must outlive it and its shared copies. Rows are
    // width * 4 bytes apart, without padding.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
        static_cast<qsizetype>(picture.width) * 4, picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

} // namespace

const QImage& Picture(std::string_view name)
{
    // Map nodes do not move, so a returned reference stays good as later names are added. A null
    // image is kept under its name too.
    static std::map<std::string, QImage, std::less<>> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        found = pictures.emplace(std::string(name), ImageOver(PictureOf(name))).first;
    }
    return found->second;
}

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(Picture("TL")));
}

} // namespace lumostake
