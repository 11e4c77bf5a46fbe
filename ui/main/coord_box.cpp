#include "ui/main/coord_box.h"

#include "ui/main/cell_accessible.h"
#include "ui/main/rules/cell_occupant.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <optional>

namespace main_window {
namespace {

// The keys of the formation's keyboard cursor: the arrows, and for the
// diagonals the keys that stand at the keypad's corners (Home, Page Up, End,
// Page Down, or its 7, 9, 1 and 3 with Num Lock on).
std::optional<party::Direction> direction(const QKeyEvent& key) {
    const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
    switch (key.key()) {
    case Qt::Key_Up:
        return party::Direction::Up;
    case Qt::Key_Down:
        return party::Direction::Down;
    case Qt::Key_Left:
        return party::Direction::Left;
    case Qt::Key_Right:
        return party::Direction::Right;
    case Qt::Key_Home:
        return party::Direction::UpLeft;
    case Qt::Key_PageUp:
        return party::Direction::UpRight;
    case Qt::Key_End:
        return party::Direction::DownLeft;
    case Qt::Key_PageDown:
        return party::Direction::DownRight;
    case Qt::Key_8:
        return keypad ? std::optional(party::Direction::Up) : std::nullopt;
    case Qt::Key_2:
        return keypad ? std::optional(party::Direction::Down) : std::nullopt;
    case Qt::Key_4:
        return keypad ? std::optional(party::Direction::Left) : std::nullopt;
    case Qt::Key_6:
        return keypad ? std::optional(party::Direction::Right) : std::nullopt;
    case Qt::Key_7:
        return keypad ? std::optional(party::Direction::UpLeft) : std::nullopt;
    case Qt::Key_9:
        return keypad ? std::optional(party::Direction::UpRight) : std::nullopt;
    case Qt::Key_1:
        return keypad ? std::optional(party::Direction::DownLeft) : std::nullopt;
    case Qt::Key_3:
        return keypad ? std::optional(party::Direction::DownRight) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// The selected look's ground (party::CellLook::Selected).
constexpr QColor kSelectedGround(0, 0, 127);

}  // namespace

CoordBox::CoordBox(int cell, QWidget* parent) : QLineEdit(parent), cell_(cell) {
    installCellAccessible();
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    // PreventContextMenu, unlike NoContextMenu, does not hand the request on
    // to the window either.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CoordBox::showLook(party::CellLook look) {
    selected_ = look == party::CellLook::Selected;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, selected_ ? kSelectedGround : QColor(255, 255, 255));
    colours.setColor(QPalette::Text, selected_ ? QColor(255, 255, 255) : QColor(0, 0, 0));
    setPalette(colours);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent stateChanged(this, changed);
    QAccessible::updateAccessibility(&stateChanged);
    // Linux's bridge passes a change of selection on only as this event.
    QAccessibleEvent selection(this, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

// Readers learn of another character, or a new name or class, as a new value
// (the number, and the words where they read a value's text) and a new
// description.
bool CoordBox::showOccupant(const QString& label, const QString& occupant) {
    if (label == text() && occupant == occupant_) {
        return false;
    }
    setText(label);
    occupant_ = occupant;
    QAccessibleValueChangeEvent value(this, characterNumber(label));
    QAccessible::updateAccessibility(&value);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    return true;
}

void CoordBox::showDropTarget(bool target) {
    if (target != dropTarget_) {
        dropTarget_ = target;
        update();
    }
}

void CoordBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void CoordBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

// The line edit would select text while the mouse is dragged over it. The
// cell that took the press gets the moves and the release wherever the
// pointer goes.
void CoordBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() != Qt::NoButton) {
        emit dragged(mapToParent(event->position().toPoint()));
    }
}

void CoordBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() == Qt::NoButton) {
        emit released(mapToParent(event->position().toPoint()));
    }
}

// Every key ends here: the line edit's own keys would move a text cursor or
// select the label.
void CoordBox::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (const auto towards = direction(*event)) {
        emit moveRequested(*towards);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit pressed();
        break;
    case Qt::Key_Escape:
        emit leaveRequested();
        break;
    default:
        event->ignore();
    }
}

bool CoordBox::focusNextPrevChild(bool /*next*/) {
    emit leaveRequested();
    return true;
}

// The keyboard cursor: a frame in the cell's text colour, which stands out
// from its ground in either look, inside a frame in the window's text
// colour, which stands out from the window around it. Where a dragged
// character would go: a heavy frame in the selected look's colour, the
// colour of the cell it comes from.
void CoordBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus() && !dropTarget_) {
        return;
    }
    QPainter painter(this);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (dropTarget_) {
        painter.setPen(QPen(kSelectedGround, 3));
        painter.drawRect(outer.adjusted(1, 1, -1, -1));
        return;
    }
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(outer);
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawRect(outer.adjusted(1.5, 1.5, -1.5, -1.5));
}

}  // namespace main_window
