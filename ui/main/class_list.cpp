#include "ui/main/class_list.h"

#include <algorithm>

namespace main_window {
namespace {

QAccessibleInterface* classListFactory(const QString& className, QObject* object) {
    if (className != QLatin1StringView(ClassList::staticMetaObject.className())) {
        return nullptr;
    }
    auto* list = qobject_cast<ClassList*>(object);
    return list == nullptr ? nullptr : new ClassListAccessible(list);
}

void installClassListAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&classListFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

}  // namespace

ClassList::ClassList(QWidget* parent) : QComboBox(parent) {
    installClassListAccessible();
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
