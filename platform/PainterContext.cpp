#include "platform/PainterContext.h"

#include "platform/Pictures.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace lumostake {

namespace {

constexpr QRgb Pixel(Color color)
{
    return qRgb(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

constexpr QRgb kLightGreyPixel = Pixel(colors::kLightGrey);

// The image the painter is begun on, in a format of one 32-bit word a pixel
// with the colour in its low 24 bits.
QImage& ImageOf(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image) {
        throw std::invalid_argument("PainterContext needs a painter begun on an image");
    }
    QImage& image = dynamic_cast<QImage&>(*device);
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        throw std::invalid_argument("PainterContext needs an image of 32-bit RGB pixels");
    }
}

// Each channel times alpha / 255, rounded; two channels at a time.
QRgb Scale(QRgb pixel, unsigned alpha)
{
    unsigned redBlue = (pixel & 0xFF00FF) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    unsigned alphaGreen = ((pixel >> 8) & 0xFF00FF) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// The colour laid with the coverage over the pixel under it, each part
// rounded on its own as the raster engine blends a glyph.
QRgb Blend(QRgb color, unsigned coverage, QRgb under)
{
    return Scale(color, coverage) + Scale(under, 255 - coverage);
}

} // namespace

QImage NewClientImage(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(static_cast<int>(std::ceil(kClientWidth * ratio)), static_cast<int>(std::ceil(kClientHeight * ratio)),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A logical pixel at 96 dots an inch, the resolution a PNG file of the
    // image states.
    const int dotsPerMeter = static_cast<int>(std::lround(96 / 0.0254 * ratio));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    EraseClientImage(image);
    return image;
}

void EraseClientImage(QImage& image)
{
    image.fill(QColor(kLightGreyPixel));
}

QColor ToQColor(Color color)
{
    return QColor(Pixel(color));
}

PainterContext::PainterContext(QPainter& painter)
    : painter_(painter)
    , textColor_(Pixel(colors::kBlack))
    , textBackground_(kLightGreyPixel)
{
    // The raster engine draws into the image at once, so the painter has
    // nothing pending between two calls and the scan lines can be written
    // between its own drawings.
    QImage& image = ImageOf(painter);
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    const qreal ratio = image.devicePixelRatio();
    ratio_ = ratio;
    scale_ = ratio == std::floor(ratio) ? static_cast<int>(ratio) : 0;
    const Box whole{0, 0, image.width(), image.height()};
    if (!painter.hasClipping()) {
        clip_.push_back(whole);
    } else {
        for (const QRect& rect : painter.clipRegion()) {
            const Box box{std::max(Device(rect.left()), whole.left), std::max(Device(rect.top()), whole.top),
                std::min(Device(rect.left() + rect.width()), whole.right),
                std::min(Device(rect.top() + rect.height()), whole.bottom)};
            if (box.left < box.right && box.top < box.bottom) {
                clip_.push_back(box);
            }
        }
    }
    clipBounds_ = Box{whole.right, whole.bottom, whole.left, whole.top};
    for (const Box& box : clip_) {
        clipBounds_ = Box{std::min(clipBounds_.left, box.left), std::min(clipBounds_.top, box.top),
            std::max(clipBounds_.right, box.right), std::max(clipBounds_.bottom, box.bottom)};
    }
}

void PainterContext::SetTextColor(Color color)
{
    textColor_ = Pixel(color);
}

void PainterContext::SetTextBackground(Color color)
{
    textBackground_ = Pixel(color);
}

int PainterContext::FloorOf(double v)
{
    const double near = std::clamp(v, -static_cast<double>(kFar), static_cast<double>(kFar));
    const int whole = static_cast<int>(near);
    return near < whole ? whole - 1 : whole;
}

int PainterContext::CeilOf(double v)
{
    return -FloorOf(-v);
}

int PainterContext::Device(double logical) const
{
    return FloorOf(logical * ratio_ + 0.5);
}

void PainterContext::FillDevice(const Box& box, QRgb pixel)
{
    for (const Box& clip : clip_) {
        const int left = std::max(box.left, clip.left);
        const int right = std::min(box.right, clip.right);
        const int top = std::max(box.top, clip.top);
        const int bottom = std::min(box.bottom, clip.bottom);
        if (left >= right) {
            continue;
        }
        for (int y = top; y < bottom; ++y) {
            QRgb* row = Row(y);
            std::fill(row + left, row + right, pixel);
        }
    }
}

void PainterContext::FillLogical(int left, int top, int right, int bottom, QRgb pixel)
{
    FillDevice(Box{Device(left), Device(top), Device(right), Device(bottom)}, pixel);
}

void PainterContext::DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color)
{
    // Only one-pixel pens have a style; wider ones are always solid.
    if (width <= 1) {
        ThinLine(x1, y1, x2, y2, style == PenStyle::Dot, Pixel(color));
    } else {
        WideLine(x1, y1, x2, y2, width, Pixel(color));
    }
}

void PainterContext::ThinLine(int x1, int y1, int x2, int y2, bool dotted, QRgb pixel)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 >= x1 ? 1 : -1;
    const int stepY = y2 >= y1 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int steps = alongX ? dx : dy;
    const int minor = alongX ? dy : dx;
    if (!dotted && minor == 0) {
        // A horizontal or vertical line is one run of pixels.
        if (steps > 0) {
            if (alongX) {
                FillLogical(stepX > 0 ? x1 : x2 + 1, y1, stepX > 0 ? x2 : x1 + 1, y1 + 1, pixel);
            } else {
                FillLogical(x1, stepY > 0 ? y1 : y2 + 1, x1 + 1, stepY > 0 ? y2 : y1 + 1, pixel);
            }
        }
        return;
    }
    int x = x1;
    int y = y1;
    int error = 2 * minor - steps;
    for (int i = 0; i < steps; ++i) {
        FillLogical(x, y, x + 1, y + 1, !dotted || i % 2 == 0 ? pixel : textBackground_);
        if (error > 0) {
            if (alongX) {
                y += stepY;
            } else {
                x += stepX;
            }
            error -= 2 * steps;
        }
        error += 2 * minor;
        if (alongX) {
            x += stepX;
        } else {
            y += stepY;
        }
    }
}

