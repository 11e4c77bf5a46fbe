#pragma once

#include "party/party_edit.h"
#include "party/party_model.h"

#include <QString>

namespace main_window {

// What an edit does, in the words the Undo and Redo items use after their
// verb: characters by name where they have one, by number otherwise
// ("exchange of Brakka and 5", "class of Anna"). `before` is the party the
// edit applies to. A whole new party is named by whoever makes it.
QString editText(const party::CellExchange& exchange, const party::PartyModel& before);
QString editText(const party::NameChange& change);
QString editText(const party::ClassChange& change, const party::PartyModel& before);

}  // namespace main_window
