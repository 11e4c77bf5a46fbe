#pragma once

#include "party/party_file.h"
#include "party/party_model.h"
#include "tests/support/file_bytes.h"

#include <QString>

namespace test_support {

// A party unlike the start-up one, as a file holds it: names for three (one
// beyond ASCII), a mage, and characters 1 and 6 exchanged.
inline party::PartyModel savedParty() {
    party::PartyModel party;
    party.setName(0, QStringLiteral("Ann"));
    party.setName(1, QStringLiteral("Bo"));
    party.setName(7, QStringLiteral("Zoë"));
    party.setClass(3, QStringLiteral("mage"));
    party.pressCell(7);
    party.pressCell(9);
    return party;
}

// Writes the party's file; whether all of it was written.
inline bool writePartyFile(const QString& path, const party::PartyModel& party = savedParty()) {
    return writeFileBytes(path, party::encodePartyFile(party));
}

}  // namespace test_support
