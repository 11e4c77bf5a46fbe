#include "ui/main/formation_cell.h"

#include <QMouseEvent>

namespace main_window {

FormationCell::FormationCell(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    // PreventContextMenu, unlike NoContextMenu, does not hand the request on
    // to the window either.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void FormationCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void FormationCell::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

// The line edit would select text while the mouse is dragged over it.
void FormationCell::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace main_window
