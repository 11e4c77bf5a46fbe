#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

#include <expected>

// Writing over an existing file where it stands, for when no temporary file
// can be made beside it (a folder the user may not write to, though the file
// itself is writable), so that it cannot be replaced atomically.
namespace platform {

// What an in-place write that did not fail did.
enum class InPlaceWrite {
    Written,
    // Nothing was touched: the path is not an ordinary file that this
    // process may read and write (a link, or nothing at all, included).
    NotTried,
};

// Not atomic: a reader may see the file half-written, and a crash in the
// middle leaves it so. Otherwise as careful as an in-place write can be:
// a pipe is never waited on, only the start of the file is overwritten
// before the rest is cut off, and on a failure that start is put back.
// A file with more than one name (hard links) is refused: its other names,
// which may lie anywhere, would change too. A failure gives the system's
// words and whether the old content could be put back.
[[nodiscard]] std::expected<InPlaceWrite, Failure> writeInPlace(const QString& path,
                                                                const QByteArray& bytes);

}  // namespace platform
