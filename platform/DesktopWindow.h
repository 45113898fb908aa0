#pragma once

#include "app/ProgramState.h"

#include <QImage>
#include <QMainWindow>

#include <map>
#include <span>

class QAction;
class QPushButton;

namespace lumostake {

class DesktopHost;
struct KindSpec;
struct MenuEntry;

// The client area of a window: it shows the window's backing image, which
// the host draws into, and passes left clicks on.
class ClientArea final : public QWidget {
public:
    ClientArea(DesktopHost& host, WindowKind kind, QWidget* parent);

    QImage& image() { return image_; }
    // The backing image matches the screen's device pixel ratio.
    bool ImageFitsScreen() const;
    // A fresh light grey image at the screen's device pixel ratio.
    void ResetImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DesktopHost& host_;
    WindowKind kind_;
    QImage image_;
};

// A top-level window of one kind: caption, menu bar with "Help" at its right
// end, push buttons at their client coordinates and the client area. It
// cannot be resized, and only the main window can be closed by the user.
class DesktopWindow final : public QMainWindow {
public:
    // owner: the window it stays above (none for the main window).
    DesktopWindow(DesktopHost& host, const KindSpec& kindSpec, QWidget* owner);

    ClientArea& client() { return *client_; }
    // The push button or menu item of a command number, or nullptr.
    QPushButton* Button(int id) const;
    QAction* MenuItem(int id) const;
    // The host destroys the window: it may close.
    void Release() { released_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The pop-ups and items of entries, added to a menu bar or a pop-up.
    void AddEntries(QWidget& target, std::span<const MenuEntry> entries);

    DesktopHost& host_;
    WindowKind kind_;
    ClientArea* client_;
    std::map<int, QPushButton*> buttons_;
    std::map<int, QAction*> items_;
    bool released_ = false;
};

} // namespace lumostake
