#include "ui/main/menu_item_accessible.h"

#include "ui/main/window_menu.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

namespace main_window {
namespace {

// The text as shown: "&&" is an ampersand, a lone "&" marks the mnemonic.
QString withoutMnemonicMark(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text.at(i);
    }
    return shown;
}

QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (text.at(i + 1) != u'&') {
                return text.at(i + 1).toLower();
            }
            ++i;
        }
    }
    return {};
}

}  // namespace

MenuItemAccessible::MenuItemAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

bool MenuItemAccessible::isValid() const {
    return !menu_.isNull() && !action_.isNull();
}

QObject* MenuItemAccessible::object() const {
    return action_;
}

QWindow* MenuItemAccessible::window() const {
    return menu_->windowHandle();
}

QAccessibleInterface* MenuItemAccessible::childAt(int /*x*/, int /*y*/) const {
    return nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(menu_.data());
}

QAccessibleInterface* MenuItemAccessible::child(int /*index*/) const {
    return nullptr;
}

int MenuItemAccessible::childCount() const {
    return 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const {
    return -1;
}

QString MenuItemAccessible::text(QAccessible::Text which) const {
    switch (which) {
    case QAccessible::Name:
        return withoutMnemonicMark(action_->text());
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Help:
        return action_->whatsThis();
    default:
        return {};
    }
}

void MenuItemAccessible::setText(QAccessible::Text /*which*/, const QString& /*text*/) {}

QRect MenuItemAccessible::rect() const {
    const QRect inMenu = menu_->actionGeometry(action_);
    return {menu_->mapToGlobal(inMenu.topLeft()), inMenu.size()};
}

QAccessible::Role MenuItemAccessible::role() const {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State state;
    state.invisible = !action_->isVisible() || !menu_->isVisible();
    state.disabled = !action_->isEnabled();
    state.focusable = !action_->isSeparator();
    state.focused = menu_->isVisible() && menu_->activeAction() == action_;
    state.hotTracked = state.focused;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
    return action_->isSeparator() || !action_->isEnabled() ? QStringList{}
                                                           : QStringList{pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && action_->isEnabled()) {
        menu_->hide();
        action_->trigger();
    }
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName != pressAction()) {
        return {};
    }
    // Joined with ";" on Linux's bus: mnemonic, path, key.
    return {mnemonicOf(action_->text()), QString(), text(QAccessible::Accelerator)};
}

void installMenuItemAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                auto* action = qobject_cast<QAction*>(object);
                if (action == nullptr || className != QLatin1StringView("QAction")) {
                    return nullptr;
                }
                for (QObject* shownIn : action->associatedObjects()) {
                    if (auto* menu = qobject_cast<WindowMenu*>(shownIn)) {
                        return new MenuItemAccessible(menu, action);
                    }
                }
                return nullptr;
            });
        return true;
    }();
    Q_UNUSED(installed)
}

}  // namespace main_window
