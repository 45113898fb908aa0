#pragma once

#include <QFont>
#include <QPoint>

#include <memory>

class QDialog;
class QWidget;

namespace lumostake {

struct DialogResource;

// Dialog units of a font: a quarter of its average character width
// horizontally and an eighth of its character height vertically, rounded to
// the nearest pixel.
struct DialogUnits {
    qreal charWidth = 0;
    int charHeight = 0;

    int X(int units) const { return qRound(units * charWidth / 4); }
    int Y(int units) const { return qRound(units * charHeight / 8.0); }
};

// The average width of the 52 letters A..Z, a..z (unrounded, so that the
// boxes keep the proportions of the texts) and the height of the font.
DialogUnits DialogUnitsOf(const QFont& font);

// The font of a dialog resource: DejaVu Sans (fonts-dejavu-core) at 9 points,
// or at the resource's point size when it names one.
QFont DialogFont(const DialogResource& resource);

// The dialog of the resource, ready to run modally over owner: its caption,
// its client area and controls placed in dialog units, and placed itself
// relative to ownerOrigin (the owner's client area, in screen coordinates).
// "OK", Escape and the dialog's close box end it.
std::unique_ptr<QDialog> BuildDialog(const DialogResource& resource, QWidget* owner, QPoint ownerOrigin);

} // namespace lumostake
