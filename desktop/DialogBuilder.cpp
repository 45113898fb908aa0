// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DialogBuilder.h"

#include "desktop/Pictures.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumostake {

namespace {

constexpr int kHelpPoints = 9;
// Dialog units between a text and the button below it, and from the
// contents to the right and bottom edges.
constexpr int kGap = 2;
constexpr int kMargin = 4;

QString ToQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Box(const DialogUnits& units, const DialogControl& control)
{
    return QRect(units.X(control.x), units.Y(control.y), units.X(control.width), units.Y(control.height));
}

bool IsText(const DialogControl& control)
{
    return control.type == DialogControlType::Text || control.type == DialogControlType::CenteredText;
}

QLabel* StaticText(QDialog& dialog, const DialogControl& control, Qt::Alignment alignment)
{
    auto* label = new QLabel(ToQString(control.text), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    return label;
}

// The icon at the zoom: whole pixels stay whole, other ratios are smoothed;
// its see-through background stays see-through.
QPixmap IconAt(const QImage& picture, qreal zoom)
{
    const QSize size(qRound(picture.width() * zoom), qRound(picture.height() * zoom));
    const bool whole = zoom == std::floor(zoom);
    return QPixmap::fromImage(
        picture.convertToFormat(QImage::Format_ARGB32)
            .scaled(size, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation));
}

// A control of the dialog, its box from the resource and its box as laid out.
struct Placed {
    const DialogControl* control;
    QWidget* widget;
    QRect resource;
    QRect box;
};

QWidget* NewControl(QDialog& dialog, const DialogControl& control, qreal zoom)
{
    switch (control.type) {
    case DialogControlType::Text:
        return StaticText(dialog, control, Qt::AlignLeft);
    case DialogControlType::CenteredText:
        return StaticText(dialog, control, Qt::AlignHCenter);
    case DialogControlType::Icon: {
        auto* icon = new QLabel(&dialog);
        icon->setObjectName(QStringLiteral("dialog-icon"));
        icon->setPixmap(IconAt(Picture(control.text), zoom));
        return icon;
    }
    case DialogControlType::BlackFrame: {
        auto* frame = new QFrame(&dialog);
        frame->setObjectName(QStringLiteral("dialog-frame"));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(std::max(1, qRound(zoom)));
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    case DialogControlType::OkButton: {
        auto* ok = new QPushButton(ToQString(control.text), &dialog);
        ok->setObjectName(QStringLiteral("dialog-ok"));
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        return ok;
    }
    }
    return nullptr;
}

// Grows every text that needs more lines than its box holds, and moves what
// stands below it down by as much.
void FitTexts(std::vector<Placed>& placed)
{
    std::vector<int> shift(placed.size(), 0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!IsText(*placed[i].control)) {
            continue;
        }
        const int need = qobject_cast<QLabel*>(placed[i].widget)->heightForWidth(placed[i].box.width());
        const int grow = need - placed[i].box.height();
        if (grow <= 0) {
            continue;
        }
        placed[i].box.setHeight(need);
        const int below = placed[i].resource.top() + placed[i].resource.height();
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (j != i && placed[j].resource.top() >= below) {
                shift[j] += grow;
            }
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].box.translate(0, shift[i]);
    }
}

} // namespace

DialogUnits DialogUnitsOf(const QFont& font)
{
    const qreal letters
        = QFontMetricsF(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits{letters / 52, QFontMetrics(font).height()};
}

QFont DialogFont(const DialogResource& resource, qreal zoom)
{
    // The help texts were laid out for a proportional font of about this
    // size; with this one each of them fits its box on every machine.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF((resource.fontPoints > 0 ? resource.fontPoints : kHelpPoints) * zoom);
    return font;
}

int CaptionWidth(const QString& caption)
{
    // Window managers draw captions in a bold face of about the desktop's
    // size, or a little larger, with the window's icon and a few boxes.
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(caption) * 6 / 5 + 6 * metrics.height();
}

std::unique_ptr<QDialog> BuildDialog(const DialogResource& resource, QWidget* owner, QPoint ownerOrigin, qreal zoom)
{
    // Of the kind that window managers give a close box only (a utility
    // window), and still transient for its owner.
    auto dialog = std::make_unique<QDialog>(
        owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("dialog-") + ToQString(resource.name));
    dialog->setWindowTitle(ToQString(resource.caption));
    dialog->setModal(true);
    const QFont font = DialogFont(resource, zoom);
    dialog->setFont(font);
    const DialogUnits units = DialogUnitsOf(font);

    std::vector<Placed> placed;
    for (const DialogControl& control : resource.controls) {
        QWidget* widget = NewControl(*dialog, control, zoom);
        QRect box = Box(units, control);
        if (control.type == DialogControlType::Icon) {
            // An icon control takes the icon's own size.
            box.setSize(qobject_cast<QLabel*>(widget)->pixmap().size());
        }
        placed.push_back(Placed{&control, widget, box, box});
    }
    FitTexts(placed);

    // The button stands below every text above it; a frame holds what it
    // held.
    for (Placed& ok : placed) {
        if (ok.control->type != DialogControlType::OkButton) {
            continue;
        }
        int top = ok.box.top();
        for (const Placed& text : placed) {
            if (IsText(*text.control) && text.resource.top() < ok.resource.top()) {
                top = std::max(top, text.box.top() + text.box.height() + units.Y(kGap));
            }
        }
        ok.box.moveTop(top);
    }
    for (Placed& frame : placed) {
        if (frame.control->type != DialogControlType::BlackFrame) {
            continue;
        }
        for (const Placed& inside : placed) {
            if (&inside != &frame && frame.resource.contains(inside.resource)) {
                frame.box = frame.box.united(inside.box.adjusted(0, 0, 0, units.Y(kGap)));
            }
        }
    }

    int width = units.X(resource.width);
    int height = units.Y(resource.height);
    for (const Placed& p : placed) {
        width = std::max(width, p.box.left() + p.box.width() + units.X(kMargin));
        height = std::max(height, p.box.top() + p.box.height() + units.Y(kMargin));
    }
    width = std::max(width, CaptionWidth(dialog->windowTitle()));
    for (Placed& p : placed) {
        if (p.control->type == DialogControlType::OkButton && width > units.X(resource.width)) {
            // Still in the middle of the wider dialog.
            p.box.moveLeft((width - p.box.width()) / 2);
        }
        p.widget->setGeometry(p.box);
        if (p.control->type == DialogControlType::BlackFrame) {
            p.widget->lower();
        }
    }

    dialog->setFixedSize(width, height);
    dialog->move(ownerOrigin + QPoint(units.X(resource.x), units.Y(resource.y)));
    return dialog;
}

} // namespace lumostake
