#include "ui/main/coord_box.h"

#include <QMouseEvent>

namespace main_window {

CoordBox::CoordBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    // PreventContextMenu, unlike NoContextMenu, does not hand the request on
    // to the window either.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CoordBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void CoordBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

// The line edit would select text while the mouse is dragged over it.
void CoordBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace main_window
