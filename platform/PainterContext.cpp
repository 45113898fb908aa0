#include "platform/PainterContext.h"

#include "platform/Pictures.h"
#include "platform/ViewFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <cstdlib>

namespace lumostake {

namespace {

const QColor kLightGreyColor(0xC0, 0xC0, 0xC0);

} // namespace

QImage NewClientImage(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(static_cast<int>(std::ceil(kClientWidth * ratio)), static_cast<int>(std::ceil(kClientHeight * ratio)),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    EraseClientImage(image);
    return image;
}

void EraseClientImage(QImage& image)
{
    image.fill(kLightGreyColor);
}

QColor ToQColor(Color color)
{
    return QColor(
        static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

PainterContext::PainterContext(QPainter& painter)
    : painter_(painter)
    , metrics_(ViewFont())
    , ascent_(QFontMetrics(ViewFont()).ascent())
    , cellHeight_(QFontMetrics(ViewFont()).height())
    , textColor_(Qt::black)
    , textBackground_(kLightGreyColor)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(ViewFont());
}

PainterContext::~PainterContext()
{
    painter_.restore();
}

void PainterContext::DrawLine(int x1, int y1, int x2, int y2, PenStyle style, int width, Color color)
{
    // Only one-pixel pens have a style; wider ones are always solid.
    if (width <= 1) {
        ThinLine(x1, y1, x2, y2, style == PenStyle::Dot, ToQColor(color));
    } else {
        WideLine(x1, y1, x2, y2, width, ToQColor(color));
    }
}

void PainterContext::ThinLine(int x1, int y1, int x2, int y2, bool dotted, const QColor& color)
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
        const int length = steps;
        if (length > 0) {
            painter_.fillRect(
                alongX ? QRect(stepX > 0 ? x1 : x2 + 1, y1, length, 1) : QRect(x1, stepY > 0 ? y1 : y2 + 1, 1, length),
                color);
        }
        return;
    }
    int x = x1;
    int y = y1;
    int error = 2 * minor - steps;
    for (int i = 0; i < steps; ++i) {
        painter_.fillRect(QRect(x, y, 1, 1), !dotted || i % 2 == 0 ? color : textBackground_);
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

void PainterContext::WideLine(int x1, int y1, int x2, int y2, int width, const QColor& color)
{
    painter_.save();
    // Integer points are pixel centres.
    painter_.translate(0.5, 0.5);
    painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter_.restore();
}

void PainterContext::FillFrame(int left, int top, int right, int bottom, int width, Color color)
{
    if (right <= left || bottom <= top) {
        return;
    }
    const QColor pen = ToQColor(color);
    painter_.fillRect(QRect(left, top, right - left, bottom - top), kLightGreyColor);
    if (width <= 1) {
        // The outline covers left..right-1 and top..bottom-1.
        painter_.fillRect(QRect(left, top, right - left, 1), pen);
        painter_.fillRect(QRect(left, bottom - 1, right - left, 1), pen);
        painter_.fillRect(QRect(left, top, 1, bottom - top), pen);
        painter_.fillRect(QRect(right - 1, top, 1, bottom - top), pen);
        return;
    }
    painter_.save();
    painter_.translate(0.5, 0.5);
    painter_.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.addRect(QRectF(QPointF(left, top), QPointF(right - 1, bottom - 1)));
    painter_.drawPath(outline);
    painter_.restore();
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
    const QString text = QString::fromLatin1(chars.data(), static_cast<qsizetype>(chars.size()));
    // Opaque: the whole character box first, then the glyphs.
    painter_.fillRect(QRectF(x, y, metrics_.horizontalAdvance(text), cellHeight_), textBackground_);
    painter_.setPen(textColor_);
    painter_.drawText(QPointF(x, y + ascent_), text);
}

void PainterContext::DrawBitmap(std::string_view name, int x, int y)
{
    const QImage& picture = Picture(name);
    if (!picture.isNull()) {
        painter_.drawImage(QPoint(x, y), picture);
    }
}

} // namespace lumostake
