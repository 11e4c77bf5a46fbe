#include "ui/main/cell_accessible.h"

#include "party/party_model.h"
#include "ui/main/accessible_factory.h"
#include "ui/main/coord_box.h"
#include "ui/main/rules/cell_occupant.h"

namespace main_window {

CellAccessible::CellAccessible(CoordBox* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

CoordBox& CellAccessible::cell() const {
    return *static_cast<CoordBox*>(widget());
}

QString CellAccessible::text(QAccessible::Text which) const {
    const auto at = static_cast<std::size_t>(cell().cell());
    switch (which) {
    case QAccessible::Name:
        return QStringLiteral("Cell at column %1, row %2")
            .arg(party::cellX.at(at))
            .arg(party::cellY.at(at));
    // Linux's bridge passes the value on as its number alone: the words go
    // into the description as well.
    case QAccessible::Value:
        return cell().occupant();
    case QAccessible::Description:
        return cell().occupant() + u'\n' + wherePlaced(cell().cell()) + u'\n' +
               QStringLiteral("Press to select it, then press another cell to exchange the two.");
    default:
        return QAccessibleWidget::text(which);
    }
}

QAccessible::Role CellAccessible::role() const {
    return QAccessible::Button;
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The window's keyboard cursor gives it the focus, outside the Tab order.
    state.focusable = true;
    state.selectable = true;
    state.selected = cell().isSelected();
    return state;
}

void* CellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QStringList CellAccessible::actionNames() const {
    return {pressAction()};
}

void CellAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        emit cell().pressed();
    }
}

QStringList CellAccessible::keyBindingsForAction(const QString& actionName) const {
    return actionName == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
}

QVariant CellAccessible::currentValue() const {
    return characterNumber(cell().text());
}

// Characters move by presses only.
void CellAccessible::setCurrentValue(const QVariant& /*value*/) {}

QVariant CellAccessible::maximumValue() const {
    return party::kSlotCount;
}

QVariant CellAccessible::minimumValue() const {
    return 0;
}

QVariant CellAccessible::minimumStepSize() const {
    return 1;
}

void installCellAccessible() {
    installAccessible<CoordBox, CellAccessible>();
}

}  // namespace main_window