void PainterContext::WideLine(int x1, int y1, int x2, int y2, int width, QRgb pixel)
{
    if (x1 == x2 && y1 == y2) {
        // A pen without a direction draws nothing.
        return;
    }
    if (y1 == y2) {
        const Span along = Along(x1, x2, width);
        const Span across = Across(y1, width);
        FillDevice(Box{along.from, across.from, along.to, across.to}, pixel);
    } else if (x1 == x2) {
        const Span along = Along(y1, y2, width);
        const Span across = Across(x1, width);
        FillDevice(Box{across.from, along.from, across.to, along.to}, pixel);
    } else {
        SlopedWideLine(x1, y1, x2, y2, width, pixel);
    }
}

PainterContext::Span PainterContext::Across(int p, int width) const
{
    const double centre = (p + 0.5) * ratio_;
    const double half = width * ratio_ / 2;
    return Span{FloorOf(centre - half - 0.5) + 1, FloorOf(centre + half - 0.5) + 1};
}

PainterContext::Span PainterContext::Along(int p, int q, int width) const
{
    const double half = width * ratio_ / 2;
    return Span{FloorOf((std::min(p, q) + 0.5) * ratio_ - half - 0.5) + 1,
        CeilOf((std::max(p, q) + 0.5) * ratio_ + half - 0.5)};
}

