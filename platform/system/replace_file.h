#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

#include <expected>

namespace platform {

// Replaces the file at `path` with `bytes` atomically: either it afterwards
// holds exactly `bytes`, or it is left as it was and the failure says why in
// the system's words. The new file is made in the folder of `path` and
// renamed over it: a symbolic link there is replaced by the file, and what it
// leads to is left alone. A pipe, socket or device there is refused, and so
// is a file this user may not write to ("the file is read-only"), before
// anything is written. The temporary files that copies of the program
// killed while saving left in the folder are removed, and nothing else
// (see removeLeftoversFor).
//
// One exception: when no temporary file can be made beside an existing file
// (its folder may not be written to) but the file itself may, the file is
// written over in place (see writeInPlace). That is not atomic: a crash
// part-way leaves it half-written. A failed write puts the old content back
// where it can, and the failure says whether it did.
//
// A file that is replaced keeps its permissions; a link gives way to a file
// with the permissions any new file gets.
[[nodiscard]] std::expected<void, Failure> replaceFile(const QString& path,
                                                       const QByteArray& bytes);

}  // namespace platform
