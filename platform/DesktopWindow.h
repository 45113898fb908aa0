#pragma once

#include "app/Host.h"
#include "app/ProgramState.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <optional>
#include <span>

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QPushButton;

namespace lumostake {

class DesktopHost;
struct WindowKindEntry;
struct MenuEntry;

// The client area of a window: it shows the window's backing image, which
// the host draws into, and passes left clicks on.
class ClientArea final : public QWidget {
public:
    ClientArea(DesktopHost& host, WindowKind kind, QWidget* parent);

    QImage& image() { return image_; }
    // The backing image matches the screen's device pixel ratio times the
    // zoom: a pixel of the views is a block of zoom x zoom pixels of the
    // screen, drawn at that ratio, never a stretched picture.
    bool ImageFitsScreen() const;
    // A fresh light grey image at that ratio.
    void ResetImage();
    // A window built ahead holds no image until it opens; then it takes the
    // one made ready for it (a fresh one when that does not fit the screen).
    void DropImage() { image_ = QImage(); }
    void TakeImage(QImage image);
    // The pixel ratio of the window's image.
    qreal ImageRatio() const { return devicePixelRatioF() * zoom_; }
    // The client area at the zoom (1, 1.5, 2, 3), with a fresh image.
    void SetZoom(qreal zoom);
    // Shows what a paint or a routine drew into the image: the area, in the
    // views' pixels, as the widget's pixels it covers at the zoom; the whole
    // client area without one.
    void ShowDrawn(const std::optional<Rect>& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DesktopHost& host_;
    WindowKind kind_;
    qreal zoom_ = 1.0;
    QImage image_;
};

// A top-level window of one kind: caption, menu bar with "Help" at its right
// end, push buttons at their client coordinates and the client area. It
// cannot be resized. A window with an owner is transient for it and modal
// over it: the window manager keeps it above its owner, and the owner takes
// no input while it is open. Its exit button is also pressed by Escape and by
// the window manager's request to close it; the main window's close request
// goes to the program.
class DesktopWindow final : public QMainWindow {
public:
    // owner: the window it stays above (none for the main window).
    DesktopWindow(DesktopHost& host, const WindowKindEntry& entry, QWidget* owner);

    WindowKind kind() const { return kind_; }
    ClientArea& client() { return *client_; }
    // The push button or menu item of a command number, or nullptr.
    QPushButton* Button(int id) const;
    QAction* MenuItem(int id) const;
    // The button that leaves the window ("Exit", "Exit without Saving"), or
    // nullptr for the main window.
    QPushButton* ExitButton() const;
    // The host destroys the window: it may close.
    void Release() { released_ = true; }

    // Puts the window's whole frame with its top-left corner at the point,
    // inside the screen's available area. Before the window is shown the
    // frame is not known yet: the window is put where a frame with the
    // client area at the offset would stand (or where the toolkit expects
    // it), and put right once the window manager has framed it.
    void PlaceFrame(QPoint topLeft, std::optional<QPoint> frameOffset);
    // Everything of the window at the zoom: the client area, the buttons'
    // places and sizes, and the fonts of the buttons and the menus.
    void ApplyZoom(qreal zoom);
    // The menu of a right click on the client area (or the menu key):
    // "Copy Picture", "Save Picture As...", and "Zoom" with the zooms that fit
    // the screen.
    void ShowContextMenu(QPoint globalPos);

    // Draws the menu bar and the buttons once into an image that is thrown
    // away, before the window is shown.
    void PaintAside();
    // The bytes of the backing store the window would have at its size.
    qsizetype BackingStoreBytes() const;
    // Makes the window on the screen's side, still hidden, and its backing
    // store at the window's size with every page of it written once: the
    // window's first picture then goes into memory already in use, not into
    // fresh pages that the system hands out one fault at a time. Until it
    // opens, the window stands over no owner on the screen's side: a modal
    // window shown over the owner would otherwise block every window built
    // ahead there too, and tell each of them and all their widgets.
    void FillBackingStore();
    // The window, about to open, stands over its owner again.
    void StandOverOwner();

    // Once the window is on the screen (the host calls it after a paint of
    // the client area while the window is being placed): moves it so that its
    // frame stands where it was asked for.
    void FinishPlacing();
    bool Placing() const { return placing_; }
    // Where the frame stands, or is to stand while the window is placed.
    QPoint FrameTopLeft() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pop-ups and items of entries, added to a menu bar or a pop-up with
    // their mnemonics; their actions.
    QList<QAction*> AddEntries(QWidget& target, std::span<const MenuEntry> entries);
    // Once a menu has closed or the zoom has changed (in a coming turn, when
    // the toolkit has done with them), the focus is on a button again: the
    // one that had it last, or the first. A menu bar that kept it would take
    // the keys, Escape among them, from the window.
    void FocusAButtonLater();
    void FocusAButton();
    // In the data entry window, a number of one or two digits typed and then
    // Return, Enter or Space selects or deselects that number as a click on
    // its box does. True when the key was taken for it.
    bool TypeEntryKey(const QKeyEvent& event);

    DesktopHost& host_;
    WindowKind kind_;
    ClientArea* client_;
    std::map<int, QPushButton*> buttons_;
    // The first button made, and the one that had the focus last.
    QPushButton* firstButton_ = nullptr;
    QPointer<QPushButton> focusedButton_;
    // The buttons' places at 100 %.
    std::map<int, QRect> buttonBoxes_;
    std::map<int, QAction*> items_;
    bool released_ = false;
    bool placing_ = false;
    QPoint frameTopLeft_;
    QString typedNumber_;
};

} // namespace lumostake
