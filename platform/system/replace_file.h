#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

#include <expected>

// How a party is saved, and what a save promises. Every save of the
// program (save & exit, Save, Save As) comes through replaceFile; these
// promises are the reason for each step it takes, so keep them all when
// simplifying it.
//
// Where it is written. At the path itself, never elsewhere: a new file is
// made beside it, in the same folder, written whole and flushed to the disk,
// then renamed over the name in one step. A symbolic link at the name is
// replaced by the file; what it leads to is left alone. A file with several
// names (hard links) gets a new file at this name; its other names keep the
// old content. A file that is replaced keeps its permissions; one that takes
// a link's place gets those of any new file.
//
// Only when the folder takes no new file but the existing file may be
// written (Linux: a read-only folder) is the file written over where it
// stands (in_place_writer.h): not atomic, and so refused for a link (it
// would write where the link leads) and for a file with more than one name
// (its other names would change too). A failed write there puts the old
// content back where it can, and says whether it did.
//
// What is refused, before anything is written, not even a temporary file,
// with the reason:
// - a file this user may not write to: on Linux one without write
//   permission, on Windows one with the read-only attribute ("the file is
//   read-only"). The player keeps it so on purpose. (Root may write to any
//   file on Linux, and so replaces one.)
// - a pipe, socket or device at the name: some other program uses it, and
//   writing would wait for a reader for ever or feed the device.
// Every other failure gives the system's words, and the old file stays as
// it was (written in place: as told above).
//
// A kill (or power loss) at any moment leaves at the name either the old
// file or the new one, whole, never a mix (written in place: possibly half
// of each), and at most one leftover beside it: the temporary file, hidden
// (its name starts with a dot; on Windows that hides nothing) and marked as
// the program's own (`.party.pty.party-generator-save-` and six letters or
// digits).
//
// What is cleaned up. After a save, such leftovers in the party's folder,
// whichever party they were for, as long as no running copy still writes
// them (temporary_file.h). Nothing else: not names that only look like them
// (`party.pty~backup`), nor the names earlier versions gave their temporary
// files (`party.pty~Ab12cD`), which a player may have chosen as well.
//
// Why not Qt's QSaveFile: it writes through a symbolic link to where the
// link leads (a file outside the folder changes, a link to nothing makes a
// file there, a pipe or device it leads to is replaced), and a save killed
// at the wrong moment (or on a file system without unnamed files, where it
// writes a named copy throughout) leaves a copy named after the file and six
// random letters (`party.pty.AbCdEf`): a name like those players give their
// own copies, so it cannot be cleared away safely.
namespace platform {

// Replaces the file at `path` with `bytes` as told above: afterwards it
// holds exactly `bytes`, or it is left as it was and the failure says why.
// Then removes the leftovers of killed saves in its folder.
[[nodiscard]] std::expected<void, Failure> replaceFile(const QString& path,
                                                       const QByteArray& bytes);

}  // namespace platform
