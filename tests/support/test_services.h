#pragma once

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "tests/support/isolated_settings.h"
#include "tests/support/scripted_prompts.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace test_support {

// The machine as a test sees it: scripted answers at modal boxes, settings
// of its own, the given program and home folders, and the given folders as
// the only drives.
class TestServices {
public:
    TestServices(const QString& programFolder, const QStringList& driveRoots,
                 const QString& homeFolder = QDir::homePath())
        : files(programFolder, homeFolder), drives(driveRoots) {}

    IsolatedSettings isolatedSettings;
    ScriptedPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files;
    platform::Drives drives;
    platform::Services services{prompts, settings, files, drives};
};

}  // namespace test_support
