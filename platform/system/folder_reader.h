#pragma once

#include "platform/system/failure.h"
#include "platform/system/path_kinds.h"

#include <QString>

#include <expected>
#include <functional>

// Reading a folder's entries the cheap way: names and kinds straight from the
// directory, without asking the file system about each entry when it can
// say so itself. The dialog lists folders of 100,000 files with it.
namespace platform::folder_reader {

enum class EntryKind {
    Folder,
    RegularFile,
    // What the file list calls system files. On Linux: not a folder and not
    // an ordinary file (sockets, pipes, devices, links that lead nowhere);
    // on Windows: files marked with the System attribute.
    Special,
    // A link whose target did not answer in time: it may lead onto a volume
    // that never answers. Folder or file, nobody knows.
    NotAnswering,
};

// Hidden entries: on Linux, names that start with a dot; on Windows, entries
// marked with the Hidden attribute (a leading dot means nothing there).
enum class Visibility {
    Shown,
    Hidden,
};

// Whether the name as text still leads to the entry. On Linux a name is any
// bytes, and Qt reads it as UTF-8: bytes that are not UTF-8 become U+FFFD
// and a leading byte order mark is dropped, so a path made from that text
// leads to another file or to none.
enum class NameSpelling {
    Exact,
    Lossy,
};

enum class Wanted {
    // Ordinary and special files, and links that do not answer; folders
    // are skipped before their names are even decoded.
    Files,
    Everything,
};

// Both read the disk and may wait on it for good: off the window's thread
// only, on the worker of the volume `folder` leads onto.

// Fails with the system's reason when `folder` cannot be opened for reading;
// cheap, it reads no entries.
[[nodiscard]] std::expected<void, Failure> checkCanRead(const QString& folder);

// Calls `visit` for each entry of `folder` of the wanted kinds, in directory
// order but links last, skipping "." and "..". A link counts as what it
// leads to, asked through `linkTargets` and waited for a moment at most;
// one that has not answered by then is NotAnswering. Fails with the system's
// reason when the folder cannot be read.
[[nodiscard]] std::expected<void, Failure> forEachEntry(
    const QString& folder, Wanted wanted, PathKinds& linkTargets,
    const std::function<void(QString name, EntryKind kind, Visibility visibility,
                             NameSpelling spelling)>& visit);

}  // namespace platform::folder_reader
