#pragma once

#include "party/formation_neighbours.h"
#include "party/party_model.h"

#include <QLineEdit>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace main_window {

// A member of the `coord` control array: the box that shows one cell of the
// formation (party::FormationCell) with its label. It reports every mouse
// press, whatever the button, and where the pointer goes while a button is
// held and where it lets go, for dragging a character to another cell. It is
// never in the Tab order, selects no text and opens no context menu, so a
// press means only "this cell".
//
// The window may hand it the keyboard (the formation's keyboard cursor): it
// then shows a frame, and reports the keys that move the cursor, press the
// cell or leave the formation.
class CoordBox final : public QLineEdit {
    Q_OBJECT

public:
    CoordBox(int cell, QWidget* parent = nullptr);

    int cell() const { return cell_; }
    bool isSelected() const { return selected_; }
    // Who stands on the cell, in words ("Character 3, Brakka, mage").
    const QString& occupant() const { return occupant_; }

    // Show the model's report of a press, or who stands on the cell now
    // (its label, and in words), and tell assistive technology.
    void showLook(party::CellLook look);
    // Whether anything changed.
    bool showOccupant(const QString& label, const QString& occupant);
    // Marks the cell as where a character being dragged would go.
    void showDropTarget(bool target);
    bool isDropTarget() const { return dropTarget_; }

signals:
    void pressed();
    // Where the pointer is, in the parent's coordinates, while a button
    // pressed on this cell is held, and where it was let go.
    void dragged(QPoint at);
    void released(QPoint at);
    void moveRequested(party::Direction direction);
    void leaveRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt turns the second press of a quick pair into a double-click; for the
    // formation it is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab leave the formation rather than walk into it.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int cell_;
    bool selected_ = false;
    bool dropTarget_ = false;
    QString occupant_;
};

}  // namespace main_window
