#pragma once

#include <QLineEdit>

class QMouseEvent;

namespace main_window {

// A member of the `coord` control array: the box that shows one cell of the
// formation (party::FormationCell) with its label. It reports every mouse
// press, whatever the button, and nothing else. It takes no focus, selects no
// text and opens no context menu, so a press means only "this cell".
class CoordBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit CoordBox(QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt turns the second press of a quick pair into a double-click; for the
    // formation it is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace main_window
