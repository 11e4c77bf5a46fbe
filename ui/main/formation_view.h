#pragma once

#include "party/formation_neighbours.h"
#include "party/party_model.h"

#include <QObject>
#include <QPointer>

#include <QPoint>

#include <array>
#include <optional>
#include <vector>

class QWidget;

namespace main_window {

class CoordBox;

// The formation on the window: its 19 cells (the `coord` control array),
// placed as the layout draws them, and the keyboard cursor among them. The
// cells stay out of the Tab order; toggleKeyboard() hands the keyboard to
// the cell under the cursor, and leaving gives it back to the control that
// had it before. It shows what the party reports, with who stands on each
// cell in its tooltip (the first cell's adds the keys), and tells which
// cell was pressed, by the mouse or the keyboard.
//
// A character can also be dragged: a press that selects an occupied cell,
// then the button let go over another cell, is a press of that one, so the
// two exchange as two presses make them. While it is dragged the cell under
// the pointer is marked; let go on the same cell or off the formation, the
// drag changes nothing.
class FormationView final : public QObject {
    Q_OBJECT

public:
    // Creates the cells on `window`, showing `party`.
    FormationView(QWidget& window, const party::PartyModel& party);

    // Where the keyboard goes on leaving when the control that had it
    // before is gone.
    void setFocusHome(QWidget& control);

    // The looks a press reports; who stands where comes with showParty,
    // as every press that moves a character changes the party.
    void showLooks(const std::vector<party::CellUpdate>& updates);
    // Who stands on each cell: its label, tooltip and what readers learn.
    void showParty(const party::PartyModel& party);

    // Into the formation (to the cursor: the centre cell until it moves),
    // or back out when it has the keyboard.
    void toggleKeyboard();

signals:
    void pressed(int cell);

private:
    CoordBox& cell(int i) const;
    bool hasKeyboard() const;
    void moveCursor(int from, party::Direction direction);
    void leave();
    // The cell at `at` in the window's coordinates, if any.
    std::optional<int> cellAt(QPoint at) const;
    // The cell a character dragged from `from` would go to, if any.
    std::optional<int> dropTarget(int from, QPoint at) const;
    void markDropTarget(std::optional<int> target);
    void drop(int from, QPoint at);

    QWidget& window_;
    std::array<CoordBox*, party::kCellCount> cells_{};
    int cursor_ = party::kCentreCell;
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> focusHome_;
};

}  // namespace main_window
