#include "platform/DesktopStyle.h"

#include <QApplication>
#include <QPainter>

#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace lumostake {

namespace {

class Style final : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DrawMenuBarSeparator) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus) != 0) {
            // Two pixels of the text colour, three pixels inside the edge (the
            // pen runs along the middle of the two), in
            // the button's own units (so the frame grows with its font).
            const qreal unit = std::max<qreal>(1.0, option->fontMetrics.height() / 15.0);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            QPen pen(option->palette.color(QPalette::ButtonText));
            pen.setWidthF(2 * unit);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            const qreal inset = 4 * unit;
            painter->drawRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset));
            painter->restore();
        }
    }
};

} // namespace

QStyle* DesktopStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new Style;
        style->setParent(qApp);
    }
    return style.data();
}

} // namespace lumostake
