#pragma once

#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/widgets/qt_modal_prompts.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

// The machine as the program sees it: its real drives, folders and boxes.
struct Machine {
    platform::QtModalPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files{QCoreApplication::applicationDirPath()};
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::Services services{prompts, settings, files, drives};
};

// The dialog writes its answer on closing: this keeps it out of the user's
// settings, in `folder`, filed under the program's organization as the
// program files it (without one, QSettings fails to write and the dialog
// shows that in a box nobody here would close).
inline void keepSettingsIn(const QString& folder) {
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}
