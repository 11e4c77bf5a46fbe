#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QString>

namespace main_window {

class CoordBox;

// What screen readers and other assistive technology learn of a formation
// cell: a button named by its place ("Cell at column 1, row -2"), whose
// value is who stands on it ("Character 3, Brakka, mage" or "empty", and the
// character's number as a value from 0 to 8), described by who stands on it
// and how a press works, and which is selected or not. Pressing it through
// the technology presses the cell.
class CellAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CellAccessible(CoordBox* cell);

    QString text(QAccessible::Text which) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    CoordBox& cell() const;
};

// Makes every CoordBox speak through CellAccessible; does nothing after the
// first call.
void installCellAccessible();

}  // namespace main_window
