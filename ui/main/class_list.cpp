#include "ui/main/class_list.h"

#include "ui/main/accessible_factory.h"

#include <algorithm>

namespace main_window {
ClassList::ClassList(QWidget* parent) : QComboBox(parent) {
    installAccessible<ClassList, ClassListAccessible>();
}

ClassListAccessible::ClassListAccessible(ClassList* list)
    : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox& ClassListAccessible::list() const {
    return *static_cast<QComboBox*>(widget());
}

QString ClassListAccessible::text(QAccessible::Text which) const {
    switch (which) {
    case QAccessible::Name:
        return list().accessibleName() + QStringLiteral(", ") + list().currentText();
    case QAccessible::Value:
        return list().currentText();
    default:
        return QAccessibleWidget::text(which);
    }
}

QStringList ClassListAccessible::actionNames() const {
    return {showMenuAction()};
}

void ClassListAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        list().showPopup();
    }
}

void* ClassListAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant ClassListAccessible::currentValue() const {
    return list().currentIndex();
}

void ClassListAccessible::setCurrentValue(const QVariant& value) {
    list().setCurrentIndex(std::clamp(value.toInt(), 0, list().count() - 1));
}

QVariant ClassListAccessible::maximumValue() const {
    return list().count() - 1;
}

QVariant ClassListAccessible::minimumValue() const {
    return 0;
}

QVariant ClassListAccessible::minimumStepSize() const {
    return 1;
}

}  // namespace main_window
