#pragma once

#include <QLineEdit>

class QMouseEvent;

namespace main_window {

// One cell of the formation: shows a label and reports every mouse press,
// whatever the button, and nothing else. It takes no focus, selects no text
// and opens no context menu, so a press means only "this cell".
class FormationCell final : public QLineEdit {
    Q_OBJECT

public:
    explicit FormationCell(QWidget* parent = nullptr);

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