void PainterContext::SlopedWideLine(int x1, int y1, int x2, int y2, int width, QRgb pixel)
{
    // In device pixels: every pixel whose centre is within half the width of
    // the segment between the two pixel centres, round ends included, one
    // scan line at a time (the shape is convex, so one run a line).
    const double ax = (x1 + 0.5) * ratio_;
    const double ay = (y1 + 0.5) * ratio_;
    const double bx = (x2 + 0.5) * ratio_;
    const double by = (y2 + 0.5) * ratio_;
    const double radius = width * ratio_ / 2;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // Half the run a scan line cuts across the band along the segment; where
    // the centre line and the perpendiculars through the two ends move along
    // x from one scan line to the next.
    const double halfBand = std::abs(radius * std::sqrt(lengthSquared) / dy);
    const double centreStep = dx / dy;
    const double perpendicularStep = -dy / dx;
    const double endShift = lengthSquared / dx;
    const int top = std::max(CeilOf(std::min(ay, by) - radius - 0.5), clipBounds_.top);
    const int bottom = std::min(FloorOf(std::max(ay, by) + radius - 0.5) + 1, clipBounds_.bottom);
    const double leftmost = clipBounds_.left - 1.0;
    const double rightmost = clipBounds_.right + 1.0;
    for (int y = top; y < bottom; ++y) {
        const double down = y + 0.5 - ay;
        // The band between the perpendiculars through the two ends.
        const double centre = ax + down * centreStep;
        const double atStart = ax + down * perpendicularStep;
        const double atEnd = atStart + endShift;
        double low = std::max(centre - halfBand, std::min(atStart, atEnd));
        double high = std::min(centre + halfBand, std::max(atStart, atEnd));
        if (low > high) {
            low = rightmost;
            high = leftmost;
        }
        // The round ends.
        for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double offset = y + 0.5 - ey;
            if (std::abs(offset) <= radius) {
                const double half = std::sqrt(radius * radius - offset * offset);
                low = std::min(low, ex - half);
                high = std::max(high, ex + half);
            }
        }
        if (low <= high) {
            const int left = CeilOf(std::max(low, leftmost) - 0.5);
            const int right = FloorOf(std::min(high, rightmost) - 0.5) + 1;
            FillDevice(Box{left, y, right, y + 1}, pixel);
        }
    }
}

void PainterContext::FillFrame(int left, int top, int right, int bottom, int width, Color color)
{
    if (right <= left || bottom <= top) {
        return;
    }
    // The outline is the pen's stroke through the outer pixels, left..right-1
    // and top..bottom-1; what it leaves of the rectangle inside is light grey.
    const int pen = std::max(width, 1);
    const Span across[] = {Across(left, pen), Across(top, pen), Across(right - 1, pen), Across(bottom - 1, pen)};
    const Box outer{across[0].from, across[1].from, across[2].to, across[3].to};
    const Box inner{across[0].to, across[1].to, across[2].from, across[3].from};
    const QRgb pixel = Pixel(color);
    if (inner.left < inner.right && inner.top < inner.bottom) {
        FillDevice(inner, kLightGreyPixel);
        FillDevice(Box{outer.left, outer.top, outer.right, inner.top}, pixel);
        FillDevice(Box{outer.left, inner.bottom, outer.right, outer.bottom}, pixel);
        FillDevice(Box{outer.left, inner.top, inner.left, inner.bottom}, pixel);
        FillDevice(Box{inner.right, inner.top, outer.right, inner.bottom}, pixel);
    } else {
        // All outline.
        FillDevice(outer, pixel);
    }
}

void PainterContext::DrawFrame(int left, int top, int right, int bottom, int width, Color color)
{
    DrawLine(left, top, right, top, PenStyle::Solid, width, color);
    DrawLine(right, top, right, bottom, PenStyle::Solid, width, color);
    DrawLine(right, bottom, left, bottom, PenStyle::Solid, width, color);
    DrawLine(left, bottom, left, top, PenStyle::Solid, width, color);
}

