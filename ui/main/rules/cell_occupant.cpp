#include "ui/main/rules/cell_occupant.h"

#include <QStringList>

#include <algorithm>

namespace main_window {

int characterNumber(const QString& label) {
    return label.toInt();
}

QString whoStandsOn(const party::PartyModel& party, int cell) {
    const int number = characterNumber(party.cell(cell).label);
    if (number == 0) {
        return QStringLiteral("empty");
    }
    const party::CharacterSlot& character = party.slot(number - 1);
    // A name of spaces alone reads as none.
    const QString name = character.name.trimmed();
    QStringList parts{QStringLiteral("Character %1").arg(number)};
    if (!name.isEmpty()) {
        parts << name;
    }
    parts << character.class_;
    return parts.join(QStringLiteral(", "));
}

QString wherePlaced(int cell) {
    const auto at = static_cast<std::size_t>(cell);
    const std::int32_t x = party::cellX.at(at);
    const auto [leftmost, rightmost] =
        std::minmax_element(party::cellX.begin(), party::cellX.end());
    int inColumn = 0;
    int above = 0;
    for (std::size_t i = 0; i < party::cellX.size(); ++i) {
        if (party::cellX.at(i) == x) {
            ++inColumn;
            above += party::cellY.at(i) < party::cellY.at(at) ? 1 : 0;
        }
    }
    return QStringLiteral("column %1 of %2 from the left, cell %3 of %4 from the top")
        .arg(x - *leftmost + 1)
        .arg(*rightmost - *leftmost + 1)
        .arg(above + 1)
        .arg(inColumn);
}

}  // namespace main_window
