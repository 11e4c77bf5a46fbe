#pragma once

#include "party/party_model.h"

#include <QByteArrayView>
#include <QString>

#include <expected>

// Reading back the ".pty" file that party_file.h writes. The reader is strict:
// it accepts exactly the files the editor can write (560 bytes, eight
// characters on eight different cells of the formation, names the name boxes
// take, a class from the options, every fixed byte in place) and refuses
// anything else with the first thing wrong, in words for the user.
namespace party {

// Files larger than this are refused before anything is read.
inline constexpr qint64 kMaxPartyFileRead = 64 * 1024;

struct ReadError {
    QString path;
    QString reason;  // the system's own words, or what makes the file no party
};

// The party the bytes hold, or why they hold none ("characters 2 and 6 stand
// on the same cell"). Characters are counted from 1, as the user sees them.
[[nodiscard]] std::expected<PartyModel, QString> decodePartyFile(QByteArrayView bytes);

// Reads the party file at `path`. Nothing in its place (a pipe, a device)
// holds the caller up; a file on a share that no longer answers does, so
// the window asks a worker to read it (platform/system/asking.h).
[[nodiscard]] std::expected<PartyModel, ReadError> ReadPartyFile(const QString& path);

}  // namespace party
