// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace lumostake {

namespace {

// A push button's panel in the platform style's colours, on whole device
// pixels: a fill that runs from a lighter to the button colour downwards
// (flat and darker while pressed), a one-pixel outline without its corner
// pixels, and a faint light line inside it. The platform style strokes the
// same with antialiased rounded rectangles, which the toolkit blends in
// threads of its own; this is drawn at once on the thread that paints.
void DrawButtonPanel(const QStyleOption& option, QPainter& painter)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    const bool down = (option.state & (QStyle::State_Sunken | QStyle::State_On)) != 0;
    if (button != nullptr && (button->features & QStyleOptionButton::Flat) != 0 && !down) {
        return;
    }
    const bool isDefault = button != nullptr && (button->features & QStyleOptionButton::DefaultButton) != 0
        && (option.state & QStyle::State_Enabled) != 0;
    const bool focused
        = (option.state & QStyle::State_HasFocus) != 0 && (option.state & QStyle::State_KeyboardFocusChange) != 0;
    const QColor base = option.palette.button().color();
    QColor outline = focused || isDefault ? option.palette.highlight().color().darker(125)
                                          : option.palette.window().color().darker(140);
    if ((option.state & QStyle::State_Enabled) == 0) {
        outline = outline.lighter(115);
    }
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    if (r.width() < 2 || r.height() < 2) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inside = r.adjusted(1, 1, 0, 0);
    if (down) {
        painter.fillRect(inside, base.darker(110));
    } else {
        QLinearGradient fill(0, inside.top(), 0, inside.bottom());
        const QColor top = (option.state & QStyle::State_MouseOver) != 0 ? base : base.darker(104);
        fill.setColorAt(0, top.lighter(124));
        fill.setColorAt(1, top.lighter(102));
        painter.fillRect(inside, fill);
    }
    // The outline: four sides, each a pixel short at both ends.
    painter.fillRect(QRect(r.left() + 1, r.top(), r.width() - 1, 1), outline);
    painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), outline);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 1), outline);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), outline);
    if (!down) {
        const QColor light(255, 255, 255, 30);
        painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 1), light);
        painter.fillRect(QRect(r.left() + 1, r.top() + 2, 1, r.height() - 3), light);
    }
    painter.restore();
}

// The width that a menu item's text needs as the platform's style (Fusion)
// draws the item: the text starts 7 pixels plus the check column from the
// item's left edge, the column max(21, 0.79 x the item's height) wide, and
// ends 13 pixels from its right edge; a submenu's arrow, half the item's
// height less 2 wide, stands 3 pixels from it. The style's own width counts
// the column and the arrow only as wide as they are in the usual fonts: in a
// larger one (a zoomed menu) the text would lose the difference, elided in
// the middle or under the arrow.
int MenuItemWidthNeeded(const QStyleOptionMenuItem& item, QSize contents, int height)
{
    const int column = std::max(static_cast<int>(height * 0.79), 21);
    // (A pixel more for the fraction of a pixel that the text's width has.)
    const int text = contents.width() + 1 + (item.text.contains(QLatin1Char('\t')) ? item.reservedShortcutWidth : 0);
    const int beforeText = 7 + column;
    const int afterText = item.menuItemType == QStyleOptionMenuItem::SubMenu ? std::max(13, 3 + (height - 4) / 2) : 13;
    return beforeText + text + afterText;
}

// Two arrows one after the other, pointing along the bar, in the style's own
// drawing.
class ExtensionArrows final : public QIconEngine {
public:
    explicit ExtensionArrows(Qt::Orientation along)
        : along_(along)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        QStyleOption option;
        option.palette = QApplication::palette();
        option.state = mode == QIcon::Disabled ? QStyle::State_None : QStyle::State_Enabled;
        const bool horizontal = along_ == Qt::Horizontal;
        const QStyle::PrimitiveElement arrow
            = horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown;
        for (int half = 0; half < 2; ++half) {
            option.rect = horizontal
                ? QRect(rect.left() + half * rect.width() / 2, rect.top(), rect.width() / 2, rect.height())
                : QRect(rect.left(), rect.top() + half * rect.height() / 2, rect.width(), rect.height() / 2);
            QApplication::style()->drawPrimitive(arrow, &option, painter);
        }
    }
    QIconEngine* clone() const override { return new ExtensionArrows(along_); }

private:
    Qt::Orientation along_;
};

// The platform's style with push buttons on whole pixels and the bars'
// extension arrows drawn.
class ApplicationStyle : public QProxyStyle {
public:
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand) {
            DrawButtonPanel(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& contents, const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuItem && item != nullptr && item->menuItemType != QStyleOptionMenuItem::Separator) {
            size.setWidth(std::max(size.width(), MenuItemWidthNeeded(*item, contents, size.height())));
        }
        return size;
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            return QIcon(new ExtensionArrows(Qt::Horizontal));
        }
        if (icon == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new ExtensionArrows(Qt::Vertical));
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// The application's style with the focus frame and the menu bar's
// separator.
class Style final : public ApplicationStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DrawMenuBarSeparator) {
            return 1;
        }
        return ApplicationStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        ApplicationStyle::drawControl(element, option, painter, widget);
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

QStyle* NewApplicationStyle()
{
    return new ApplicationStyle;
}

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
