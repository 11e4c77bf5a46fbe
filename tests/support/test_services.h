#pragma once

#include "platform/system/awaiting.h"
#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"
#include "platform/system/volume_workers.h"
#include "tests/support/isolated_settings.h"
#include "tests/support/scripted_prompts.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <utility>

namespace test_support {

// The machine as a test sees it: scripted answers at modal boxes, settings
// of its own, the given program and home folders, and the given folders (or
// drives) as the only drives; a test may assign others to `drives`, and
// whatever holds `services` sees them from then on.
class TestServices {
public:
    TestServices(const QString& programFolder, const QStringList& driveRoots,
                 const QString& homeFolder = QDir::homePath())
        : TestServices(programFolder, platform::Drives(driveRoots), homeFolder) {}
    TestServices(const QString& programFolder, platform::Drives machineDrives,
                 const QString& homeFolder = QDir::homePath())
        : files(programFolder, homeFolder), drives(std::move(machineDrives)) {}

    IsolatedSettings isolatedSettings;
    ScriptedPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files;
    platform::Drives drives;
    platform::VolumeWorkers workers;
    platform::Services services{prompts, settings, files, drives, workers};
    // How a window without a look of its own waits for the disk.
    platform::WaitLook waitLook;
};

}  // namespace test_support
