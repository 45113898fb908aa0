/*
 * Decodes a resource picture on its first request and serves later requests from a map.
 */
#include "platform/Pictures.h"

#include "resources/Resources.h"

#include <QPixmap>

#include <map>
#include <string>

namespace lumostake {

const QImage& Picture(std::string_view name)
{
    // Map nodes stay put when others are added, so references already returned remain valid.
    static std::map<std::string, QImage, std::less<>> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        const auto bytes = PictureBytes(name);
        QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
        found = pictures.emplace(std::string(name), std::move(image)).first;
    }
    return found->second;
}

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(Picture("TL")));
}

} // namespace lumostake
