#pragma once

#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"
#include "platform/system/volume_workers.h"
#include "platform/widgets/qt_modal_prompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QtGlobal>

// The machine as the program sees it: its real drives, folders and boxes.
struct Machine {
    platform::QtModalPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files{QCoreApplication::applicationDirPath()};
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::VolumeWorkers workers;
    platform::Services services{prompts, settings, files, drives, workers};
};

// The dialog writes its answer on closing: this keeps it out of the user's
// settings, in `folder` as the user's configuration folder, filed under the
// program's organization as the program files it.
inline void keepSettingsIn(const QString& folder) {
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
}
