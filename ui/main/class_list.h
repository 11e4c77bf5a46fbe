#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

namespace main_window {

// A character's class list: a drop-down list of the classes, which screen
// readers hear as its character and class ("Character 1 class, fighter";
// see ClassListAccessible).
class ClassList final : public QComboBox {
    Q_OBJECT

public:
    explicit ClassList(QWidget* parent);
};

// What assistive technology learns of a class list: a combo box named by its
// purpose and the class it shows. Qt names a drop-down list by what it shows
// alone, and Orca reads no value of it: named so, the class is spoken with
// the list wherever the list is spoken.
class ClassListAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ClassListAccessible(ClassList* list);

    QString text(QAccessible::Text which) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The class's place in the list.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox& list() const;
};

}  // namespace main_window
