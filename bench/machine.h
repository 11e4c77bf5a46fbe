#pragma once

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/modal_prompts.h"
#include "platform/services.h"
#include "platform/settings_store.h"

#include <QCoreApplication>

// The machine as the program sees it: its real drives, folders and boxes.
struct Machine {
    platform::QtModalPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files{QCoreApplication::applicationDirPath()};
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::Services services{prompts, settings, files, drives};
};
