#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <expected>

namespace platform::settings_file {

// Settings files hold a few lines; this leaves room for many more.
inline constexpr qint64 kLargestSize = 1024 * 1024;

// Whether the settings file at `path` can be read and written without the
// program waiting on it: missing (it is made then), or a regular file of at
// most kLargestSize bytes, and its lock, if there is one, a regular file.
// Opening a pipe waits for a writer for ever, and a huge file takes seconds
// to read back on every write. Fails saying what stands there instead.
[[nodiscard]] std::expected<void, Failure> checkUsable(const QString& path);

// Removes the lock beside the settings file at `path` that a run killed
// while writing left behind empty or cut short. Qt finds out on its own
// whether a lock that names its owner is still held, but waits 30 seconds
// for one that names nobody. Such a lock is abandoned when no process holds
// the file lock Qt takes on it; one still held is left alone.
//
// Nothing else beside the settings file is removed. A run killed while Qt
// put a new file in place may leave Qt's copy, named after the file with a
// dot and six random letters; rarely, as Qt writes an unnamed file where
// the file system has them and names it only for the moment before the
// rename. A player may give a copy of their own such a name.
void removeAbandonedLock(const QString& path);

}  // namespace platform::settings_file
