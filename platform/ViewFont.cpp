#include "platform/ViewFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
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

namespace {

// Draws one character white on black at the pen (in device pixels) of a
// scratch image and keeps the pixels it touched.
GlyphMask DrawGlyph(QChar c, qreal ratio, int ascent, int height, int position)
{
    // Room for any glyph of a 10-pixel font around the pen.
    const int cell = static_cast<int>(std::ceil(height * ratio));
    const int penX = 3 * cell;
    const int baseline = cell + static_cast<int>(std::ceil(ascent * ratio));
    QImage scratch(8 * cell, 3 * cell, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    scratch.setDevicePixelRatio(ratio);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(ViewFont());
        painter.setPen(Qt::white);
        painter.drawText(
            QPointF((penX + static_cast<double>(position) / ViewGlyphs::kPositions) / ratio, baseline / ratio),
            QString(c));
    }
    int left = scratch.width();
    int top = scratch.height();
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qGreen(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    GlyphMask mask;
    if (right <= left) {
        return mask;
    }
    mask.left = left - penX;
    mask.top = top - baseline;
    mask.width = right - left;
    mask.height = bottom - top;
    mask.coverage.reserve(static_cast<std::size_t>(mask.width * mask.height));
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = left; x < right; ++x) {
            mask.coverage.push_back(static_cast<std::uint8_t>(qGreen(row[x])));
        }
    }
    return mask;
}

} // namespace

ViewGlyphs::ViewGlyphs(qreal devicePixelRatio)
    : ratio_(devicePixelRatio)
    , ascent_(QFontMetrics(ViewFont()).ascent())
    , height_(QFontMetrics(ViewFont()).height())
{
    advances_.fill(-1.0);
    // A glyph of upright stems changes with every position the engine tells
    // apart.
    constexpr unsigned char kProbe = 'M';
    std::vector<GlyphMask> probes;
    for (int position = 0; position < kPositions; ++position) {
        GlyphMask probe = DrawGlyph(QChar(kProbe), ratio_, ascent_, height_, position);
        const auto same = std::find(probes.begin(), probes.end(), probe);
        group_[static_cast<std::size_t>(position)] = static_cast<int>(same - probes.begin());
        if (same == probes.end()) {
            probes.push_back(std::move(probe));
            groupPosition_.push_back(position);
        }
    }
    masks_.resize(256 * probes.size());
    for (std::size_t group = 0; group < probes.size(); ++group) {
        masks_[group * 256 + kProbe] = std::make_unique<GlyphMask>(std::move(probes[group]));
    }
}

double ViewGlyphs::Advance(unsigned char c)
{
    double& advance = advances_[c];
    if (advance < 0) {
        advance = QFontMetricsF(ViewFont()).horizontalAdvance(QChar(c));
    }
    return advance;
}

const GlyphMask& ViewGlyphs::Mask(unsigned char c, int position)
{
    const int group = group_[static_cast<std::size_t>(position)];
    std::unique_ptr<GlyphMask>& mask = masks_[static_cast<std::size_t>(group) * 256 + c];
    if (mask == nullptr) {
        mask = std::make_unique<GlyphMask>(
            DrawGlyph(QChar(c), ratio_, ascent_, height_, groupPosition_[static_cast<std::size_t>(group)]));
    }
    return *mask;
}

ViewGlyphs& ViewGlyphsAt(qreal devicePixelRatio)
{
    // One a screen density the windows have been shown on: rarely more than two.
    static std::vector<std::unique_ptr<ViewGlyphs>> sets;
    for (const auto& glyphs : sets) {
        if (glyphs->devicePixelRatio() == devicePixelRatio) {
            return *glyphs;
        }
    }
    return *sets.emplace_back(std::make_unique<ViewGlyphs>(devicePixelRatio));
}

} // namespace lumostake
