#pragma once

#include "party/party_model.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The changes a player makes to a party, as values: each can be applied to a
// model and turned into the change that takes it back. The main window's
// undo history keeps its steps as these.
namespace party {

// Two cells exchange their labels; done twice, it takes itself back.
struct CellExchange {
    int first = kNoCell;
    int second = kNoCell;

    friend bool operator==(const CellExchange&, const CellExchange&) = default;
};

struct NameChange {
    int slot = 0;
    QString before;
    QString after;

    friend bool operator==(const NameChange&, const NameChange&) = default;
};

struct ClassChange {
    int slot = 0;
    QString before;
    QString after;

    friend bool operator==(const ClassChange&, const ClassChange&) = default;
};

// Names, classes and formation all at once.
struct PartyReplacement {
    PartyModel before;
    PartyModel after;
};

using PartyEdit = std::variant<CellExchange, NameChange, ClassChange, PartyReplacement>;

// The exchange a press of `cell` makes, if it makes one: a press on another
// cell than the selected one that shows something else. A first press only
// selects, and a press on the selected cell, or on another that shows the
// same (two empty cells), only takes the selection away; none of them
// changes the party.
std::optional<CellExchange> exchangeOnPress(const PartyModel& model, int cell);

// The edit that takes `edit` back.
PartyEdit inverse(const PartyEdit& edit);

// Applies the edit to the model. An edit that moves characters on the
// formation takes the selection away first; the returned updates give the
// cell that lost it its normal look.
std::vector<CellUpdate> applyEdit(PartyModel& model, const PartyEdit& edit);

}  // namespace party
