#pragma once

#include "party/party_edit.h"
#include "party/party_model.h"

#include <QString>

namespace main_window {

// What an edit does, in the words the Undo and Redo items use after their
// verb ("exchange of 3 and 5"). `before` is the party the edit applies to.
QString editText(const party::PartyEdit& edit, const party::PartyModel& before);

}  // namespace main_window
