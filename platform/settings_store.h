#pragma once

#include <QString>

namespace platform {

// The user's persistent text settings, addressed by application, section and
// key. On Linux each application is an INI file in the user's configuration
// folder (~/.config/<organization>/<application>.conf), each section a group;
// on Windows a registry key below HKEY_CURRENT_USER\Software\<organization>.
class SettingsStore {
public:
    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& fallback = {}) const;
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value);
};

}  // namespace platform
