#include "ui/main/cell_occupant.h"

#include <QStringList>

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

}  // namespace main_window
