#include "platform/ViewFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <cstdint>
#include <span>

namespace lumostake {

namespace embedded {
// Compiled in by the build from DejaVuSansMono.ttf (fonts-dejavu-core).
std::span<const std::uint8_t> ViewFontFile();
} // namespace embedded

namespace {

constexpr int kPixelSize = 10;

QFont LoadViewFont()
{
    const auto bytes = embedded::ViewFontFile();
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFont font(families.isEmpty() ? QStringLiteral("monospace") : families.first());
    font.setPixelSize(kPixelSize);
    font.setFixedPitch(true);
    font.setKerning(false);
    // Unhinted advances: exactly 0.6 of the size a character, the same on
    // every machine, so the date selector's 51-character line from x = 320
    // stays inside its frame at 632.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoFontMerging | QFont::PreferAntialias));
    return font;
}

} // namespace

const QFont& ViewFont()
{
    static const QFont font = LoadViewFont();
    return font;
}

} // namespace lumostake
