#pragma once

#include "party/party_model.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <expected>

// The ".pty" file the game reads: one record per character, in slot order,
// little-endian, no header. With a party of eight placed characters whose
// names fit the name boxes, the file is exactly 560 bytes.
namespace party {

inline constexpr qsizetype kPartyFileSize = 560;

// A party file's name ends in this, in any case.
inline constexpr QStringView kPartyFileExtension = u".pty";

bool hasPartyFileExtension(QStringView fileName);
// The name as given when it has the extension, else with it added.
QString withPartyFileExtension(const QString& fileName);
// The file pattern that lists party files ("*.pty").
QString partyFilePattern();

struct WriteError {
    QString path;
    QString reason;  // the system's own words
};

QByteArray encodePartyFile(const PartyModel& model);

// Writes the party to `path` with platform::replaceFile: atomically, unless
// the folder refuses the temporary file that needs, when an existing file is
// written over in place; a failure says why and whether the old content was
// put back. A link at `path` gives way to the party file, what it leads to
// stays as it was; a pipe, socket or device is refused. It may wait on a
// volume that does not answer: the window asks a worker to write.
[[nodiscard]] std::expected<void, WriteError> WritePartyFile(const QString& path,
                                                             const PartyModel& model);

}  // namespace party
