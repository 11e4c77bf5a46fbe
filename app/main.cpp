#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/widgets/qt_modal_prompts.h"
#include "platform/system/services.h"
#include "platform/system/settings_store.h"
#include "ui/main/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The settings store files the user's settings under the organization.
    QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
    QCoreApplication::setApplicationName(QStringLiteral("party-generator"));
    // Lets the desktop match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PARTY_APP_ID));

    platform::QtModalPrompts prompts;
    platform::SettingsStore settings;
    platform::FileSystem files(QCoreApplication::applicationDirPath());
    platform::Drives drives = platform::Drives::ofThisMachine();
    platform::Services services{prompts, settings, files, drives};

    // Closing the window by any means ends the program: it is the last one.
    main_window::Form1 window(services);
    window.show();
    return QApplication::exec();
}
