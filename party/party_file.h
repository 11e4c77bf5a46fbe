#pragma once

#include "party/party_model.h"

#include <QByteArray>
#include <QString>

#include <expected>

// The ".pty" file the game reads: one record per character, in slot order,
// little-endian, no header. With a party of eight placed characters whose
// names fit the name boxes, the file is exactly 560 bytes.
namespace party {

inline constexpr qsizetype kPartyFileSize = 560;

struct WriteError {
    QString path;
    QString reason;  // the system's own words
};

QByteArray encodePartyFile(const PartyModel& model);

// Replaces the file at `path` atomically: either it afterwards holds exactly
// the new party, or it is left as it was and the error says why.
//
// One exception: when no temporary file can be made beside an existing file
// (its folder may not be written to) but the file itself may, the file is
// written over in place. That is not atomic: a crash part-way leaves it
// half-written. A failed write puts the old content back where it can, and
// the error says whether it did.
//
// A file that is replaced keeps its permissions; a pipe, socket or device
// gives way to an ordinary file with the permissions any new file gets.
[[nodiscard]] std::expected<void, WriteError> WritePartyFile(const QString& path,
                                                             const PartyModel& model);

}  // namespace party
