#include "ui/main/formation_view.h"

#include "platform/widgets/plain_tool_tip.h"
#include "ui/main/cell_occupant.h"
#include "ui/main/coord_box.h"
#include "ui/main/formation_hint.h"
#include "ui/main/history_keys.h"
#include "ui/main/layout.h"
#include "ui/main/place_and_name.h"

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
        cells_.at(static_cast<std::size_t>(i)) = box;
    }
    showParty(party);
}

void FormationView::setFocusHome(QWidget& control) {
    focusHome_ = &control;
}

void FormationView::show(const std::vector<party::CellUpdate>& updates) {
    for (const party::CellUpdate& update : updates) {
        if (update.look.has_value()) {
            cell(update.cell).showLook(*update.look);
        }
    }
}

// The first cell's tooltip also tells the keys, where the formation starts.
void FormationView::showParty(const party::PartyModel& party) {
    for (int i = 0; i < party::kCellCount; ++i) {
        CoordBox& box = cell(i);
        const QString who = whoStandsOn(party, i);
        box.showOccupant(party.cell(i).label, who);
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
