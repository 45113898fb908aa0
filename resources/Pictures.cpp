#include "resources/Resources.h"

namespace lumostake {

namespace embedded {
// Compiled in by the build from resources/BITMAP_1.png and resources/TL.png.
std::span<const std::uint8_t> Picture_BITMAP_1();
std::span<const std::uint8_t> Picture_TL();
} // namespace embedded

std::span<const std::uint8_t> PictureBytes(std::string_view name)
{
    if (name == "BITMAP_1") {
        return embedded::Picture_BITMAP_1();
    }
    if (name == "TL") {
        return embedded::Picture_TL();
    }
    return {};
}

} // namespace lumostake
