#include "ui/main/rules/edit_text.h"

#include "ui/main/rules/cell_occupant.h"

#include <utility>

namespace main_window {
namespace {

// Character `number` by its name, or by `unnamed` while it has none (a name
// of spaces alone reads as none). The items are menu texts, in which a
// single "&" would mark the next letter as a shortcut.
QString called(const party::PartyModel& party, int number, const QString& unnamed) {
    const QString name = party.slot(number - 1).name.trimmed();
    return name.isEmpty() ? unnamed : QString(name).replace(u'&', QStringLiteral("&&"));
}

QString called(const party::PartyModel& party, int number) {
    return called(party, number, QString::number(number));
}

}  // namespace

QString editText(const party::CellExchange& exchange, const party::PartyModel& before) {
    int first = characterNumber(before.cell(exchange.first).label);
    int second = characterNumber(before.cell(exchange.second).label);
    // Two empty cells make no exchange (party::exchangeOnPress).
    if (first == 0 || second == 0) {
        return QStringLiteral("move of %1").arg(called(before, first == 0 ? second : first));
    }
    // The lower number first, whichever was pressed first.
    if (first > second) {
        std::swap(first, second);
    }
    return QStringLiteral("exchange of %1 and %2")
        .arg(called(before, first), called(before, second));
}

// The name is what changes, so the character goes by its number.
QString editText(const party::NameChange& change) {
    return QStringLiteral("name of Character %1").arg(change.slot + 1);
}

QString editText(const party::ClassChange& change, const party::PartyModel& before) {
    const int number = change.slot + 1;
    return QStringLiteral("class of %1")
        .arg(called(before, number, QStringLiteral("Character %1").arg(number)));
}

}  // namespace main_window
