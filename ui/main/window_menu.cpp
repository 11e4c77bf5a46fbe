#include "ui/main/window_menu.h"

#include "ui/main/menu_item_accessible.h"

#include <QAction>
#include <QApplication>

namespace main_window {

WindowMenu::WindowMenu(const WindowActions& actions, QWidget& window)
    : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("windowMenu"));
    installMenuItemAccessible();
    const auto add = [this](QAction* action) {
        // Some platforms leave keys out of context menus unless asked.
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
    };
    add(actions.open);
    add(actions.save);
    add(actions.saveAs);
    add(actions.random);
    addSeparator();
    add(actions.undo);
    add(actions.redo);
    addSeparator();
    add(actions.arrange);
    addSeparator();
    add(actions.saveAndExit);
}

QList<QKeySequence> WindowMenu::keys() {
    return {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)};
}

void WindowMenu::openByKeyboard() {
    const QWidget* focus = window_.focusWidget();
    const QWidget& at = focus != nullptr && focus->isVisible() ? *focus : window_;
    popup(at.mapToGlobal(at.rect().center()));
}

}  // namespace main_window