void PainterContext::DrawText(int x, int y, std::string_view chars)
{
    if (chars.empty()) {
        return;
    }
    if (glyphs_ == nullptr) {
        glyphs_ = &ViewGlyphsAt(ratio_);
    }
    // Opaque: the whole text line first, then the glyphs, none of which
    // reaches out of it.
    const Box box{Device(x), Device(y), Device(x + TextAdvance(chars)), Device(y + kTextLineHeight)};
    const std::vector<Box> kept = KeptInk(box, x, y);
    FillBackground(box, kept);
    const int baseline = Device(y + kTextBaseline);
    const int phases = glyphs_->phases();
    Box ink{box.right, box.bottom, box.left, box.top};
    int pen = x;
    for (char c : chars) {
        const auto code = static_cast<unsigned char>(c);
        const double at = pen * ratio_;
        int whole = FloorOf(at);
        int phase = FloorOf((at - whole) * phases + 0.5);
        if (phase == phases) {
            ++whole;
            phase = 0;
        }
        const GlyphMask& mask = glyphs_->Mask(code, phase);
        if (!mask.coverage.empty()) {
            const Box glyph{std::max(whole + mask.left, box.left), std::max(baseline + mask.top, box.top),
                std::min(whole + mask.left + mask.width, box.right),
                std::min(baseline + mask.top + mask.height, box.bottom)};
            BlendGlyph(mask, whole, baseline, glyph, kept);
            ink = Box{std::min(ink.left, glyph.left), std::min(ink.top, glyph.top), std::max(ink.right, glyph.right),
                std::max(ink.bottom, glyph.bottom)};
        }
        pen += CharAdvance(code);
    }
    if (ink.left < ink.right && ink.top < ink.bottom) {
        inked_.push_back(Inked{x, y, ink});
    }
}

std::vector<PainterContext::Box> PainterContext::KeptInk(const Box& box, int x, int y) const
{
    // The ink of an earlier text of this drawing at another point stays:
    // texts whose lines overlap (labels closer than a line, rows 15 pixels
    // apart) keep each other's descenders and digits, and where two inks
    // would meet the earlier one stays whole. A text at the same point
    // replaces what stands there.
    std::vector<Box> kept;
    for (const Inked& earlier : inked_) {
        if ((earlier.x != x || earlier.y != y) && earlier.ink.left < box.right && box.left < earlier.ink.right
            && earlier.ink.top < box.bottom && box.top < earlier.ink.bottom) {
            kept.push_back(earlier.ink);
        }
    }
    return kept;
}

void PainterContext::FillBackground(const Box& box, const std::vector<Box>& kept)
{
    if (kept.empty()) {
        FillDevice(box, textBackground_);
        return;
    }
    std::vector<Span> gaps;
    for (int row = box.top; row < box.bottom; ++row) {
        gaps.clear();
        for (const Box& k : kept) {
            if (k.top <= row && row < k.bottom) {
                gaps.push_back(Span{k.left, k.right});
            }
        }
        std::sort(gaps.begin(), gaps.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        int from = box.left;
        for (const Span& gap : gaps) {
            if (gap.from > from) {
                FillDevice(Box{from, row, std::min(gap.from, box.right), row + 1}, textBackground_);
            }
            from = std::max(from, gap.to);
        }
        if (from < box.right) {
            FillDevice(Box{from, row, box.right, row + 1}, textBackground_);
        }
    }
}

void PainterContext::BlendGlyph(
    const GlyphMask& mask, int x, int baseline, const Box& within, const std::vector<Box>& kept)
{
    const int maskLeft = x + mask.left;
    const int maskTop = baseline + mask.top;
    for (const Box& clip : clip_) {
        const int left = std::max(within.left, clip.left);
        const int right = std::min(within.right, clip.right);
        const int top = std::max(within.top, clip.top);
        const int bottom = std::min(within.bottom, clip.bottom);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* coverage = mask.coverage.data() + static_cast<std::ptrdiff_t>(y - maskTop) * mask.width;
            QRgb* row = Row(y);
            for (int column = left; column < right; ++column) {
                if (!kept.empty() && std::any_of(kept.begin(), kept.end(), [&](const Box& k) {
                        return k.left <= column && column < k.right && k.top <= y && y < k.bottom;
                    })) {
                    continue;
                }
                const unsigned alpha = coverage[column - maskLeft];
                if (alpha == 255) {
                    row[column] = textColor_;
                } else if (alpha != 0) {
                    row[column] = Blend(textColor_, alpha, row[column]);
                }
            }
        }
    }
}

void PainterContext::DrawBitmap(std::string_view name, int x, int y)
{
    const QImage& picture = Picture(name);
    if (!picture.isNull()) {
        painter_.save();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.drawImage(QPoint(x, y), picture);
        painter_.restore();
    }
}

} // namespace lumostake
