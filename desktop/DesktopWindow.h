// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProgramState.h"
#include "desktop/ClientArea.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <optional>
#include <span>

class QAction;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace lumostake {

class DesktopHost;
struct ClientPoint;
struct WindowDescription;
struct MenuEntry;

// A top-level window of one kind: caption, menu bar with "Help" at its right
// end, push buttons at their client coordinates and the client area. It
// cannot be resized. A window with an owner is transient for it and modal
// over it: the window manager keeps it above its owner, and the owner takes
// no input while it is open. Its exit button is also pressed by Escape and by
// the window manager's request to close it; the main window's close request
// goes to the program.
//
// In the windows whose numbers are chosen by a click, a number of one or two
// digits typed and then Return, Enter or Space is a click on its box or row,
// the same call a click with the mouse makes; Backspace takes the last digit
// back and Escape the whole number. While a number waits for its key it is
// shown in the menu bar, beside the pop-ups, never on the view's picture.
class DesktopWindow final : public QMainWindow {
public:
    // owner: the window it stays above (none for the main window).
    DesktopWindow(DesktopHost& host, const WindowDescription& entry, QWidget* owner);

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
    // A key of a typed number; true when the key was taken for it.
    bool TypeNumberKey(const QKeyEvent& event);
    // The typed number that waits, shown in the menu bar (or nothing shown).
    void ShowTypedNumber();

    DesktopHost& host_;
    WindowKind kind_;
    ClientPoint (*clickOn_)(int n);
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
    // Where the typed number is shown; only in the windows that take them.
    QLabel* typedLabel_ = nullptr;
};

} // namespace lumostake
