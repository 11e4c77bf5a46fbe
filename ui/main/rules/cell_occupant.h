#pragma once

#include "party/party_model.h"

#include <QString>

namespace main_window {

// The number of the character a cell's label names; 0 for an empty cell.
int characterNumber(const QString& label);

// Who stands on `cell` of `party`, as its tooltip and screen readers tell it:
// "Character 3, Brakka, mage", "Character 3, mage" while the character has
// no name, or "empty".
QString whoStandsOn(const party::PartyModel& party, int cell);

// Where `cell` lies in the formation as the window shows it, counted from
// the left and the top, for a player who cannot see it: "column 3 of 5 from
// the left, cell 1 of 5 from the top".
QString wherePlaced(int cell);

}  // namespace main_window
