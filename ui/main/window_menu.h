#pragma once

#include <QMenu>

class QAction;

namespace main_window {

// The window's commands, as actions that carry their own keys.
struct WindowActions {
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* random = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* arrange = nullptr;
    QAction* saveAndExit = nullptr;
};

// The main window's context menu: the window's commands, each with its key.
// It opens on a right click on the window's background or a label, and with
// the menu key or Shift+F10 (see openByKeyboard).
class WindowMenu final : public QMenu {
    Q_OBJECT

public:
    WindowMenu(const WindowActions& actions, QWidget& window);

    // The keys that open the menu from the keyboard.
    static QList<QKeySequence> keys();

    // Opens at the control that has the keyboard, where the eye already is,
    // or at the window's centre.
    void openByKeyboard();

private:
    QWidget& window_;
};

}  // namespace main_window
