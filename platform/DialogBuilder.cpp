/*
 * Turns a dialog resource into a modal Qt dialog whose geometry scales with its font. BuildDialog
 * picks the font first, measures it into dialog units, and then puts each control's box, the
 * client size and the position through those same units, so texts and boxes grow together. The
 * controls become children of the dialog, which deletes them; the caller owns the dialog and still
 * has to run it.
 */
#include "platform/DialogBuilder.h"

#include "platform/Pictures.h"
#include "resources/Resources.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace lumostake {

namespace {

// The point size when a resource gives zero or less.
constexpr int kHelpPoints = 9;

QString ToQString(std::string_view text)
{
    // The length is passed along, so the view needs no terminating null; each byte becomes one
    // character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Box(const DialogUnits& units, const DialogControl& control)
{
    // Width and height are rounded apart from the position: with a charWidth of 7, x 3 and width 3
    // give 5 + 5 = 10, although X(6) is 11.
    return QRect(units.X(control.x), units.Y(control.y), units.X(control.width), units.Y(control.height));
}

QLabel* StaticText(QDialog& dialog, const DialogControl& control, Qt::Alignment alignment)
{
    auto* label = new QLabel(ToQString(control.text), &dialog);
    // Without this the label would guess the format, and text that looks like markup would be
    // rendered as such.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    return label;
}

} // namespace

DialogUnits DialogUnitsOf(const QFont& font)
{
    // The fraction matters over long distances: 390 pixels for the 52 letters give 7.5, so 100
    // units are 188 pixels, where a width rounded to 8 would give 200.
    const qreal letters
        = QFontMetricsF(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits{letters / 52, QFontMetrics(font).height()};
}

QFont DialogFont(const DialogResource& resource)
{
    // The help texts were laid out for a proportional font of about this
    // size; with this one each of them fits its box on every machine.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(resource.fontPoints > 0 ? resource.fontPoints : kHelpPoints);
    return font;
}

std::unique_ptr<QDialog> BuildDialog(const DialogResource& resource, QWidget* owner, QPoint ownerOrigin)
{
    // CustomizeWindowHint switches off the default title bar hints, so just the ones listed here
    // apply.
    auto dialog = std::make_unique<QDialog>(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("dialog-") + ToQString(resource.name));
    dialog->setWindowTitle(ToQString(resource.caption));
    dialog->setModal(true);
    const QFont font = DialogFont(resource);
    dialog->setFont(font);
    const DialogUnits units = DialogUnitsOf(font);

    for (const DialogControl& control : resource.controls) {
        switch (control.type) {
        case DialogControlType::Text:
            StaticText(*dialog, control, Qt::AlignLeft)->setGeometry(Box(units, control));
            break;
        case DialogControlType::CenteredText:
            StaticText(*dialog, control, Qt::AlignHCenter)->setGeometry(Box(units, control));
            break;
        case DialogControlType::Icon: {
            // An icon control takes the icon's own size.
            auto* icon = new QLabel(dialog.get());
            icon->setObjectName(QStringLiteral("dialog-icon"));
            const QImage& picture = Picture(control.text);
            icon->setPixmap(QPixmap::fromImage(picture));
            icon->setGeometry(QRect(QPoint(units.X(control.x), units.Y(control.y)), picture.size()));
            break;
        }
        case DialogControlType::BlackFrame: {
            auto* frame = new QFrame(dialog.get());
            frame->setObjectName(QStringLiteral("dialog-frame"));
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            // A plain box frame is drawn in the palette's WindowText colour; the change stays with
            // this frame.
            QPalette palette = frame->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            frame->setPalette(palette);
            frame->setGeometry(Box(units, control));
            // Goes beneath the controls made before it, so that the frame cannot cover them
            // whatever their order in the resource.
            frame->lower();
            break;
        }
        case DialogControlType::OkButton: {
            auto* ok = new QPushButton(ToQString(control.text), dialog.get());
            ok->setObjectName(QStringLiteral("dialog-ok"));
            ok->setDefault(true);
            ok->setGeometry(Box(units, control));
            QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
            break;
        }
        }
    }

    dialog->setFixedSize(units.X(resource.width), units.Y(resource.height));
    dialog->move(ownerOrigin + QPoint(units.X(resource.x), units.Y(resource.y)));
    return dialog;
}

} // namespace lumostake
