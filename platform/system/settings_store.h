#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <expected>

namespace platform {

// The user's persistent text settings, addressed by application, section and
// key. On Linux each application is an INI file in the user's configuration
// folder (~/.config/<organization>/<application>.conf), each section a group;
// on Windows a registry key below HKEY_CURRENT_USER\Software\<organization>.
class SettingsStore {
public:
    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& fallback = {}) const;
    // Stores the value on disk at once. Fails, naming the settings file and
    // the reason, when it cannot be stored there (no home folder, a file
    // where a folder belongs or the other way round, no permission, a full
    // disk, a pipe or a huge file in its place). A lock left by a killed run
    // does not hold it up.
    [[nodiscard]] std::expected<void, Failure> write(const QString& application,
                                                     const QString& section, const QString& key,
                                                     const QString& value);

    // Both wait on the disk that keeps the settings, which may not answer
    // (a home folder on a network share): the window asks a worker
    // (asking.h) for them, on the volume of this path: the settings file on
    // Linux, the user's home folder, which holds the registry's user part,
    // on Windows.
    QString volumePath(const QString& application) const;
    // The failure of a write whose disk did not answer: `why` in the words
    // write() uses for its failures.
    Failure notWrittenFor(const QString& application, const QString& why) const;
};

}  // namespace platform
