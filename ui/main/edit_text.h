#pragma once

#include "party/party_edit.h"
#include "party/party_model.h"

#include <QString>

namespace main_window {

// What an edit does, in the words the Undo and Redo items use after their
// verb ("exchange of 3 and 5"). `before` is the party the exchange applies
// to. A whole new party is named by whoever makes it.
QString editText(const party::CellExchange& exchange, const party::PartyModel& before);
QString editText(const party::NameChange& change);
QString editText(const party::ClassChange& change);

}  // namespace main_window
