#include "ui/main/edit_text.h"

#include "ui/main/cell_occupant.h"

#include <utility>

namespace main_window {

QString editText(const party::CellExchange& exchange, const party::PartyModel& before) {
    QString first = before.cell(exchange.first).label;
    QString second = before.cell(exchange.second).label;
    // Two empty cells make no exchange (party::exchangeOnPress).
    if (first.isEmpty() || second.isEmpty()) {
        return QStringLiteral("move of %1").arg(first.isEmpty() ? second : first);
    }
    // Characters by number, the lower first, whichever was pressed first.
    if (characterNumber(first) > characterNumber(second)) {
        std::swap(first, second);
    }
    return QStringLiteral("exchange of %1 and %2").arg(first, second);
}

QString editText(const party::NameChange& change) {
    return QStringLiteral("name of Character %1").arg(change.slot + 1);
}

QString editText(const party::ClassChange& change) {
    return QStringLiteral("class of Character %1").arg(change.slot + 1);
}

}  // namespace main_window
