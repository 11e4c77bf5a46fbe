#pragma once

#include <QByteArray>
#include <QString>

// Writing over an existing file where it stands, for when no temporary file
// can be made beside it (a folder the user may not write to, though the file
// itself is writable), so that it cannot be replaced atomically.
namespace party {

struct InPlaceWrite {
    enum class Outcome {
        Written,
        // Nothing was touched: the path is not an ordinary file that this
        // process may read and write (or nothing is there at all).
        NotTried,
        // The write failed part-way; `reason` gives the system's words and
        // whether the old content could be put back.
        Failed,
    };
    Outcome outcome = Outcome::NotTried;
    QString reason;
};

// Not atomic: a reader may see the file half-written, and a crash in the
// middle leaves it so. Otherwise as careful as an in-place write can be:
// a pipe is never waited on, only the start of the file is overwritten
// before the rest is cut off, and on a failure that start is put back.
InPlaceWrite writeInPlace(const QString& path, const QByteArray& bytes);

}  // namespace party
