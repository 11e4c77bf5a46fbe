#include "ui/main/formation_view.h"

#include "platform/widgets/plain_tool_tip.h"
#include "ui/main/coord_box.h"
#include "ui/main/formation_hint.h"
#include "ui/main/history_keys.h"
#include "ui/main/layout.h"
#include "ui/main/place_and_name.h"
#include "ui/main/rules/cell_occupant.h"
#include "ui/main/window_note.h"

#include <QWidget>

#include <algorithm>

namespace main_window {

FormationView::FormationView(QWidget& window, const party::PartyModel& party)
    : QObject(&window), window_(window) {
    for (int i = 0; i < party::kCellCount; ++i) {
        auto* box = new CoordBox(i, &window);
        placeAndName(*box, layout::coord(i), u"coord", i);
        connect(box, &CoordBox::pressed, this, [this, i] { emit pressed(i); });
        connect(box, &CoordBox::moveRequested, this,
                [this, i](party::Direction direction) { moveCursor(i, direction); });
        connect(box, &CoordBox::leaveRequested, this, &FormationView::leave);
        connect(box, &CoordBox::dragged, this,
                [this, i](QPoint at) { markDropTarget(dropTarget(i, at)); });
        connect(box, &CoordBox::released, this, [this, i](QPoint at) { drop(i, at); });
        cells_.at(static_cast<std::size_t>(i)) = box;
    }
    showParty(party);
}

void FormationView::setFocusHome(QWidget& control) {
    focusHome_ = &control;
}

void FormationView::showLooks(const std::vector<party::CellUpdate>& updates) {
    for (const party::CellUpdate& update : updates) {
        cell(update.cell).showLook(update.look);
    }
}

// The first cell's tooltip also tells the keys, where the formation starts.
void FormationView::showParty(const party::PartyModel& party) {
    for (int i = 0; i < party::kCellCount; ++i) {
        CoordBox& box = cell(i);
        const QString who = whoStandsOn(party, i);
        // A screen reader voices no change of the focused cell itself: the
        // window's note tells who now stands where the keyboard is.
        if (box.showOccupant(party.cell(i).label, who) && box.hasFocus()) {
            WindowNote::of(window_).showConfirmation(who);
        }
        box.setToolTip(platform::plainToolTip(
            i == 0 ? who + QStringLiteral("\n\n") + formationHint() + u'\n' + windowKeysHelp()
                   : who));
    }
}

void FormationView::toggleKeyboard() {
    if (hasKeyboard()) {
        leave();
        return;
    }
    focusBefore_ = window_.focusWidget();
    cell(cursor_).setFocus(Qt::OtherFocusReason);
}

CoordBox& FormationView::cell(int i) const {
    return *cells_.at(static_cast<std::size_t>(i));
}

bool FormationView::hasKeyboard() const {
    return std::any_of(cells_.begin(), cells_.end(),
                       [](const CoordBox* box) { return box->hasFocus(); });
}

void FormationView::moveCursor(int from, party::Direction direction) {
    if (const auto to = party::neighbour(from, direction)) {
        cursor_ = *to;
        cell(*to).setFocus(Qt::OtherFocusReason);
    }
}

std::optional<int> FormationView::cellAt(QPoint at) const {
    const auto found = std::find_if(cells_.begin(), cells_.end(), [at](const CoordBox* box) {
        return box->geometry().contains(at);
    });
    return found == cells_.end() ? std::nullopt
                                 : std::optional(static_cast<int>(found - cells_.begin()));
}

// Only the press that selected an occupied cell starts a drag: one that took
// the selection away or made an exchange has done its part.
std::optional<int> FormationView::dropTarget(int from, QPoint at) const {
    const CoordBox& source = cell(from);
    if (!source.isSelected() || source.text().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<int> target = cellAt(at);
    return target == from ? std::nullopt : target;
}

void FormationView::markDropTarget(std::optional<int> target) {
    for (CoordBox* box : cells_) {
        box->showDropTarget(box->cell() == target);
    }
}

void FormationView::drop(int from, QPoint at) {
    const std::optional<int> target = dropTarget(from, at);
    markDropTarget(std::nullopt);
    if (target.has_value()) {
        emit pressed(*target);
    }
}

// Back to the control that had the keyboard before, or home.
void FormationView::leave() {
    QWidget* back = focusBefore_.data();
    if (back == nullptr || qobject_cast<CoordBox*>(back) != nullptr) {
        back = focusHome_.data();
    }
    if (back != nullptr) {
        back->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace main_window
