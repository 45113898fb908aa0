// SPDX-License-Identifier: GPL-3.0-or-later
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
// or at the resource's point size when it names one; both times the zoom.
QFont DialogFont(const DialogResource& resource, qreal zoom = 1.0);

// The width a dialog needs for the window manager to show its whole caption
// in its title bar, beside its close box.
int CaptionWidth(const QString& caption);

// The dialog of the resource, ready to run modally over owner: its caption,
// its controls placed in dialog units of its font at the zoom, and placed
// itself relative to ownerOrigin (the owner's client area, in screen
// coordinates). Every text shows whole: a text that needs more lines than
// its box holds grows, and what stands below it moves down; the "OK" button
// stands below the texts above it, and the dialog grows to hold everything
// with a margin and its whole caption. "OK", Escape and the dialog's close
// box end it; it has no other box.
std::unique_ptr<QDialog> BuildDialog(
    const DialogResource& resource, QWidget* owner, QPoint ownerOrigin, qreal zoom = 1.0);

} // namespace lumostake
